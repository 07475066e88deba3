#pragma once

#include <QString>

#include <map>
#include <memory>

class DbStatement;
struct sqlite3;

// The options argument of Open; the engine has none.
inline constexpr int adConnectUnspecified = -1;

// The one connection to the roster database (SQLCipher, keyed with the password of the
// connection string). Open and Close report through their flag and GetErrorText; the other
// operations raise DbError.
class DbConnection {
public:
    DbConnection();
    virtual ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // "Provider=%s;Data Source=%s;Jet OLEDB:DataBase password=%s;"
    static QString BuildConnectionString(const QString& provider, const QString& dataSource,
                                         const QString& password);

    // Opens an existing file only (never creates one), keys it with the password of the
    // connection string and reads its schema, so that a wrong password, a foreign or a damaged
    // file fails here. The password is everything after "password=" up to the final ";".
    bool Open(const QString& connectionString, const QString& user, const QString& password,
              int options);
    bool Close();
    void Release();
    // Creates a new database file keyed with password; an existing file is never touched.
    void CreateDatabase(const QString& provider, const QString& dataSource,
                        const QString& password);
    static bool FileExists(const QString& path);

    // The engine handle, or null when the connection is not open.
    sqlite3* GetConnection() const;
    QString GetErrorText() const { return m_errorText; }
    // Why the last Open failed, in the engine's words (never holding the password), and the
    // engine's result code; empty and 0 after a successful Open.
    QString LastOpenFailure() const { return m_lastOpenFailure; }
    int LastOpenFailureCode() const { return m_lastOpenFailureCode; }

    // A statement kept prepared while the connection stays open, reset for another run: rows
    // written one by one compile their statement once. Raises when the connection is closed.
    DbStatement& CachedStatement(const QString& sql);

    // All-or-nothing replacements (the roster editor's save and the import).
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

private:
    void Execute(const QString& statement);

    QString m_errorText;
    QString m_lastOpenFailure;
    int m_lastOpenFailureCode = 0;
    sqlite3* m_db = nullptr;
    std::map<QString, std::unique_ptr<DbStatement>> m_statements;
    bool m_released = false;
};
