/*
 * Turns a cell value into display text and tells whether it counts as empty; numbers take their
 * own path through NumberText.
 */
#include "excel/CellValue.h"

#include <cmath>

namespace {

// Whole numbers below this are exact in a double and print as plain digits.
constexpr double kPlainDigitsLimit = 1e15;
constexpr int kSignificantDigits = 15;

QString NumberText(double number) {
    // Tested first, since casting infinity or NaN to qint64 below would be undefined.
    if (!std::isfinite(number))
        return QStringLiteral("#NUM!");
    // 3.0 gives "3" and -0.0 gives "0"; 1e15 itself falls through and gives "1E+15".
    if (number == std::trunc(number) && std::fabs(number) < kPlainDigitsLimit)
        return QString::number(qint64(number));
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    return QString::number(number, 'g', kSignificantDigits).toUpper();
}

}  // namespace

QString CellValueText(const CellValue& value) {
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* number = std::get_if<double>(&value))
        return NumberText(*number);
    if (const auto* truth = std::get_if<bool>(&value))
        return *truth ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return {};
}

bool IsEmptyValue(const CellValue& value) {
    if (const auto* text = std::get_if<QString>(&value))
        return text->isEmpty();
    return std::holds_alternative<std::monostate>(value);
}
