#pragma once

#include <QString>

#include <variant>

// What a cell holds: nothing, a text, a number or a truth value.
using CellValue = std::variant<std::monostate, QString, double, bool>;

// A cell's value as text: "" for nothing, a text itself, a whole number as its digits ("1", never
// "1.0"), other numbers in at most 15 significant digits, truth values as TRUE and FALSE.
QString CellValueText(const CellValue& value);

// True for nothing and for the empty text.
bool IsEmptyValue(const CellValue& value);
