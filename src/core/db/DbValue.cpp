/*
 * Turns a field value into plain text, a 16-bit number or display text by testing which
 * alternative the variant holds. The three conversions differ mainly in how they treat null, a
 * missing value and binary data, and the two helpers that raise give them shared error codes and
 * messages.
 */
#include "db/DbValue.h"

#include "db/DbError.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace DbValues {
namespace {

[[noreturn]] void RaiseMismatch() {
    throw DbError(SQLITE_MISMATCH, QStringLiteral("Type mismatch."));
}

[[noreturn]] void RaiseOverflow() {
    throw DbError(SQLITE_RANGE, QStringLiteral("Overflow."));
}

// The range is tested after rounding: 32767.4 becomes 32767 and passes, while 32767.5 becomes
// 32768 and overflows. NaN has to be refused first, because both range comparisons are false for
// it.
int ShortFromReal(double value) {
    if (!std::isfinite(value))
        RaiseOverflow();
    const double rounded = std::nearbyint(value);  // the default rounding mode: half to even
    if (rounded < std::numeric_limits<short>::min() || rounded > std::numeric_limits<short>::max())
        RaiseOverflow();
    return static_cast<int>(rounded);
}

}  // namespace

QString ToString(const DbValue& value) {
    if (const auto* integer = std::get_if<qint64>(&value))
        return QString::number(*integer);
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3".
    if (const auto* real = std::get_if<double>(&value))
        return QString::number(*real, 'g', 15);
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (std::holds_alternative<QByteArray>(value))
        RaiseMismatch();
    // Reached by DbNull and DbNoValue.
    return QString();
}

int ToShort(const DbValue& value) {
    if (std::holds_alternative<DbNoValue>(value))
        return 0;
    if (const auto* integer = std::get_if<qint64>(&value)) {
        if (*integer < std::numeric_limits<short>::min() ||
            *integer > std::numeric_limits<short>::max())
            RaiseOverflow();
        return static_cast<int>(*integer);
    }
    if (const auto* real = std::get_if<double>(&value))
        return ShortFromReal(*real);
    if (const auto* text = std::get_if<QString>(&value)) {
        const QString trimmed = text->trimmed();
        bool ok = false;
        // Whole numbers are tried first, so they are not passed through a double. "2.5" fails here
        // and is rounded to 2 below; a digit string too long for 64 bits also fails here, parses
        // as a real and ends as an overflow, not a mismatch.
        const qint64 integer = trimmed.toLongLong(&ok);
        if (ok)
            return ToShort(DbValue(integer));
        const double real = trimmed.toDouble(&ok);
        if (ok)
            return ShortFromReal(real);
        RaiseMismatch();
    }
    if (std::holds_alternative<DbNull>(value))
        throw DbError(SQLITE_MISMATCH, QStringLiteral("Invalid use of Null."));
    // Binary data is what remains here.
    RaiseMismatch();
}

QString ValueText(const DbValue& value) {
    if (std::holds_alternative<DbNoValue>(value))
        return QString();
    if (std::holds_alternative<DbNull>(value))
        return QStringLiteral("NULL");
    if (const auto* integer = std::get_if<qint64>(&value))
        return QString::number(*integer);
    // Eight decimals are printed even when they are zeros: 2.5 gives "2.50000000", where ToString
    // gives "2.5".
    if (const auto* real = std::get_if<double>(&value))
        return QString::asprintf("%.8f", *real);
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return QStringLiteral("UN_KNOW");
}

}  // namespace DbValues
