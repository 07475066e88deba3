#include "sqlite/SqliteConnection.h"

#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"

#include <QFile>

#include <openssl/crypto.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kBusyTimeoutMs = 2000;

// Settings of the libraries under the database, made once before the first file is opened.
// Neither changes what is read or written.
void PrepareLibraries() {
    static const bool prepared = [] {
        // OpenSSL, which SQLCipher runs on, loads the text of all its error messages the first
        // time it starts, about half a megabyte that nothing here ever shows.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS, nullptr);
        // The engine's page cache otherwise starts with one block of 100 pages for every
        // connection, touched through at once (about 130 KB resident) though a small database
        // is read in a few pages; without it each page is allocated when it is first needed.
        // Refused, harmlessly, when the engine was already started by someone else.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)prepared;
}

SqliteError ErrorOf(sqlite3* db, int rc) {
    return db ? SqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)))
              : SqliteError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

// Read-write without create: opening must never bring a file into being.
sqlite3* OpenExisting(const QByteArray& path) {
    PrepareLibraries();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const SqliteError error = ErrorOf(db, rc);
        sqlite3_close(db);
        throw error;
    }
    return db;
}

void Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw ErrorOf(db, rc);
}

int CollectFirstColumn(void* out, int columns, char** values, char** /*names*/) {
    if (columns > 0 && values[0])
        *static_cast<QByteArray*>(out) = values[0];
    return SQLITE_OK;
}

// The file format is fixed to SQLCipher 3's page size, key derivation and HMAC. Later library
// versions change their defaults and would otherwise refuse every existing file, and a file they
// made could not be opened by older ones.
void PinCipherSettings(sqlite3* db) {
    QByteArray version;
    const int rc = sqlite3_exec(db, "PRAGMA cipher_version", CollectFirstColumn, &version, nullptr);
    if (rc != SQLITE_OK)
        throw ErrorOf(db, rc);
    if (version.isEmpty())  // not a cipher build: nothing to pin, and nothing could be keyed
        throw SqliteError(SQLITE_MISUSE, QStringLiteral("The engine has no encryption."));
    const int major = version.left(version.indexOf('.')).toInt();
    if (major >= 4) {
        Exec(db, "PRAGMA cipher_compatibility = 3");
        return;
    }
    // SQLCipher 3 fixes HMAC-SHA1 and PBKDF2-HMAC-SHA1; the rest can be set.
    Exec(db,
         "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000; PRAGMA cipher_use_hmac = ON");
}

// Keys db with password (an empty password leaves the file unencrypted) and pins the format.
void Key(sqlite3* db, const QString& password) {
    if (password.isEmpty())
        return;
    const QByteArray key = password.toUtf8();
    const int rc = sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK)
        throw ErrorOf(db, rc);
    PinCipherSettings(db);
}

}  // namespace

SqliteConnection::SqliteConnection() = default;

SqliteConnection::~SqliteConnection() {
    Close();
}

void SqliteConnection::Create(const QString& path, const QString& password) {
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL: an existing file, or one that appears meanwhile, is never taken over.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        throw SqliteError(SQLITE_CANTOPEN,
                          QStringLiteral("Cannot create %1: %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    ::close(fd);
    sqlite3* db = nullptr;
    try {
        db = OpenExisting(name);
        Key(db, password);
        // An empty file would open with any key: writing the header page encrypts it with this
        // one.
        Exec(db, "PRAGMA user_version = 0");
    } catch (const SqliteError&) {
        sqlite3_close(db);
        QFile::remove(path);  // the half-made file is ours alone
        throw;
    }
    sqlite3_close(db);
}

void SqliteConnection::Open(const QString& path, const QString& password) {
    Close();
    sqlite3* db = OpenExisting(QFile::encodeName(path));
    try {
        Key(db, password);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // The engine accepts any key at open; the first read of the schema tells a wrong one.
        Exec(db, "SELECT count(*) FROM sqlite_master");
    } catch (const SqliteError&) {
        sqlite3_close(db);
        throw;
    }
    m_db = db;
}

void SqliteConnection::Close() {
    m_statements.clear();
    // close_v2: a handle still busy is closed by the engine once free, never leaked.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3* SqliteConnection::Handle() const {
    if (!m_db)
        throw SqliteError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
    return m_db;
}

void SqliteConnection::Execute(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3* db = Handle();
    const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw ErrorOf(db, rc);
}

SqliteStatement& SqliteConnection::Prepared(const QString& sql) {
    sqlite3* db = Handle();
    if (const auto found = m_statements.find(sql); found != m_statements.end()) {
        found->second->Reset();
        return *found->second;
    }
    // Kept only once it compiled: a text the engine refuses leaves nothing behind.
    auto statement = std::make_unique<SqliteStatement>(db, sql);
    return *m_statements.emplace(sql, std::move(statement)).first->second;
}

void SqliteConnection::ResetStatements() {
    for (auto& [sql, statement] : m_statements)
        statement->Reset();
}

int SqliteConnection::Changes() const {
    return sqlite3_changes(Handle());
}

qint64 SqliteConnection::LastInsertedRow() const {
    return sqlite3_last_insert_rowid(Handle());
}

bool SqliteConnection::InTransaction() const {
    return m_db && !sqlite3_get_autocommit(m_db);
}
