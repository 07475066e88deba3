#pragma once

#include "excel/CellNumberFormat.h"
#include "excel/CellRange.h"
#include "excel/CellStyles.h"
#include "excel/ExcelError.h"
#include "excel/Workbook.h"

#include <QString>

#include <memory>
#include <optional>

// A workbook being filled or read cell by cell: the open workbook, a current sheet and a current
// range. Cell, merge and format operations act on the current range, and the row and column
// numbers of cell operations count from its top-left cell (row 1, column 1).
//
// Failures of the workbook itself (a file that cannot be read or written, a damaged or protected
// file, a sheet name or a value the workbook refuses) raise ExcelError carrying a description
// for the teacher; the editor keeps what it held before the failing call. Range, cell and format
// operations without a current range raise it too.
class WorkbookEditor {
public:
    // A new workbook that has no sheet yet (a workbook saved without any sheet gets one empty
    // sheet), in place of whatever was open.
    void NewBook();
    // Reads the .xls or .xlsx file at path in place of whatever was open; Path() = path.
    void OpenBook(const QString& path);
    // Drops the workbook without saving; Path() stays. A second call does nothing.
    void CloseBook();
    bool IsOpen() const { return bool(m_book); }

    // A new sheet before the active one, made active and current; the range = all its cells.
    void AddSheet(const QString& name);
    // Walks the sheets from the first; on the sheet named exactly name (case-sensitive) sets
    // the range to all its cells and returns true. Otherwise the current sheet is left on the
    // last sheet and the range as it was.
    bool SelectSheet(const QString& name);

    // Cells in A1 notation ("A1", "D1").
    void SelectRange(const QString& cell1, const QString& cell2);
    void SelectAllCells();
    int GetRowCount() const;
    int GetColumnCount() const;
    void SetCellText(int row, int col, const QString& text);
    // "" for an empty cell; whole numbers as their digits.
    QString GetCellText(int row, int col) const;

    // flag 1 empties every cell but the top-left one and merges; 0 unmerges.
    void MergeCells(qint16 flag);
    void SetAlignment(CellAlignment alignment);
    void SetNumberFormat(const QString& code);
    void SetFont(const CellFont& font);
    // Index 12 (inside horizontal) on a one-row range and 11 (inside vertical) on a one-column
    // range set nothing.
    void SetBorder(int index, CellBorder border);
    void SetInterior(CellInterior interior);
    void SetWrapText(qint16 flag);
    void AutoFitColumns();
    void AutoFitRows();
    // Width / 8.08 characters; height / 8.08 points.
    void SetColumnWidth(double width);
    void SetRowHeight(double height);

    // Writes the workbook as an Excel 97-2003 file, replacing a file of that name; Path() = path.
    void SaveAs(const QString& path);
    void Save();
    // flag 1: closes the workbook and opens the saved file with the desktop's program for it.
    // When there is no saved file to open, returns what the teacher is told instead (an
    // information message) and keeps the workbook open.
    std::optional<QString> OpenInShell(int flag);

    // Folder of the running executable ("" when it lies in the root or cannot be told).
    static QString GetModuleDir();
    static bool PathExists(const QString& path, bool wantDirectory);

    // What is open and current; null when nothing is.
    const Workbook* Book() const { return m_book.get(); }
    const Worksheet* Sheet() const { return m_sheet.get(); }
    const CellRange* Range() const { return m_range ? &*m_range : nullptr; }
    // The file last read or written.
    const QString& Path() const { return m_path; }

private:
    const CellRange& CurrentRange() const;
    CellRange& CurrentRange();
    Workbook& CurrentBook() const;
    const std::shared_ptr<Worksheet>& CurrentSheet() const;

    std::unique_ptr<Workbook> m_book;
    std::shared_ptr<Worksheet> m_sheet;
    std::optional<CellRange> m_range;
    QString m_path;
};
