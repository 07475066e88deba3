#pragma once

#include <QString>

class SqliteConnection;

// One transaction, rolled back unless committed: whatever leaves the scope early (an error
// half-way through replacing a table) leaves the tables as they were.
class SqliteTransaction {
public:
    // BEGIN IMMEDIATE: a competing writer is reported here and not half-way through the work.
    // Raises SqliteError when the transaction cannot begin.
    explicit SqliteTransaction(SqliteConnection& connection);
    // Rolls back a transaction neither committed nor rolled back; never raises.
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // Raises SqliteError when the commit fails; the transaction then still counts as open.
    void Commit();
    // Rolls back now. Returns why the changes could not be undone, in the engine's words; empty
    // when they were, also when the engine had already undone them on its own.
    QString Rollback();

private:
    SqliteConnection& m_connection;
    bool m_open = true;
};
