#pragma once

#include <QStringView>

#include <optional>

// The largest sheet a workbook can hold (the limits of the 2007 file format; the .xls writer has
// smaller ones of its own).
inline constexpr int kSheetMaxRows = 1048576;
inline constexpr int kSheetMaxColumns = 16384;

struct CellPos {
    int row = 1;  // from 1
    int column = 1;

    bool operator==(const CellPos&) const = default;
};

// A rectangle of cells, rows and columns counted from 1, both corners included.
struct CellRect {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    static CellRect WholeSheet() { return {1, 1, kSheetMaxRows, kSheetMaxColumns}; }
    // The rectangle spanned by two cells in either order.
    static CellRect Spanning(CellPos a, CellPos b);

    int Rows() const { return bottom - top + 1; }
    int Columns() const { return right - left + 1; }
    qint64 Area() const { return qint64(Rows()) * Columns(); }
    bool Contains(int row, int column) const {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool Intersects(const CellRect& other) const {
        return top <= other.bottom && other.top <= bottom && left <= other.right &&
               other.left <= right;
    }
    bool operator==(const CellRect&) const = default;
};

// Parses a cell in A1 notation ("B3", "$B$3", lower case accepted); nothing when it is not one or
// lies outside the largest sheet.
std::optional<CellPos> ParseA1(QStringView text);
