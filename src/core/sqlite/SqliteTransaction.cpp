#include "sqlite/SqliteTransaction.h"

#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteError.h"

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : m_connection(connection) {
    m_connection.Execute(QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteTransaction::~SqliteTransaction() {
    if (!m_open)
        return;
    try {
        Rollback();
    } catch (...) {
        // Only running out of memory gets here; the engine still discards the transaction.
    }
}

void SqliteTransaction::Commit() {
    m_connection.Execute(QStringLiteral("COMMIT"));
    m_open = false;
}

QString SqliteTransaction::Rollback() {
    m_open = false;
    // Some failures (a full disk, an I/O error) make the engine roll back by itself, and a closed
    // connection has discarded its transaction: nothing is left to undo then.
    if (!m_connection.InTransaction())
        return {};
    try {
        m_connection.Execute(QStringLiteral("ROLLBACK"));
    } catch (const SqliteError& error) {
        return error.Message();
    }
    return {};
}
