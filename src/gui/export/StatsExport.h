#pragma once

#include "stats/ClassStats.h"

#include <QDateTime>
#include <QString>

// 导出 of the statistics window: the table as shown, as an .xls workbook whose one sheet, 统计,
// holds a row per student of the roster and, after an empty row, the names gone from it.
namespace StatsExport {

// The sheet's and the file's names are part of the file format: Chinese in every language.
inline constexpr char kSheetName[] = "统计";

// "%Y年%m月%d日%H时%M分%S秒_[class_]统计.xls" of the given local time.
QString FileName(const QDateTime& localTime, const QString& className = {});

// Writes the file into ScoreReport::OutputFolder(programFolder) and tells the teacher the
// outcome. Returns the path written, or "" when nothing was.
QString Export(const ClassStats& stats, const QDateTime& at, const QString& programFolder,
               const QString& className = {});

}  // namespace StatsExport
