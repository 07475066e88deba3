/*
 * Writes a grouping into a new workbook, one row per member, saves it and tells the teacher how it
 * went. The workbook lives only inside the try block, and an ExcelError from any step there leads
 * to the same failure box and an empty result. The success message comes only after SaveAs has
 * returned.
 */
#include "export/GroupExport.h"

#include "app/UserMessage.h"
#include "excel/ExcelError.h"
#include "excel/Workbook.h"
#include "export/ScoreReport.h"

#include <QCoreApplication>
#include <QDir>

namespace GroupExport {

QString FileName(const QDateTime& localTime) {
    // The Chinese characters are not format letters, so toString copies them as they stand.
    return localTime.toString(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒")) +
           QStringLiteral("_分组.xls");
}

QString Export(const std::vector<StudentGroup>& groups, const QDateTime& at,
               const QString& programFolder) {
    const QString path = ScoreReport::OutputFolder(programFolder) + QLatin1Char('/') + FileName(at);
    try {
        Workbook book;
        const std::shared_ptr<Worksheet> sheet = book.AddSheet(QString::fromUtf8(kSheetName));
        // The headings, like the sheet's name and the file's, stay Chinese in every language.
        const QStringList header = {QStringLiteral("组号"), QStringLiteral("序号"),
                                    QStringLiteral("姓名")};
        // Cells count from 1, the list from 0.
        for (int column = 0; column < header.size(); ++column)
            sheet->SetValue(1, column + 1, header[column]);
        sheet->SetColumnWidth(3, 14);
        // Row 1 holds the headings. The row runs on across the groups, while the group number
        // comes from the position in groups: an empty group leaves no row, yet the next one keeps
        // its own number.
        int row = 2;
        for (size_t group = 0; group < groups.size(); ++group) {
            for (const GroupCandidate& member : groups[group]) {
                sheet->SetValue(row, 1, double(group + 1));
                sheet->SetValue(row, 2, double(member.sequence));
                sheet->SetValue(row, 3, member.name);
                ++row;
            }
        }
        book.SaveAs(path);
    } catch (const ExcelError& error) {
        // The workbook's own words say why; they go to the details.
        ShowErrorBox(QCoreApplication::translate(
                         "GroupExport",
                         "导出失败，没有生成分组文件。请检查分组文件所在的文件夹能否写入、"
                         "磁盘是否已满，然后再试；详细信息里有具体的原因。"),
                     error.Description());
        return {};
    }
    ShowMessage(QCoreApplication::translate("GroupExport", "导出完成！\r\n%1")
                    .arg(QDir::toNativeSeparators(path)));
    return path;
}

}  // namespace GroupExport
