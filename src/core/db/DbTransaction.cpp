#include "db/DbTransaction.h"

#include "db/DbConnection.h"
#include "db/DbError.h"

#include <sqlite3.h>

DbTransaction::DbTransaction(DbConnection& connection) : m_connection(connection) {
    m_connection.BeginTrans();
}

DbTransaction::~DbTransaction() {
    if (!m_open)
        return;
    try {
        Rollback();
    } catch (...) {
        // Only running out of memory gets here; the engine still discards the transaction.
    }
}

void DbTransaction::Commit() {
    m_connection.CommitTrans();
    m_open = false;
}

QString DbTransaction::Rollback() {
    m_open = false;
    // Some failures (a full disk, an I/O error) make the engine roll back by itself, and a closed
    // connection has discarded its transaction: nothing is left to undo then.
    sqlite3* db = m_connection.GetConnection();
    if (!db || sqlite3_get_autocommit(db))
        return {};
    try {
        m_connection.RollbackTrans();
    } catch (const DbError& error) {
        return error.Description();
    }
    return {};
}
