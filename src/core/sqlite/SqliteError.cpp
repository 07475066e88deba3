/*
 * Sorts the engine's many result codes into the few causes a caller can act on, and carries the
 * engine's message along.
 */
#include "sqlite/SqliteError.h"

#include <sqlite3.h>

// m_what is built from m_message, so m_message must stay declared before it in the class.
SqliteError::SqliteError(int code, QString message)
    : m_code(code), m_message(std::move(message)), m_what(m_message.toStdString()) {}

SqliteError SqliteError::Mismatch(QString message) {
    return SqliteError(SQLITE_MISMATCH, std::move(message));
}

SqliteError::Cause SqliteError::Reason() const {
    // Extended codes fold into their primary one: SQLITE_BUSY_SNAPSHOT, 517, becomes 5,
    // SQLITE_BUSY.
    switch (PrimaryCode()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Cause::Busy;
        case SQLITE_READONLY:
            return Cause::ReadOnly;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Cause::NoAccess;
        case SQLITE_NOTADB:
            return Cause::NotADatabase;
        case SQLITE_FULL:
            return Cause::DiskFull;
        default:
            return Cause::Other;
    }
}
