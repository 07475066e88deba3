/*
 * Writes a class's statistics to a new workbook file and shows the outcome in a message box.
 * Export builds the path from ScoreReport's folder choice and FileName, has Fill lay out the
 * sheet, then saves. StatsColumns supplies the column list for the mode, and headings and values
 * both follow its order, which keeps them aligned.
 */
#include "export/StatsExport.h"

#include "app/UserMessage.h"
#include "excel/ExcelError.h"
#include "excel/Workbook.h"
#include "export/ScoreReport.h"
#include "stats/StatsColumns.h"

#include <QCoreApplication>
#include <QDir>

namespace StatsExport {
namespace {

CellValue CellOf(const QVariant& value) {
    if (!value.isValid())
        return std::monostate{};
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return value.toDouble();
}

void Fill(Workbook& book, const ClassStats& stats) {
    const std::shared_ptr<Worksheet> sheet = book.AddSheet(QString::fromUtf8(kSheetName));
    const std::vector<StatsColumn> columns = StatsColumns::Of(stats.mode);
    // The headings, like the sheet's and the file's names, stay Chinese in every language.
    for (int column = 0; column < int(columns.size()); ++column) {
        sheet->SetValue(1, column + 1, QString::fromUtf8(StatsColumns::Heading(columns[column])));
        if (columns[column] == StatsColumn::LastCall)
            sheet->SetColumnWidth(column + 1, 18);
    }
    int row = 2;
    // Captures row by reference, so both loops below advance the same counter.
    const auto write = [&](const StudentTally& student, bool gone) {
        for (int column = 0; column < int(columns.size()); ++column) {
            // A gone name's 序号 may belong to another student by now.
            if (gone && columns[column] == StatsColumn::Sequence)
                continue;
            sheet->SetValue(row, column + 1, CellOf(StatsColumns::Value(student, columns[column])));
        }
        ++row;
    };
    for (const StudentTally& student : stats.students)
        write(student, false);
    if (stats.gone.empty())
        return;
    // With 30 students in rows 2 to 31, row 32 stays empty, the note lands in row 33 and the gone
    // names start at row 34.
    ++row;
    sheet->SetValue(row++, 1, QStringLiteral("以下姓名已不在名单中"));
    for (const StudentTally& student : stats.gone)
        write(student, true);
}

}  // namespace

QString FileName(const QDateTime& localTime, const QString& className) {
    const QString classPart = className.isEmpty() ? QString() : className + QLatin1Char('_');
    // The class name is joined on after formatting, because letters such as d or m inside the
    // pattern would be replaced by date parts.
    return localTime.toString(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒_")) + classPart +
           QStringLiteral("统计.xls");
}

QString Export(const ClassStats& stats, const QDateTime& at, const QString& programFolder,
               const QString& className) {
    const QString path =
        ScoreReport::OutputFolder(programFolder) + QLatin1Char('/') + FileName(at, className);
    // The workbook's scope ends with this block, so it is destroyed before either message box
    // opens.
    try {
        Workbook book;
        Fill(book, stats);
        book.SaveAs(path);
    } catch (const ExcelError& error) {
        ShowErrorBox(QCoreApplication::translate(
                         "StatsExport",
                         "导出失败，没有生成统计文件。请检查统计文件所在的文件夹能否写入、"
                         "磁盘是否已满，然后再试；详细信息里有具体的原因。"),
                     error.Description());
        return {};
    }
    ShowMessage(QCoreApplication::translate("StatsExport", "导出完成！\r\n%1")
                    .arg(QDir::toNativeSeparators(path)),
                MessageIcon::Information);
    return path;
}

}  // namespace StatsExport
