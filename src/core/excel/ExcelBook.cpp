/*
 * Drives the workbook classes through one current range. StartNewBook or OpenBook must come first,
 * then AddSheet or SelectSheet, which also sets the range to the whole sheet; SelectRange narrows
 * it. Cell and format calls pass through Range(), and saving through Book(), so a missing object
 * becomes an ExcelError instead of a null access. CloseExcel releases the objects but leaves
 * m_path, which OpenInShell uses after closing.
 */
#include "excel/ExcelBook.h"

#include "app/UserMessage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Widths and heights given to SetColumnWidth and SetRowHeight are divided by this.
constexpr double kSizeDivisor = 8.08;

// Turns the empty result of ParseA1 into an error that quotes the text as given.
CellPos CellOrThrow(const QString& text) {
    const auto pos = ParseA1(text);
    if (!pos)
        throw ExcelError(QStringLiteral("“%1”不是有效的单元格地址。").arg(text));
    return *pos;
}

}  // namespace

ExcelBook::~ExcelBook() {
    CloseExcel();
}

// Sets no sheet or range, so on a fresh object cell operations raise until AddSheet or SelectSheet
// has run.
bool ExcelBook::StartNewBook() {
    m_app = std::make_shared<ExcelApp>();
    m_books = m_app->Books();
    m_book = m_books->Add();
    m_sheets = std::make_shared<Worksheets>(m_book);
    return true;
}

bool ExcelBook::OpenBook(const QString& path) {
    m_app = std::make_shared<ExcelApp>();
    m_books = m_app->Books();
    m_book = m_books->Open(path);
    m_sheets = std::make_shared<Worksheets>(m_book);
    // Set last, so a file that fails to open does not change the remembered path.
    m_path = path;
    return true;
}

void ExcelBook::AddSheet(const QString& name) {
    if (!m_sheets)
        throw ExcelError(QStringLiteral("没有打开的工作簿。"));
    m_sheet = m_sheets->Add(name);
    m_range = CellRange::AllCells(m_sheet);
}

// m_sheet moves along with the search, but m_range changes only on a match; after a miss it still
// covers the cells selected before.
bool ExcelBook::SelectSheet(const QString& name) {
    if (!m_sheets)
        return false;
    for (int i = 1; i <= m_sheets->Count(); ++i) {
        m_sheet = m_sheets->Item(i);
        if (m_sheet->Name() == name) {
            m_range = CellRange::AllCells(m_sheet);
            return true;
        }
    }
    return false;
}

// Lets go of the range and sheets before their workbook is closed, then of the workbook, the
// collection and the instance. Each step tests its pointer, so the destructor can run this again
// after an explicit call.
void ExcelBook::CloseExcel() {
    m_range.reset();
    m_sheet.reset();
    m_sheets.reset();
    if (m_books && m_book)
        m_books->Close(m_book);
    m_book.reset();
    if (m_books)
        m_books->Close();
    m_books.reset();
    if (m_app)
        m_app->Quit();
    m_app.reset();
}

void ExcelBook::SelectRange(const QString& cell1, const QString& cell2) {
    if (!m_sheet)
        throw ExcelError(QStringLiteral("没有选定的工作表。"));
    // Both addresses are parsed before the assignment, so a bad one leaves the old range in place.
    // The corners may come in either order: "D5", "A1" selects the same cells as "A1", "D5".
    m_range = std::make_shared<CellRange>(
        m_sheet, CellRect::Spanning(CellOrThrow(cell1), CellOrThrow(cell2)));
}

void ExcelBook::SelectAllCells() {
    if (!m_sheet)
        throw ExcelError(QStringLiteral("没有选定的工作表。"));
    m_range = CellRange::AllCells(m_sheet);
}

CellRange& ExcelBook::Range() const {
    if (!m_range)
        throw ExcelError(QStringLiteral("没有选定的单元格区域。"));
    return *m_range;
}

Workbook& ExcelBook::Book() const {
    if (!m_book)
        throw ExcelError(QStringLiteral("没有打开的工作簿。"));
    return *m_book;
}

int ExcelBook::GetRowCount() const {
    return Range().RowCount();
}

int ExcelBook::GetColumnCount() const {
    return Range().ColumnCount();
}

void ExcelBook::SetCellText(int row, int col, const QString& text) {
    Range().SetText(row, col, text);
}

QString ExcelBook::GetCellText(int row, int col) const {
    return CellValueText(Range().Value(row, col));
}

void ExcelBook::MergeCells(qint16 flag) {
    Range().SetMergeCells(flag != 0);
}

void ExcelBook::SetAlignment(CellAlignment alignment) {
    Range().SetAlignment(alignment);
}

void ExcelBook::SetNumberFormat(const QString& code) {
    Range().SetNumberFormat(code);
}

void ExcelBook::SetFont(const CellFont& font) {
    Range().SetFont(font);
}

void ExcelBook::SetBorder(int index, CellBorder border) {
    CellRange& range = Range();
    // One row has no line between rows, and one column none between columns.
    if ((index == ExcelCode::kInsideHorizontal && range.RowCount() == 1) ||
        (index == ExcelCode::kInsideVertical && range.ColumnCount() == 1))
        return;
    range.SetBorder(index, border);
}

void ExcelBook::SetInterior(CellInterior interior) {
    Range().SetInterior(interior);
}

void ExcelBook::SetWrapText(qint16 flag) {
    Range().SetWrapText(flag != 0);
}

void ExcelBook::AutoFitColumns() {
    Range().AutoFitColumns();
}

void ExcelBook::AutoFitRows() {
    Range().AutoFitRows();
}

void ExcelBook::SetColumnWidth(double width) {
    // A width of 80.8 becomes 10 characters.
    Range().SetColumnWidth(width / kSizeDivisor);
}

void ExcelBook::SetRowHeight(double height) {
    Range().SetRowHeight(height / kSizeDivisor);
}

void ExcelBook::SaveAs(const QString& path) {
    // The workbook is written under a temporary name and renamed over an existing file, so the
    // old file is replaced only by a complete new one.
    Book().SaveAs(path);
    // Reached only when the write did not throw, so a failed save keeps the earlier path.
    m_path = path;
}

void ExcelBook::Save() {
    Book().Save();
}

void ExcelBook::OpenInShell(int flag) {
    if (flag != 1)
        return;
    if (m_path.isEmpty()) {
        ShowMessage(QStringLiteral("请先存文件后,方可打开!"), MessageIcon::Information);
        return;
    }
    // Both path checks come before CloseExcel, so a refusal leaves the workbook open.
    if (!PathExists(m_path, false)) {
        ShowMessage(QStringLiteral("路径") + m_path + QStringLiteral("错误,不能打开显示!"),
                    MessageIcon::Information);
        return;
    }
    // Closes without saving, so the desktop program shows the file as last written.
    CloseExcel();
    // The path goes to the opener as one argument; no shell sees it.
    QProcess::startDetached(QStringLiteral("xdg-open"), {m_path});
}

QString ExcelBook::GetModuleDir() {
    // applicationFilePath needs an application object; before one exists the link in /proc names
    // the executable.
    const QString program = QCoreApplication::instance()
                                ? QCoreApplication::applicationFilePath()
                                : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const qsizetype slash = program.lastIndexOf(u'/');
    // -1 means no slash and 0 a program directly in the root; "/opt/app/run" gives "/opt/app".
    return slash <= 0 ? QString() : program.left(slash);
}

bool ExcelBook::PathExists(const QString& path, bool wantDirectory) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // With wantDirectory false, a file and a folder both count.
    return !wantDirectory || info.isDir();
}
