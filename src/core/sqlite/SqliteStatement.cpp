/*
 * Carries one statement from its compilation to its finalizing. A caller binds the parameters,
 * steps, reads the columns of the current row, and calls Reset before binding for another run,
 * since the engine refuses to bind while a run is under way. The connection handle is borrowed,
 * not owned, and is also where the error code and text are fetched from when an engine call fails.
 */
#include "sqlite/SqliteStatement.h"

#include "sqlite/SqliteError.h"

#include <sqlite3.h>

namespace {

// The engine keeps only the latest error of a connection, so this must come before any other call
// that could replace it.
[[noreturn]] void RaiseEngineError(sqlite3* db) {
    throw SqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : m_db(db) {
    if (!db)
        throw SqliteError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &m_statement,
                           &tail) != SQLITE_OK) {
        // After a failed prepare the handle is null and finalizing it does nothing, so the error
        // is still there to be read.
        sqlite3_finalize(m_statement);
        RaiseEngineError(db);
    }
    // An empty text or a lone comment compiles to a null statement without an error. The tail is
    // what follows the first statement: "select 1; " passes, while "select 1; select 2" leaves
    // "select 2" and is refused.
    if (!m_statement || !QByteArray(tail).trimmed().isEmpty()) {
        // The destructor does not run when a constructor throws, so the statement has to be
        // released here.
        sqlite3_finalize(m_statement);
        throw SqliteError(SQLITE_MISUSE,
                          QStringLiteral("The text must hold exactly one statement: %1").arg(sql));
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, qint64 value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        RaiseEngineError(m_db);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because utf8 is gone when
    // this returns. A null QString is bound as empty text, not as NULL.
    if (sqlite3_bind_text64(m_statement, index, utf8.constData(),
                            static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
        RaiseEngineError(m_db);
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK)
        RaiseEngineError(m_db);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const SqliteValue& value) {
    if (const auto* integer = std::get_if<qint64>(&value))
        return Bind(index, *integer);
    if (const auto* text = std::get_if<QString>(&value))
        return Bind(index, *text);
    int rc = SQLITE_OK;
    if (const auto* real = std::get_if<double>(&value))
        rc = sqlite3_bind_double(m_statement, index, *real);
    else if (const auto* blob = std::get_if<QByteArray>(&value))
        rc = sqlite3_bind_blob64(m_statement, index, blob->constData(),
                                 static_cast<sqlite3_uint64>(blob->size()), SQLITE_TRANSIENT);
    else
        rc = sqlite3_bind_null(m_statement, index);
    if (rc != SQLITE_OK)
        RaiseEngineError(m_db);
    return *this;
}

// Anything but a row or the end raises, a busy database included. After false, call Reset before
// stepping again, or the engine may start the statement over.
bool SqliteStatement::Step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    RaiseEngineError(m_db);
}

int SqliteStatement::Run() {
    while (Step()) {
    }
    // The count belongs to the connection and is renewed only by INSERT, UPDATE and DELETE; after
    // another kind of statement it is still the earlier one's.
    return sqlite3_changes(m_db);
}

// sqlite3_reset keeps the bound values, hence the second call, after which a parameter left
// unbound reads as NULL. The result of the reset only repeats an error of the last step, which
// Step has already raised.
void SqliteStatement::Reset() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int SqliteStatement::ColumnCount() const {
    return sqlite3_column_count(m_statement);
}

QString SqliteStatement::ColumnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

SqliteValue SqliteStatement::Column(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_TEXT:
            // No endless recursion: Text comes back to Column only for a blob.
            return Text(column);
        case SQLITE_BLOB: {
            // The engine's buffer lasts only until the next step or reset, so the bytes are copied
            // out.
            const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
            return QByteArray(data, sqlite3_column_bytes(m_statement, column));
        }
        default:
            return std::monostate();
    }
}

// The type is checked first because the engine would quietly convert, reading "abc" as 0. NULL, a
// real and even the text "12" are refused too.
qint64 SqliteStatement::Integer(int column) const {
    if (sqlite3_column_type(m_statement, column) != SQLITE_INTEGER)
        throw SqliteError(SQLITE_MISMATCH,
                          QStringLiteral("Column %1 holds \"%2\" where a number was expected.")
                              .arg(ColumnName(column), SqliteValues::DisplayText(Column(column))));
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::Text(int column) const {
    // Goes through SqliteValues::Text to get its error for binary data.
    if (sqlite3_column_type(m_statement, column) == SQLITE_BLOB)
        return SqliteValues::Text(Column(column));
    // The text must be fetched before its length: fetching may convert the value, and only then
    // does the byte count fit. NULL gives a null pointer and length 0, hence an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}
