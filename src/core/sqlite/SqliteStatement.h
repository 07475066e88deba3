#pragma once

#include "sqlite/SqliteValue.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalized with the object. Parameters are bound by their index
// (?1, ?2 ... are 1, 2 ...), never spliced into the text. Every failure raises SqliteError.
class SqliteStatement {
public:
    // Refuses a text that holds more than one statement, so that nothing can ride along.
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, qint64 value);
    SqliteStatement& Bind(int index, int value) { return Bind(index, qint64(value)); }
    SqliteStatement& Bind(int index, const QString& value);
    SqliteStatement& Bind(int index, const SqliteValue& value);
    SqliteStatement& BindNull(int index);

    // True while the statement yields a row; false once it is done.
    bool Step();
    // Steps a statement that yields no rows to its end; returns how many rows it changed.
    int Run();
    // Ready to run again, with its parameters cleared.
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    SqliteValue Column(int column) const;
    bool IsNull(int column) const;
    qint64 Integer(int column) const;
    // The column as text: numbers in their decimal form, null empty.
    QString Text(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};
