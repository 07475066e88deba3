#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

// A field value as the recordset holds it. DbNoValue is a field of a row begun by AddNew that
// has not been given a value yet; DbNull is a stored null.
struct DbNoValue {
    bool operator==(const DbNoValue&) const = default;
};
struct DbNull {
    bool operator==(const DbNull&) const = default;
};
using DbValue = std::variant<DbNoValue, DbNull, qint64, double, QString, QByteArray>;

// The conversions of the recordset's readers. Each raises DbError for a value it cannot convert.
namespace DbValues {

// GetString: null and no value give empty text, numbers their decimal form, text unchanged.
QString ToString(const DbValue& value);

// GetInt: the value as a 16-bit signed integer; null, non-numeric text, binary data and numbers
// outside -32768..32767 raise; no value gives 0. Reals and numeric texts are rounded half to
// even.
int ToShort(const DbValue& value);

// GetValueText: integers as digits, reals "%.8f", text, null "NULL", no value "", anything else
// "UN_KNOW".
QString ValueText(const DbValue& value);

}  // namespace DbValues
