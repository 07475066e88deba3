#pragma once

#include <QString>

#include <map>
#include <memory>

class SqliteStatement;
struct sqlite3;

// One connection to an SQLCipher database, keyed with a password and held to one file format
// (SQLCipher 3's page size, key derivation and HMAC), so that every file made by any version of
// the library stays readable by the others. Every failure raises SqliteError.
class SqliteConnection {
public:
    SqliteConnection();
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Creates a new database file keyed with password (empty: unencrypted). An existing file is
    // never touched, and a file only half made is removed again.
    static void Create(const QString& path, const QString& password);

    // Opens an existing file only (never creates one), keys it and reads its schema, so that a
    // wrong password, a foreign or a damaged file fails here. Closes what was open before.
    void Open(const QString& path, const QString& password);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Runs statements that yield no rows (several, separated by ";").
    void Execute(const QString& sql);
    // A statement kept prepared while the connection stays open, reset for another run: rows
    // written one by one compile their statement once.
    SqliteStatement& Prepared(const QString& sql);
    // Ends the run of every prepared statement: one left half-way (its reader failed) would hold
    // the file's read lock, keeping other programs from writing.
    void ResetStatements();

    // Rows changed by the last statement, and the rowid of the last row inserted.
    int Changes() const;
    qint64 LastInsertedRow() const;
    // Whether a transaction is open; false also after the engine rolled one back by itself.
    bool InTransaction() const;

private:
    sqlite3* Handle() const;

    sqlite3* m_db = nullptr;
    std::map<QString, std::unique_ptr<SqliteStatement>> m_statements;
};
