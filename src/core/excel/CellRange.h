#pragma once

#include "excel/CellRect.h"
#include "excel/CellStyles.h"
#include "excel/Worksheet.h"

#include <memory>

// A rectangle of one sheet, and what the spreadsheet lets a program do with it. Cells are
// addressed from the range's top-left cell (row 1, column 1). Values the spreadsheet refuses
// raise ExcelError and change nothing.
class CellRange {
public:
    // The longest text a cell holds.
    static constexpr int kMaxTextLength = 32767;
    static constexpr double kMaxColumnWidth = 255;
    static constexpr double kMaxRowHeight = 409;
    static constexpr int kMaxFontSize = 409;

    CellRange(std::shared_ptr<Worksheet> sheet, CellRect area);
    // Every cell of the sheet.
    static CellRange AllCells(std::shared_ptr<Worksheet> sheet);

    const std::shared_ptr<Worksheet>& Sheet() const { return m_sheet; }
    const CellRect& Area() const { return m_area; }
    int RowCount() const { return m_area.Rows(); }
    int ColumnCount() const { return m_area.Columns(); }

    // The sheet position of cell (row, column) of the range; it may lie beyond the range but not
    // beyond the sheet.
    CellPos Item(int row, int column) const;
    const CellValue& Value(int row, int column) const;
    void SetText(int row, int column, const QString& text);

    // Merging keeps only the top-left value of the area, as the spreadsheet does.
    void SetMergeCells(bool merge);
    void SetAlignment(const CellAlignment& alignment);
    // "" is the general format.
    void SetNumberFormat(const QString& code);
    void SetFont(const CellFont& font);
    // index: ExcelCode::kEdgeLeft ... ExcelCode::kInsideHorizontal. Inside lines of a range one
    // cell thick have nothing to draw.
    void SetBorder(int index, const CellBorder& border);
    void SetInterior(const CellInterior& interior);
    void SetWrapText(bool wrap);

    // Fits the columns (rows) of the range to the texts in the whole column (row); merged cells do
    // not count, and a column (row) without text goes back to the standard size.
    void AutoFitColumns();
    void AutoFitRows();
    // In characters of the standard font / in points.
    void SetColumnWidth(double width);
    void SetRowHeight(double height);

private:
    void Format(const CellRect& area, const std::function<void(CellFormat&)>& change);

    std::shared_ptr<Worksheet> m_sheet;
    CellRect m_area;
};
