#pragma once

#include "draw/StudentGroups.h"

#include <QDateTime>
#include <QString>

#include <vector>

// 导出 of the group window: the grouping as an .xls workbook whose one sheet, 分组, holds a row
// for each member: 组号, 序号 and 姓名, group by group.
namespace GroupExport {

// The sheet's and the file's names are part of the file format: Chinese in every language.
inline constexpr char kSheetName[] = "分组";

// "%Y年%m月%d日%H时%M分%S秒_分组.xls" of the given local time.
QString FileName(const QDateTime& localTime);

// Writes the file into ScoreReport::OutputFolder(programFolder) and tells the teacher the
// outcome. Returns the path written, or "" when nothing was.
QString Export(const std::vector<StudentGroup>& groups, const QDateTime& at,
               const QString& programFolder);

}  // namespace GroupExport
