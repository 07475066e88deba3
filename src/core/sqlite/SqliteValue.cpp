/*
 * Turns a stored value into text in two ways: one for code that needs the content and must not
 * mistake a blob for it, one for display, which has an answer for every type.
 */
#include "sqlite/SqliteValue.h"

#include "sqlite/SqliteError.h"

namespace SqliteValues {

bool IsNull(const SqliteValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

QString Text(const SqliteValue& value) {
    if (const auto* integer = std::get_if<qint64>(&value))
        return QString::number(*integer);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3". Very large values
    // take an exponent.
    if (const auto* real = std::get_if<double>(&value))
        return QString::number(*real, 'g', 15);
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (std::holds_alternative<QByteArray>(value))
        throw SqliteError::Mismatch(QStringLiteral("A text was expected, not binary data."));
    return QString();
}

QString DisplayText(const SqliteValue& value) {
    if (IsNull(value))
        return QStringLiteral("NULL");
    if (const auto* integer = std::get_if<qint64>(&value))
        return QString::number(*integer);
    // Fixed decimals, unlike Text: 2.5 reads "2.50000000" here and "2.5" there.
    if (const auto* real = std::get_if<double>(&value))
        return QString::asprintf("%.8f", *real);
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return QStringLiteral("UN_KNOW");
}

}  // namespace SqliteValues
