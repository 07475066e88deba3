#pragma once

#include <QString>

class DbConnection;

// One transaction on a connection, rolled back unless committed: whatever leaves the scope early
// (an error half-way through replacing a table) leaves the tables as they were.
class DbTransaction {
public:
    // Begins the transaction; raises DbError when it cannot (no connection, a competing writer).
    explicit DbTransaction(DbConnection& connection);
    // Rolls back a transaction neither committed nor rolled back. Never raises: a rollback that
    // fails here is left to the engine, which discards the transaction when the connection closes.
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    // Raises DbError when the commit fails; the transaction then still counts as open.
    void Commit();
    // Rolls back now. Returns why the changes could not be undone, in the engine's words; empty
    // when they were, also when the engine had already undone them on its own.
    QString Rollback();

private:
    DbConnection& m_connection;
    bool m_open = true;
};
