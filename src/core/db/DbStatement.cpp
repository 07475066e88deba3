/*
 * Compiles one SQL text into an SQLite statement and carries values between DbValue and the engine
 * in both directions. A caller binds the parameters, calls Step until it gives false and reads the
 * columns after a true; Reset readies the same statement for another run. Failures reported by the
 * engine go through RaiseEngineError, which reads the connection's last error, so it has to run
 * before another call on that connection replaces it.
 */
#include "db/DbStatement.h"

#include "db/DbError.h"

#include <sqlite3.h>

void RaiseEngineError(sqlite3* db) {
    throw DbError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

DbStatement::DbStatement(sqlite3* db, const QString& sql) : m_db(db) {
    // tail will point into this buffer, so the buffer has to live until the check of tail below.
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &m_statement,
                           &tail) != SQLITE_OK) {
        // A failed prepare leaves the statement null and finalizing null does nothing, so the
        // prepare's error is still there to raise.
        sqlite3_finalize(m_statement);
        RaiseEngineError(db);
    }
    // An empty text or a lone comment compiles to a null statement. "select 1; " leaves a blank
    // tail and passes; "select 1; select 2" leaves " select 2" and is refused.
    if (!m_statement || !QByteArray(tail).trimmed().isEmpty()) {
        // The destructor does not run when the constructor throws, so the statement is released
        // here.
        sqlite3_finalize(m_statement);
        throw DbError(SQLITE_MISUSE,
                      QStringLiteral("The command text must hold exactly one statement."));
    }
}

DbStatement::~DbStatement() {
    sqlite3_finalize(m_statement);
}

int DbStatement::ParameterCount() const {
    return sqlite3_bind_parameter_count(m_statement);
}

// DbNull and DbNoValue both end in the last branch and are bound as null.
void DbStatement::Bind(int position, const DbValue& value) {
    int rc = SQLITE_OK;
    if (const auto* integer = std::get_if<qint64>(&value)) {
        rc = sqlite3_bind_int64(m_statement, position, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(m_statement, position, *real);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        // SQLITE_TRANSIENT makes the engine take its own copy; utf8 is gone at the end of this
        // branch, before Step runs.
        rc = sqlite3_bind_text64(m_statement, position, utf8.constData(),
                                 static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    } else if (const auto* blob = std::get_if<QByteArray>(&value)) {
        rc = sqlite3_bind_blob64(m_statement, position, blob->constData(),
                                 static_cast<sqlite3_uint64>(blob->size()), SQLITE_TRANSIENT);
    } else {
        rc = sqlite3_bind_null(m_statement, position);
    }
    if (rc != SQLITE_OK)
        RaiseEngineError(m_db);
}

// A statement without result rows, such as a delete, does its whole work in the first call and
// gives false.
bool DbStatement::Step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    RaiseEngineError(m_db);
}

// sqlite3_reset alone keeps the old bindings. Clearing them turns the parameters to null, so a
// value from the last run cannot slip into the next.
void DbStatement::Reset() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int DbStatement::ColumnCount() const {
    return sqlite3_column_count(m_statement);
}

// Goes by the type of the stored value, not the column's declared type, so one column can give
// different alternatives from row to row. Valid only after Step gave true.
DbValue DbStatement::Column(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_TEXT: {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
            // The length is asked after the text, so it counts the bytes of the UTF-8 form just
            // fetched.
            return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
            return QByteArray(data, sqlite3_column_bytes(m_statement, column));
        }
        default:
            return DbNull();
    }
}
