/*
 * Exports the class's scores as a formatted report through a WorkbookEditor that the caller keeps
 * between exports. Export picks the layout for the scoring mode, reads the roster, has Fill write
 * the sheet, saves and closes the book, and then tells the outcome. PrepareAhead can open the
 * workbook earlier, and Export uses whatever book it finds open. Fill works through the editor's
 * current selection, so the order of its calls matters.
 */
#include "export/ScoreReport.h"

#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "excel/CellNumberFormat.h"
#include "excel/ExcelError.h"
#include "excel/WorkbookEditor.h"
#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

namespace ScoreReport {

namespace {

const int kTitleBorders[] = {ExcelCode::kEdgeBottom,       ExcelCode::kEdgeLeft,
                             ExcelCode::kEdgeRight,        ExcelCode::kEdgeTop,
                             ExcelCode::kInsideHorizontal, ExcelCode::kInsideVertical};
const int kOutline[] = {ExcelCode::kEdgeBottom, ExcelCode::kEdgeLeft, ExcelCode::kEdgeRight,
                        ExcelCode::kEdgeTop};
const CellBorder kDottedLine{ExcelCode::kLineDotted, ExcelCode::kWeightThin, 0};

// Takes a single column letter: Cell(u'G', 12) is "G12".
QString Cell(QChar column, int row) {
    return QString(column) + QString::number(row);
}

// Selects one row of the report, from column A to the layout's last column, and gives it the
// report's alignment and text format.
void SelectReportRow(WorkbookEditor& book, const Layout& layout, const ReportStyles& styles,
                     int row) {
    book.SelectRange(Cell(u'A', row), Cell(layout.lastColumn, row));
    book.SetAlignment(styles.align);
    book.SetNumberFormat(styles.numberFormat);
}

bool CanCreateFileIn(const QString& folder) {
    // With an empty folder the probe's path would start at the root of the file system.
    if (folder.isEmpty())
        return false;
    // Permission bits do not tell: root may write where they forbid it, and a read-only mount
    // refuses whatever they say.
    QTemporaryFile probe(folder + QStringLiteral("/.kestova-probe-XXXXXX"));
    // Opening really creates the file, under a unique name; the probe's destructor removes it
    // again.
    return probe.open();
}

}  // namespace

// The last column must match the number of columns listed: four end at D, seven at G. Selections
// and borders reach only that far.
std::optional<Layout> LayoutFor(ScoringMode mode) {
    const QString sequence = QString::fromUtf8(Roster::kSequenceColumn);
    const QString name = QString::fromUtf8(Roster::kNameColumn);
    const QString today = QString::fromUtf8(Roster::kTodayColumn);
    // The report's title and headings are the workbook's own and stay Chinese in every language.
    switch (mode) {
        case ScoringMode::TenPoint:
            return Layout{QStringLiteral("十分制成绩表单"),
                          u'D',
                          {sequence, name, QString::fromUtf8(Roster::kTotalColumn), today}};
        case ScoringMode::Grade:
            return Layout{QStringLiteral("等级制成绩表单"),
                          u'G',
                          {sequence, name, QStringLiteral("A"), QStringLiteral("B"),
                           QStringLiteral("C"), QStringLiteral("D"), today}};
        default:
            return std::nullopt;
    }
}

// Numbers are padded with zeros, so names sort by time. The class name is filled in last: an
// earlier place would let the following arg calls replace a "%1" inside it. An empty name drops
// its underscore too, leaving "_成绩.xls" after the time.
QString FileName(const QDateTime& localTime, const QString& className) {
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    const QString classPart = className.isEmpty() ? QString() : className + QLatin1Char('_');
    return QStringLiteral("%1年%2月%3日%4时%5分%6秒_%7成绩.xls")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(classPart);
}

// Tries the program's folder, then the documents folder. The home folder is the last resort and is
// not probed, so a failure there shows up only when the file is saved.
QString OutputFolder(const QString& programFolder) {
    if (CanCreateFileIn(programFolder))
        return programFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return CanCreateFileIn(documents) ? documents : QDir::homePath();
}

// Fill gives the alignment and the text format to all rows, but the font to the title alone.
ReportStyles Styles() {
    CellNumberFormat text;
    text.Text();
    CellFont title;
    title.name = QStringLiteral("黑体");
    title.size = 16;
    title.colour = 0xC83737;
    title.bold = 1;
    title.shadow = 1;
    return {{ExcelCode::kCentre, ExcelCode::kVerticalTop},
            text.code,
            {ExcelCode::kLineContinuous, ExcelCode::kWeightThin, 0},
            title};
}

void PrepareBook(WorkbookEditor& book) {
    book.NewBook();
    book.AddSheet(QString::fromUtf8(kSheetName));
}

// A failure here stays silent and the half-made book is closed. Export then starts a book of its
// own, and reports the failure if it happens again.
void PrepareAhead(WorkbookEditor& book) {
    try {
        PrepareBook(book);
    } catch (const ExcelError&) {
        book.CloseBook();
    }
}

void Fill(WorkbookEditor& book, const ScoreSheet& sheet, const Layout& layout,
          const ReportStyles& styles) {
    // The title spans the table's whole width as one merged cell, and the calls up to the borders
    // all act on this selection.
    book.SelectRange(QStringLiteral("A1"), Cell(layout.lastColumn, 1));
    book.MergeCells(1);
    book.SetAlignment(styles.align);
    book.SetNumberFormat(styles.numberFormat);
    book.SetCellText(1, 1, layout.title);
    book.SetFont(styles.font);
    for (const int index : kTitleBorders)
        book.SetBorder(index, styles.border);

    const int studentCount = int(sheet.rows.size());

    // Row 2 holds the headings. SetCellText counts from the corner of the selection, which is why
    // its row is 1 here and for every student below; without the selection the texts would land on
    // the wrong row.
    SelectReportRow(book, layout, styles, 2);
    for (int i = 0; i < sheet.fields.size(); ++i)
        book.SetCellText(1, i + 1, sheet.fields[i]);

    // Students start under the title and the headings: k = 0 goes to row 3.
    for (int k = 0; k < studentCount; ++k) {
        SelectReportRow(book, layout, styles, k + 3);
        const QStringList& row = sheet.rows[size_t(k)];
        for (int column = 0; column < row.size(); ++column)
            book.SetCellText(1, column + 1, row[column]);
    }

    // The frame takes in the headings and every student: 30 students end at row 32. With none it
    // is the heading row alone.
    book.SelectRange(QStringLiteral("A2"), Cell(layout.lastColumn, studentCount + 2));
    for (const int index : kOutline)
        book.SetBorder(index, styles.border);
    book.SetBorder(ExcelCode::kInsideHorizontal, kDottedLine);
    book.SetBorder(ExcelCode::kInsideVertical, kDottedLine);

    // Comes last, as the widths are fitted to the text already in the cells.
    book.SelectAllCells();
    book.AutoFitColumns();
}

QString Export(WorkbookEditor& book, RosterStore& store, ScoringMode mode, const QDateTime& at,
               const QString& programFolder, const QString& className) {
    const QString fileName = FileName(at, className);
    const std::optional<Layout> layout = LayoutFor(mode);
    if (!layout) {
        // Drops a workbook prepared ahead, since no report can come of it in this mode.
        book.CloseBook();
        ShowMessage(
            QCoreApplication::translate("ScoreReport", "当前无打分模式，\r\n不能生成报表。"));
        return {};
    }
    // Returns with the book left as it is, so a prepared one still serves the next export.
    if (!store.IsOpen()) {
        ShowRosterUnavailable(QCoreApplication::translate("ScoreReport", "导出成绩"), store.File());
        return {};
    }

    const QString folder = OutputFolder(programFolder);
    const QString path = folder + QLatin1Char('/') + fileName;
    // Failures are only noted inside the try block and shown once the book is closed. At most one
    // is set, because nothing is written after a failed read.
    std::optional<RosterError> readFailure;
    std::optional<QString> writeFailure;
    try {
        // The workbook prepared at start-up serves the first export; later ones start afresh.
        if (!book.IsOpen())
            PrepareBook(book);
        // Read only once a workbook is ready; if preparing it throws, the roster is not read at
        // all.
        const RosterResult<ScoreSheet> sheet = store.ReadSheet(mode, layout->columns);
        if (sheet) {
            Fill(book, *sheet, *layout, Styles());
            book.SaveAs(path);
        } else {
            readFailure = sheet.error;
        }
    } catch (const ExcelError& error) {
        writeFailure = error.Description();
    }
    // Closed before the message box, whose event loop may run other commands on it.
    book.CloseBook();

    if (readFailure) {
        RosterMessages::Show(
            QCoreApplication::translate("ScoreReport", "导出失败：%1\r\n\r\n没有生成成绩报表。")
                .arg(RosterMessages::Describe(*readFailure)),
            *readFailure);
        return {};
    }
    if (writeFailure) {
        ShowErrorBox(
            QCoreApplication::translate(
                "ScoreReport",
                "导出失败，没有生成成绩报表。请检查报表所在的文件夹能否写入、磁盘是否已满，"
                "然后再试；详细信息里有具体的原因。"),
            *writeFailure);
        return {};
    }
    const QStringList buttons = {QCoreApplication::translate("ScoreReport", "确定"),
                                 QCoreApplication::translate("ScoreReport", "打开所在文件夹")};
    // Button 0 is both the default and the cancel choice, so Enter, Escape or having no sink
    // leaves the folder unopened. The path is returned whichever button is chosen.
    if (AskUser(QCoreApplication::translate("ScoreReport", "导出完成！\r\n%1")
                    .arg(QDir::toNativeSeparators(path)),
                buttons, 0) == 1)
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    return path;
}

}  // namespace ScoreReport
