#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>

// Style records passed by value to the format operations of WorkbookEditor. Codes and colours are
// the spreadsheet's own numeric values; colours are 0x00BBGGRR (red in the low byte).

namespace ExcelCode {
inline constexpr qint16 kNone = -4142;  // no underline, no fill, no line
inline constexpr qint16 kHorizontalGeneral = 1;
inline constexpr qint16 kCentre = -4108;  // horizontal and vertical
inline constexpr qint16 kVerticalTop = -4160;
inline constexpr qint16 kVerticalBottom = -4107;
inline constexpr qint16 kLineContinuous = 1;
inline constexpr qint16 kLineDotted = -4118;
inline constexpr qint16 kWeightThin = 2;
inline constexpr qint16 kPatternSolid = 1;
// Border indexes of SetBorder.
inline constexpr int kEdgeLeft = 7;
inline constexpr int kEdgeTop = 8;
inline constexpr int kEdgeBottom = 9;
inline constexpr int kEdgeRight = 10;
inline constexpr int kInsideVertical = 11;
inline constexpr int kInsideHorizontal = 12;
}  // namespace ExcelCode

struct CellAlignment {
    qint16 horizontal = ExcelCode::kHorizontalGeneral;
    qint16 vertical = ExcelCode::kCentre;

    bool operator==(const CellAlignment&) const = default;
    std::strong_ordering operator<=>(const CellAlignment&) const = default;
};

struct CellBorder {
    qint16 lineStyle = ExcelCode::kLineContinuous;
    qint16 weight = ExcelCode::kWeightThin;
    qint32 colour = 0;

    bool operator==(const CellBorder&) const = default;
    std::strong_ordering operator<=>(const CellBorder&) const = default;
};

struct CellFont {
    QString name = QStringLiteral("Microsoft Sans Serif");
    int size = 12;
    qint32 colour = 0;
    int bold = 0;
    int italic = 0;
    int strikethrough = 0;
    int shadow = 0;
    int subscript = 0;
    int superscript = 0;
    qint16 underline = ExcelCode::kNone;

    bool operator==(const CellFont&) const = default;
    std::strong_ordering operator<=>(const CellFont&) const = default;
};

struct CellInterior {
    qint32 colour = 0xFFFFFF;
    qint16 pattern = ExcelCode::kPatternSolid;
    qint32 patternColour = 0x0000FF;
    int noFill = 0;

    bool operator==(const CellInterior&) const = default;
    std::strong_ordering operator<=>(const CellInterior&) const = default;
};
