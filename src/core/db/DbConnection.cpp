#include "db/DbConnection.h"

#include "db/DbError.h"
#include "db/DbStatement.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/crypto.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

const QString kOpenFailure = QStringLiteral("There is an error when open the connection!");
const QString kNotAvailable = QStringLiteral("Connectin is not available!");
const QString kCloseFailure = QStringLiteral("Failed to close the connection!");
const QString kDataSourceKey = QStringLiteral("Data Source=");
const QString kPasswordKey = QStringLiteral(";Jet OLEDB:DataBase password=");
constexpr int kBusyTimeoutMs = 2000;

struct ConnectionParts {
    QString dataSource;
    QString password;
};

// The data source runs from "Data Source=" to the password key; the password is everything after
// its key up to the string's final ";", so a password may itself hold ";" or "=".
ConnectionParts ParseConnectionString(const QString& text) {
    ConnectionParts parts;
    const qsizetype source = text.indexOf(kDataSourceKey, 0, Qt::CaseInsensitive);
    if (source < 0)
        return parts;
    const qsizetype sourceBegin = source + kDataSourceKey.size();
    const qsizetype password = text.indexOf(kPasswordKey, sourceBegin, Qt::CaseInsensitive);
    if (password < 0) {
        const qsizetype end = text.indexOf(QLatin1Char(';'), sourceBegin);
        parts.dataSource = text.mid(sourceBegin, end < 0 ? -1 : end - sourceBegin);
        return parts;
    }
    parts.dataSource = text.mid(sourceBegin, password - sourceBegin);
    parts.password = text.mid(password + kPasswordKey.size());
    if (parts.password.endsWith(QLatin1Char(';')))
        parts.password.chop(1);
    return parts;
}

