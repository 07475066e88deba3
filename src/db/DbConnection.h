#pragma once

#include <QString>

struct sqlite3;

// ADO constants the callers pass; kept so the calls read as they were designed.
inline constexpr int adConnectUnspecified = -1;
inline constexpr int adOpenStatic = 3;
inline constexpr int adLockOptimistic = 3;
inline constexpr int adCmdText = 1;

// The one connection to the roster database (SQLCipher, keyed with the password of the
// connection string). Open and Close report through their flag and GetErrorText; the other
// operations raise CDbError.
class CDbConnection {
public:
    CDbConnection();
    virtual ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    // "Provider=%s;Data Source=%s;Jet OLEDB:DataBase password=%s;"
    static QString BuildConnectionString(const QString& provider, const QString& dataSource,
                                         const QString& password);

    bool Open(const QString& connectionString, const QString& user, const QString& password,
              int options);
    bool Close();
    void Release();
    void CreateDatabase(const QString& provider, const QString& dataSource,
                        const QString& password);
    static bool FileExists(const QString& path);
    void CreateTable(const QString& provider, const QString& dataSource, const QString& password,
                     const QString& tableName, const QString& columnList);

    // The engine handle, or null when the connection is not open.
    sqlite3* GetConnection() const;
    QString GetErrorText() const { return m_errorText; }

    // All-or-nothing replacements (the roster editor's save and the import).
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

private:
    QString m_errorText;
    sqlite3* m_db = nullptr;
    bool m_released = false;
};
