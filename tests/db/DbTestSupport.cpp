/*
 * Gives the database tests a way around the recordset layer: whole files are read and written as
 * bytes, and SQL runs directly on the connection's SQLite handle. What these functions show is
 * therefore independent of DbRecordset. Exec and Rows need an open connection.
 */
#include "DbTestSupport.h"

#include "db/RosterSchema.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal assertion leaves only this function; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString RosterConnectionString(const QString& password) {
    return DbConnection::BuildConnectionString(QString::fromUtf8(Roster::kProvider),
                                               QString::fromUtf8(Roster::kFileName), password);
}

void Exec(DbConnection& connection, const QString& sql) {
    ASSERT_NE(connection.GetConnection(), nullptr);
    char* message = nullptr;
    const int rc = sqlite3_exec(connection.GetConnection(), sql.toUtf8().constData(), nullptr,
                                nullptr, &message);
    // The message belongs to SQLite, so it is copied and freed before the assertion, which may
    // return early.
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    ASSERT_EQ(rc, SQLITE_OK) << qPrintable(sql) << ": " << qPrintable(text);
}

QStringList Rows(DbConnection& connection, const QString& sql) {
    QStringList rows;
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of the text is compiled; several at once are a matter for Exec.
    if (sqlite3_prepare_v2(connection.GetConnection(), sql.toUtf8().constData(), -1, &statement,
                           nullptr) != SQLITE_OK) {
        ADD_FAILURE() << qPrintable(sql) << ": " << sqlite3_errmsg(connection.GetConnection());
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // The pointer is valid only until the next step, so the text is copied at once. It is
            // null for an SQL null, which keeps nulls apart from empty texts: 1, '' and null
            // become "1||NULL".
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            values << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
        }
        rows << values.join(QLatin1Char('|'));
    }
    // Ends the read, so the statement doesn't keep the connection from closing.
    sqlite3_finalize(statement);
    return rows;
}