// Settings of the libraries under the roster, made once before the first database is opened.
// Neither changes what is read or written: the file format stays the one pinned below.
void PrepareLibraries() {
    static const bool prepared = [] {
        // OpenSSL, which SQLCipher runs on, loads the text of all its error messages the first
        // time it starts, about half a megabyte that nothing here ever shows: SQLCipher 3 does
        // not print OpenSSL's errors, and a failed key or cipher reaches the user as the engine's
        // own message.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS, nullptr);
        // The engine's page cache otherwise starts with one block of 100 pages for every
        // connection, touched through at once (about 130 KB resident) though a roster is read
        // in a few pages; without it each page is allocated when it is first needed. Refused,
        // harmlessly, when the engine was already started by someone else.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)prepared;
}

// sqlite3_open_v2 read-write without create: opening must never bring a file into being.
int OpenExisting(const QByteArray& path, sqlite3** db) {
    PrepareLibraries();
    return sqlite3_open_v2(path.constData(), db, SQLITE_OPEN_READWRITE, nullptr);
}

int CollectFirstColumn(void* out, int columns, char** values, char** /*names*/) {
    if (columns > 0 && values[0])
        *static_cast<QByteArray*>(out) = values[0];
    return SQLITE_OK;
}

// The file format is fixed to the one every roster has had: SQLCipher 3's page size, key
// derivation and HMAC. Later library versions change their defaults and would otherwise refuse
// every existing roster, and a roster they made could not be opened by older ones.
int PinCipherSettings(sqlite3* db) {
    QByteArray version;
    int rc = sqlite3_exec(db, "PRAGMA cipher_version", CollectFirstColumn, &version, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    if (version.isEmpty())  // not a cipher build: nothing to pin, and nothing could be keyed
        return SQLITE_MISUSE;
    const int major = version.left(version.indexOf('.')).toInt();
    if (major >= 4)
        return sqlite3_exec(db, "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr);
    // SQLCipher 3 fixes HMAC-SHA1 and PBKDF2-HMAC-SHA1; the rest can be set.
    return sqlite3_exec(db,
                        "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000; "
                        "PRAGMA cipher_use_hmac = ON",
                        nullptr, nullptr, nullptr);
}

// Keys db with password (an empty password leaves the file unencrypted, as a database without a
// password is) and pins the format. Returns the engine's result code.
int Key(sqlite3* db, const QString& password) {
    if (password.isEmpty())
        return SQLITE_OK;
    const QByteArray key = password.toUtf8();
    const int rc = sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    return rc == SQLITE_OK ? PinCipherSettings(db) : rc;
}

[[noreturn]] void RaiseClosed() {
    throw DbError(SQLITE_MISUSE,
                  QStringLiteral("Operation is not allowed when the object is closed."));
}

}  // namespace

DbConnection::DbConnection() = default;

DbConnection::~DbConnection() {
    Release();
}

QString DbConnection::BuildConnectionString(const QString& provider, const QString& dataSource,
                                            const QString& password) {
    return QStringLiteral("Provider=%1;Data Source=%2;Jet OLEDB:DataBase password=%3;")
        .arg(provider, dataSource, password);
}

bool DbConnection::Open(const QString& connectionString, const QString& /*user*/,
                        const QString& /*password*/, int /*options*/) {
    m_lastOpenFailureCode = SQLITE_OK;
    m_lastOpenFailure.clear();
    if (m_released || m_db) {
        m_lastOpenFailureCode = SQLITE_MISUSE;
        m_lastOpenFailure = m_db ? QStringLiteral("The connection is already open.")
                                 : QStringLiteral("The connection has been released.");
        m_errorText = kOpenFailure;
        return false;
    }
    const ConnectionParts parts = ParseConnectionString(connectionString);
    sqlite3* db = nullptr;
    int rc = OpenExisting(QFile::encodeName(parts.dataSource), &db);
    if (rc == SQLITE_OK)
        rc = Key(db, parts.password);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // The engine accepts any key at open; the first read of the schema tells a wrong one.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        m_lastOpenFailureCode = db ? sqlite3_extended_errcode(db) : rc;
        m_lastOpenFailure =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        m_errorText = kOpenFailure;
        return false;
    }
    m_db = db;
    return true;
}

bool DbConnection::Close() {
    if (m_released) {
        m_errorText = kNotAvailable;
        return true;
    }
    if (!m_db)
        return true;
    m_statements.clear();
    if (sqlite3_close(m_db) != SQLITE_OK) {
        m_errorText = kCloseFailure;
        return false;
    }
    m_db = nullptr;
    return true;
}

void DbConnection::Release() {
    if (m_released)
        return;
    Close();
    if (m_db) {
        // A handle that refuses to close is left to the engine to close once free, not leaked.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_released = true;
}

void DbConnection::CreateDatabase(const QString& /*provider*/, const QString& dataSource,
                                  const QString& password) {
    const QByteArray path = QFile::encodeName(dataSource);
    // O_EXCL: an existing file, or one that appears meanwhile, is never taken over.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        throw DbError(SQLITE_CANTOPEN,
                      QStringLiteral("Cannot create the database file %1: %2")
                          .arg(dataSource, QString::fromLocal8Bit(std::strerror(error))));
    }
    ::close(fd);

    sqlite3* db = nullptr;
    int rc = OpenExisting(path, &db);
    if (rc == SQLITE_OK)
        rc = Key(db, password);
    // An empty file would open with any key: writing the header page encrypts it with this one.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const DbError error(
            db ? sqlite3_extended_errcode(db) : rc,
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(db);
        QFile::remove(dataSource);  // the half-made file is ours alone
        throw error;
    }
    sqlite3_close(db);
}

bool DbConnection::FileExists(const QString& path) {
    return QFileInfo::exists(path);
}

sqlite3* DbConnection::GetConnection() const {
    return m_db;
}

void DbConnection::BeginTrans() {
    // IMMEDIATE takes the write lock now, so a competing writer is reported here and not
    // half-way through the work.
    Execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void DbConnection::CommitTrans() {
    Execute(QStringLiteral("COMMIT"));
}

void DbConnection::RollbackTrans() {
    Execute(QStringLiteral("ROLLBACK"));
}

DbStatement& DbConnection::CachedStatement(const QString& sql) {
    if (!m_db)
        RaiseClosed();
    std::unique_ptr<DbStatement>& statement = m_statements[sql];
    if (statement)
        statement->Reset();
    else
        statement = std::make_unique<DbStatement>(m_db, sql);
    return *statement;
}

void DbConnection::Execute(const QString& statement) {
    if (!m_db)
        RaiseClosed();
    DbStatement prepared(m_db, statement);
    while (prepared.Step()) {
    }
}
