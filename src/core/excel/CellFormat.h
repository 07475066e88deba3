#pragma once

#include "excel/CellNumberFormat.h"
#include "excel/CellStyles.h"

#include <array>
#include <compare>
#include <optional>

enum BorderSide { kBorderLeft, kBorderTop, kBorderRight, kBorderBottom, kBorderSides };

// The workbook's standard font: what cells show when no font was set, and the unit of column
// widths (one character of this font).
inline CellFont StandardFont() {
    CellFont font;
    font.name = QStringLiteral("宋体");
    font.size = 12;
    return font;
}

// A line of text takes this many points per point of font size (12-point type: 14.25 points); the
// standard row height is one line of the standard font.
inline constexpr double kLineHeightPerPoint = 14.25 / 12.0;
inline double StandardRowHeight() {
    return StandardFont().size * kLineHeightPerPoint;
}

// Everything that formats one cell. A default-constructed format is the look of an untouched cell.
struct CellFormat {
    std::optional<CellFont> font;  // nothing: the standard font
    CellAlignment alignment{ExcelCode::kHorizontalGeneral, ExcelCode::kVerticalBottom};
    QString numberFormat = CellNumberFormat::General();
    std::array<std::optional<CellBorder>, kBorderSides> borders;  // nothing: no line
    std::optional<CellInterior> interior;                         // nothing: no fill
    bool wrap = false;

    bool operator==(const CellFormat&) const = default;
    std::strong_ordering operator<=>(const CellFormat&) const = default;
};
