#pragma once

#include "excel/CellNumberFormat.h"
#include "excel/CellRange.h"
#include "excel/CellStyles.h"
#include "excel/ExcelApp.h"
#include "excel/ExcelError.h"
#include "excel/Workbook.h"
#include "excel/Workbooks.h"
#include "excel/Worksheet.h"
#include "excel/Worksheets.h"

#include <QString>

#include <memory>

// The one door to workbooks: an instance holding one workbook, a current sheet and a current
// range. Cell, merge and format operations act on the current range, and the row and column
// numbers of cell operations count from its top-left cell (row 1, column 1).
//
// Failures of the workbook itself (a file that cannot be read or written, a damaged or protected
// file, a sheet name or a value the workbook refuses) raise ExcelError carrying a description
// for the teacher; members assigned before the failing step keep their objects. Range, cell and
// format operations without a current range raise it too.
class ExcelBook {
public:
    ExcelBook() = default;
    // Shuts the instance down as CloseExcel does.
    ~ExcelBook();
    ExcelBook(const ExcelBook&) = delete;
    ExcelBook& operator=(const ExcelBook&) = delete;

    // Starts an instance with a new workbook that has no sheet yet (a workbook saved without
    // any sheet gets one empty sheet). Always true: the instance runs in this process.
    bool StartNewBook();
    // Starts an instance and reads the .xls or .xlsx file at path; m_path = path. Raises
    // ExcelError when the file cannot be read (then m_app and m_books are set, m_book is empty).
    bool OpenBook(const QString& path);
    // A new sheet before the active one, made active and current; m_range = all its cells.
    void AddSheet(const QString& name);
    // Walks the sheets from the first; on the sheet named exactly name (case-sensitive) sets
    // m_range to all its cells and returns true. Otherwise m_sheet is left on the last sheet.
    bool SelectSheet(const QString& name);
    // Closes the workbook without saving and ends the instance; a second call does nothing.
    void CloseExcel();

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

    // Writes the workbook as an Excel 97-2003 file, replacing a file of that name; m_path = path.
    void SaveAs(const QString& path);
    void Save();
    // flag 1: closes the instance and opens the saved file with the desktop's program for it.
    void OpenInShell(int flag);

    // Folder of the running executable ("" when it lies in the root or cannot be told).
    static QString GetModuleDir();
    static bool PathExists(const QString& path, bool wantDirectory);

    std::shared_ptr<ExcelApp> m_app;
    std::shared_ptr<Workbook> m_book;
    std::shared_ptr<Worksheet> m_sheet;
    std::shared_ptr<Workbooks> m_books;
    std::shared_ptr<Worksheets> m_sheets;
    std::shared_ptr<CellRange> m_range;
    QString m_path;

private:
    CellRange& Range() const;
    Workbook& Book() const;
};
