#pragma once

#include <QString>

class CDbConnection;

// One transaction on a connection, rolled back unless committed: whatever leaves the scope early
// (an error half-way through replacing a table) leaves the tables as they were.
class CDbTransaction {
public:
    // Begins the transaction; raises CDbError when it cannot (no connection, a competing writer).
    explicit CDbTransaction(CDbConnection& connection);
    // Rolls back a transaction neither committed nor rolled back. Never raises: a rollback that
    // fails here is left to the engine, which discards the transaction when the connection closes.
    ~CDbTransaction();
    CDbTransaction(const CDbTransaction&) = delete;
    CDbTransaction& operator=(const CDbTransaction&) = delete;

    // Raises CDbError when the commit fails; the transaction then still counts as open.
    void Commit();
    // Rolls back now. Returns why the changes could not be undone, in the engine's words; empty
    // when they were, also when the engine had already undone them on its own.
    QString Rollback();

private:
    CDbConnection& m_connection;
    bool m_open = true;
};
