#include "db/DbTransaction.h"

#include "db/DbConnection.h"
#include "db/DbError.h"

#include <sqlite3.h>

CDbTransaction::CDbTransaction(CDbConnection& connection) : m_connection(connection) {
    m_connection.BeginTrans();
}

CDbTransaction::~CDbTransaction() {
    if (!m_open)
        return;
    try {
        Rollback();
    } catch (...) {
        // Only running out of memory gets here; the engine still discards the transaction.
    }
}

void CDbTransaction::Commit() {
    m_connection.CommitTrans();
    m_open = false;
}

QString CDbTransaction::Rollback() {
    m_open = false;
    // Some failures (a full disk, an I/O error) make the engine roll back by itself, and a closed
    // connection has discarded its transaction: nothing is left to undo then.
    sqlite3* db = m_connection.GetConnection();
    if (!db || sqlite3_get_autocommit(db))
        return {};
    try {
        m_connection.RollbackTrans();
    } catch (const CDbError& error) {
        return error.Description();
    }
    return {};
}
