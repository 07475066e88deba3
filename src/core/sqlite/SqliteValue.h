#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

// A value as the engine stores it: null, an integer, a real, a text or a blob.
using SqliteValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;

namespace SqliteValues {

bool IsNull(const SqliteValue& value);
// Text as stored; numbers in their decimal form; null empty. Raises SqliteError for a blob.
QString Text(const SqliteValue& value);
// Integers as digits, reals "%.8f", text as stored, null "NULL", a blob "UN_KNOW": how a cell
// reads in the editor and the report.
QString DisplayText(const SqliteValue& value);

}  // namespace SqliteValues
