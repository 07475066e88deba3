#pragma once

#include <QtGlobal>

#include <optional>

// The spreadsheet's numeric style codes (as in CellAlignment, CellBorder, CellFont, CellInterior)
// translated to the codes an .xls file stores. A code without a translation is one the
// spreadsheet refuses.
namespace XlsCodes {

std::optional<quint8> HorizontalAlignment(qint16 code);
std::optional<quint8> VerticalAlignment(qint16 code);
// The line style and weight together choose one stored line kind.
std::optional<quint8> BorderLine(qint16 lineStyle, qint16 weight);
std::optional<quint8> Underline(qint16 code);
std::optional<quint8> FillPattern(qint16 code);

// The stored line kind of "no line".
inline constexpr quint8 kNoLine = 0;

}  // namespace XlsCodes
