/*
 * Gives the database tests direct access to files and SQL, turning database errors into test
 * failures that name the statement.
 */
#include "support/SqlTestSupport.h"

#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"

#include <QFile>

#include <gtest/gtest.h>

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // On failure this returns from the helper only; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void Exec(SqliteConnection& connection, const QString& sql) {
    try {
        connection.Execute(sql);
    } catch (const SqliteError& error) {
        // ADD_FAILURE marks the test as failed without ending it.
        ADD_FAILURE() << qPrintable(sql) << ": " << error.what();
    }
}

QStringList Rows(SqliteConnection& connection, const QString& sql) {
    QStringList rows;
    try {
        SqliteStatement& statement = connection.Prepared(sql);
        while (statement.Step()) {
            QStringList values;
            for (int i = 0; i < statement.ColumnCount(); ++i)
                values << (statement.IsNull(i) ? QStringLiteral("NULL") : statement.Text(i));
            rows << values.join(QLatin1Char('|'));
        }
        // The statement outlives this call, so it is reset to release its read lock.
        statement.Reset();
    } catch (const SqliteError& error) {
        ADD_FAILURE() << qPrintable(sql) << ": " << error.what();
    }
    // After an error this holds the rows read so far.
    return rows;
}
