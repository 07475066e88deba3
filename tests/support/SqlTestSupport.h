#pragma once

#include "sqlite/SqliteConnection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Helpers of the database tests: raw access to a file beside the layer under test.

// The whole file, or an empty array when it cannot be read.
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// Runs sql (one or more statements) on the open connection; fails the test on an error.
void Exec(SqliteConnection& connection, const QString& sql);

// The rows of a query, each row's values as text joined by "|" (null as "NULL"), in result order.
QStringList Rows(SqliteConnection& connection, const QString& sql);

// Lets the test framework print texts readably in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
