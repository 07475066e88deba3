#pragma once

#include "db/DbValue.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of the engine, finalized with the object. Every failure raises
// DbError with the engine's result code and message.
class DbStatement {
public:
    // Refuses a text that holds more than one statement, so that nothing can ride along.
    DbStatement(sqlite3* db, const QString& sql);
    ~DbStatement();
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    int ParameterCount() const;
    // position is 1-based, as ?1, ?2 ... number them.
    void Bind(int position, const DbValue& value);
    // True while the statement yields a row; false once it is done.
    bool Step();
    void Reset();

    int ColumnCount() const;
    DbValue Column(int column) const;
    sqlite3_stmt* Handle() const { return m_statement; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// Raises the engine's last error on db.
[[noreturn]] void RaiseEngineError(sqlite3* db);
