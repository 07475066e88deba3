/*
 * Drives one workbook through a current sheet and a current range, handing cell and format calls
 * on to the range. The CurrentBook, CurrentSheet and CurrentRange accessors turn a missing
 * selection into an ExcelError, so the forwarding methods need no checks of their own. Choosing a
 * sheet resets the range to all its cells, while replacing or closing the book clears both. The
 * editor's m_path is separate from the workbook's own path and outlives the book, which
 * OpenInShell depends on.
 */
#include "excel/WorkbookEditor.h"

#include "excel/WorkbookFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <utility>

namespace {

// Widths and heights given to SetColumnWidth and SetRowHeight are divided by this.
constexpr double kSizeDivisor = 8.08;

// Turns an address ParseA1 cannot read into an ExcelError that quotes it, so callers get a plain
// position.
CellPos CellOrThrow(const QString& text) {
    const auto pos = ParseA1(text);
    if (!pos)
        throw ExcelError(
            QCoreApplication::translate("WorkbookEditor", "“%1”不是有效的单元格地址。").arg(text));
    return *pos;
}

}  // namespace

void WorkbookEditor::NewBook() {
    m_range.reset();
    m_sheet.reset();
    m_book = std::make_unique<Workbook>();
}

void WorkbookEditor::OpenBook(const QString& path) {
    // The file is read before anything is dropped: if Open throws, the previous book, sheet, range
    // and path all remain.
    auto book = WorkbookFile::Open(path);
    m_range.reset();
    m_sheet.reset();
    m_book = std::move(book);
    m_path = path;
}

void WorkbookEditor::CloseBook() {
    m_range.reset();
    m_sheet.reset();
    m_book.reset();
}

void WorkbookEditor::AddSheet(const QString& name) {
    // A refused name throws before the assignment, so the current sheet and range stay as they
    // were.
    m_sheet = CurrentBook().AddSheet(name);
    m_range = CellRange::AllCells(m_sheet);
}

// Having no workbook counts as not found here and does not throw. The match is exact, so "data"
// does not find "Data", although Workbook::NameProblem treats the two as clashing.
bool WorkbookEditor::SelectSheet(const QString& name) {
    if (!m_book)
        return false;
    for (int i = 0; i < m_book->Count(); ++i) {
        m_sheet = m_book->Sheet(i);
        if (m_sheet->Name() == name) {
            m_range = CellRange::AllCells(m_sheet);
            return true;
        }
    }
    return false;
}

void WorkbookEditor::SelectRange(const QString& cell1, const QString& cell2) {
    const std::shared_ptr<Worksheet>& sheet = CurrentSheet();
    // Both addresses are parsed before emplace replaces the range, so a bad one leaves the old
    // selection in place.
    m_range.emplace(sheet, CellRect::Spanning(CellOrThrow(cell1), CellOrThrow(cell2)));
}

void WorkbookEditor::SelectAllCells() {
    m_range = CellRange::AllCells(CurrentSheet());
}

const CellRange& WorkbookEditor::CurrentRange() const {
    if (!m_range)
        throw ExcelError(QCoreApplication::translate("WorkbookEditor", "没有选定的单元格区域。"));
    return *m_range;
}

CellRange& WorkbookEditor::CurrentRange() {
    // Casting const away is allowed because this overload runs on a non-const editor, so m_range
    // itself is not const.
    return const_cast<CellRange&>(std::as_const(*this).CurrentRange());
}

Workbook& WorkbookEditor::CurrentBook() const {
    if (!m_book)
        throw ExcelError(QCoreApplication::translate("WorkbookEditor", "没有打开的工作簿。"));
    return *m_book;
}

const std::shared_ptr<Worksheet>& WorkbookEditor::CurrentSheet() const {
    if (!m_sheet)
        throw ExcelError(QCoreApplication::translate("WorkbookEditor", "没有选定的工作表。"));
    return m_sheet;
}

int WorkbookEditor::GetRowCount() const {
    return CurrentRange().RowCount();
}

