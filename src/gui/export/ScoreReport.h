#pragma once

#include "config/Settings.h"
#include "excel/CellStyles.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class WorkbookEditor;
class RosterStore;
struct ScoreSheet;

// The look of the report: alignment and number format of every row, the title's font, and the
// line of the title's border and of the frame's outline.
struct ReportStyles {
    CellAlignment align;
    QString numberFormat;
    CellBorder border;
    CellFont font;
};

// The score report: the current scoring mode's table as a framed .xls workbook with a merged
// title row, a header of the table's field names and one text row per student.
namespace ScoreReport {

// The sheet's and the file's names are part of the file format: Chinese in every language.
inline constexpr char kSheetName[] = "成绩报表";

struct Layout {
    QString title;
    QChar lastColumn;     // of the title, the header and every student row
    QStringList columns;  // the fields written into each student row, left to right
};

// The layout of a scoring mode; nothing when there is no board.
std::optional<Layout> LayoutFor(ScoringMode mode);

// "%Y年%m月%d日%H时%M分%S秒_成绩.xls" of the given local time; for a class other than the
// default one, "%Y年…%S秒_<class>_成绩.xls".
QString FileName(const QDateTime& localTime, const QString& className = {});

// programFolder when a new file can be created in it, else the user's documents folder, else the
// home folder (installed system-wide, the program's own folder belongs to root).
QString OutputFolder(const QString& programFolder);

// The report's own look: centred text cells in thin frames under a bold, shadowed red 黑体 title.
ReportStyles Styles();

// Starts a new workbook whose only sheet, first and active, is the report sheet.
void PrepareBook(WorkbookEditor& book);
// PrepareBook ahead of the first export, at start-up. A workbook that cannot be had then is left
// closed: the export starts one of its own.
void PrepareAhead(WorkbookEditor& book);

// Writes the sheet's rows into the report sheet of book, with layout and styles.
void Fill(WorkbookEditor& book, const ScoreSheet& sheet, const Layout& layout,
          const ReportStyles& styles);

// The export command: the report of scoring mode `mode` from the roster, in the report's Styles(),
// into a new file
// named after `at` (and className) in OutputFolder(programFolder), then the workbook is closed and
// the teacher told the outcome: the file's full path, with a button that opens its folder. A
// failure leaves no file under the report's name. Returns the path written, or "" when nothing was.
QString Export(WorkbookEditor& book, RosterStore& store, ScoringMode mode, const QDateTime& at,
               const QString& programFolder, const QString& className = {});

}  // namespace ScoreReport
