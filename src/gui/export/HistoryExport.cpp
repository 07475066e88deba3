/*
 * Exports a period's history by reading all the events first, then cutting them to what one sheet
 * holds, and only then building and saving the workbook. A failed read therefore ends the export
 * before any folder is chosen or file written. Read failures are shown through RosterMessages and
 * workbook failures through ShowWriteFailure; both give an empty path. When events were cut, the
 * success message says so.
 */
#include "export/HistoryExport.h"

#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "excel/ExcelError.h"
#include "excel/Workbook.h"
#include "export/ScoreReport.h"
#include "roster/RosterStore.h"

#include <QCoreApplication>
#include <QDir>

namespace HistoryExport {
namespace {

// The workbook could not be written; why, in its own words, goes to the details.
void ShowWriteFailure(const QString& why) {
    ShowErrorBox(
        QCoreApplication::translate("HistoryExport",
                                    "导出失败，没有生成记录文件。请检查记录文件所在的文件夹"
                                    "能否写入、磁盘是否已满，然后再试；详细信息里有具体的原因。"),
        why);
}

// Events asked for at a time; a page with fewer marks the end of the history.
constexpr int kReadRows = 5000;

// The newest events of the period, at most kMaxEvents of them (and one more, to tell that
// there were more).
RosterResult<std::vector<HistoryEvent>> ReadEvents(RosterStore& store, HistoryPeriod period,
                                                   const QDate& today) {
    std::vector<HistoryEvent> events;
    // Goes on while the limit is not exceeded, so that the caller can tell a full sheet from an
    // overfull one. Pages are added whole: 13 of them make 65,000 events, still within 65,535, and
    // a 14th can bring the result to 70,000.
    while (int(events.size()) <= kMaxEvents) {
        const RosterResult<std::vector<HistoryEvent>> page =
            store.HistoryPage(period, today, events.empty() ? 0 : events.back().row, kReadRows);
        // One failed page fails the whole read; the events of earlier pages are dropped.
        if (!page)
            return page.error;
        events.insert(events.end(), page->begin(), page->end());
        // If the total is an exact multiple of the page size, one more page is read, which comes
        // back empty and ends the loop.
        if (int(page->size()) < kReadRows)
            break;
    }
    return events;
}

// Row 1 takes the headings and each event the next row in the order given. The full 65,535 events
// end at row 65,536, the last of an .xls sheet, so the caller must cut the list beforehand.
void Fill(Workbook& book, const std::vector<HistoryEvent>& events) {
    const std::shared_ptr<Worksheet> sheet = book.AddSheet(QString::fromUtf8(kSheetName));
    // The sheet's headings, like its name and the file's, stay Chinese in every language.
    const QStringList header = {QStringLiteral("时间"), QStringLiteral("姓名"),
                                QStringLiteral("结果")};
    for (int column = 0; column < header.size(); ++column)
        sheet->SetValue(1, column + 1, header[column]);
    sheet->SetColumnWidth(1, 20);
    sheet->SetColumnWidth(2, 12);
    int row = 2;
    for (const HistoryEvent& event : events) {
        sheet->SetValue(row, 1, event.time);
        sheet->SetValue(row, 2, event.name);
        sheet->SetValue(row, 3, event.result);
        // Formats the three cells just written; rows of events that still stand keep the sheet's
        // own format.
        if (event.undone) {
            sheet->ChangeFormat({row, 1, row, 3}, [](CellFormat& format) {
                CellFont font = StandardFont();
                font.strikethrough = 1;
                format.font = font;
            });
        }
        ++row;
    }
}

}  // namespace

QString FileName(const QDateTime& localTime) {
    return localTime.toString(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒")) +
           QStringLiteral("_记录.xls");
}

QString Export(RosterStore& store, HistoryPeriod period, const QDate& today, const QDateTime& at,
               const QString& programFolder) {
    RosterResult<std::vector<HistoryEvent>> events = ReadEvents(store, period, today);
    if (!events) {
        RosterMessages::Show(
            QCoreApplication::translate("HistoryExport", "导出失败：%1\r\n\r\n没有生成记录文件。")
                .arg(RosterMessages::Describe(events.error)),
            events.error);
        return {};
    }
    std::vector<HistoryEvent> written = std::move(*events.value);
    // Exactly 65,535 events are not a cut. Beyond that, resize drops the tail, which holds the
    // oldest events as the list is newest first.
    const bool cut = int(written.size()) > kMaxEvents;
    if (cut)
        written.resize(kMaxEvents);

    const QString folder = ScoreReport::OutputFolder(programFolder);
    const QString path = folder + QLatin1Char('/') + FileName(at);
    try {
        Workbook book;
        Fill(book, written);
        book.SaveAs(path);
    } catch (const ExcelError& error) {
        ShowWriteFailure(error.Description());
        return {};
    }
    QString text = QCoreApplication::translate("HistoryExport", "导出完成！\r\n%1")
                       .arg(QDir::toNativeSeparators(path));
    // The text names the limit twice; a single arg call fills in both places marked %1.
    if (cut)
        text += QCoreApplication::translate(
                    "HistoryExport",
                    "\r\n\r\n记录超过 %1 条，一张 Excel 工作表放不下；只导出了最新的 "
                    "%1 条。")
                    .arg(kMaxEvents);
    ShowMessage(text);
    return path;
}

}  // namespace HistoryExport