int WorkbookEditor::GetColumnCount() const {
    return CurrentRange().ColumnCount();
}

void WorkbookEditor::SetCellText(int row, int col, const QString& text) {
    CurrentRange().SetText(row, col, text);
}

QString WorkbookEditor::GetCellText(int row, int col) const {
    return CellValueText(CurrentRange().Value(row, col));
}

void WorkbookEditor::MergeCells(qint16 flag) {
    // Any nonzero flag merges, not just 1; SetWrapText reads its flag the same way.
    CurrentRange().SetMergeCells(flag != 0);
}

void WorkbookEditor::SetAlignment(CellAlignment alignment) {
    CurrentRange().SetAlignment(alignment);
}

void WorkbookEditor::SetNumberFormat(const QString& code) {
    CurrentRange().SetNumberFormat(code);
}

void WorkbookEditor::SetFont(const CellFont& font) {
    CurrentRange().SetFont(font);
}

void WorkbookEditor::SetBorder(int index, CellBorder border) {
    // The range is fetched before the index is looked at, so a missing range throws even for a
    // border that would be skipped.
    CellRange& range = CurrentRange();
    if ((index == ExcelCode::kInsideHorizontal && range.RowCount() == 1) ||
        (index == ExcelCode::kInsideVertical && range.ColumnCount() == 1))
        return;
    range.SetBorder(index, border);
}

void WorkbookEditor::SetInterior(CellInterior interior) {
    CurrentRange().SetInterior(interior);
}

void WorkbookEditor::SetWrapText(qint16 flag) {
    CurrentRange().SetWrapText(flag != 0);
}

void WorkbookEditor::AutoFitColumns() {
    CurrentRange().AutoFitColumns();
}

void WorkbookEditor::AutoFitRows() {
    CurrentRange().AutoFitRows();
}

void WorkbookEditor::SetColumnWidth(double width) {
    // A width of 80.8 becomes 10 characters.
    CurrentRange().SetColumnWidth(width / kSizeDivisor);
}

void WorkbookEditor::SetRowHeight(double height) {
    CurrentRange().SetRowHeight(height / kSizeDivisor);
}

void WorkbookEditor::SaveAs(const QString& path) {
    // The workbook is written under a temporary name and renamed over an existing file, so the
    // old file is replaced only by a complete new one.
    CurrentBook().SaveAs(path);
    // Set only once the write has succeeded; after a failure the path still names the earlier
    // file.
    m_path = path;
}

void WorkbookEditor::Save() {
    CurrentBook().Save();
}

std::optional<QString> WorkbookEditor::OpenInShell(int flag) {
    // Any other flag does nothing and returns the same empty result as a successful opening.
    if (flag != 1)
        return std::nullopt;
    if (m_path.isEmpty())
        return QCoreApplication::translate("WorkbookEditor", "请先存文件后,方可打开!");
    if (!PathExists(m_path, false))
        return QCoreApplication::translate("WorkbookEditor", "路径%1错误,不能打开显示!")
            .arg(m_path);
    // Both checks come before this, so a returned message leaves the book open. Closing drops
    // unsaved changes but keeps m_path, which the next statement needs.
    CloseBook();
    // The path goes to the opener as one argument; no shell sees it.
    QProcess::startDetached(QStringLiteral("xdg-open"), {m_path});
    return std::nullopt;
}

QString WorkbookEditor::GetModuleDir() {
    // applicationFilePath needs an application object; without one the path is read from the link
    // Linux keeps to the running executable.
    const QString program = QCoreApplication::instance()
                                ? QCoreApplication::applicationFilePath()
                                : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const qsizetype slash = program.lastIndexOf(u'/');
    // "/usr/bin/app" gives "/usr/bin"; "/app" has its slash at 0 and an unreadable link gives -1,
    // and both return an empty string.
    return slash <= 0 ? QString() : program.left(slash);
}

bool WorkbookEditor::PathExists(const QString& path, bool wantDirectory) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Without wantDirectory, a file and a folder both count as existing.
    return !wantDirectory || info.isDir();
}
