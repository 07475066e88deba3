#pragma once

#include "roster/RosterStore.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class RosterStore;

// 导出 of the history window: the events of a period as an .xls workbook whose one sheet, 记录,
// holds 时间, 姓名 and 结果 newest first, the scores taken back struck through.
namespace HistoryExport {

// The sheet's and the file's names are part of the file format: Chinese in every language.
inline constexpr char kSheetName[] = "记录";
// An .xls sheet has 65,536 rows; one is the header.
inline constexpr int kMaxEvents = 65535;

// "%Y年%m月%d日%H时%M分%S秒_记录.xls" of the given local time.
QString FileName(const QDateTime& localTime);

// Writes the file into ScoreReport::OutputFolder(programFolder) and tells the teacher the
// outcome. Returns the path written, or "" when nothing was.
QString Export(RosterStore& store, HistoryPeriod period, const QDate& today, const QDateTime& at,
               const QString& programFolder);

}  // namespace HistoryExport
