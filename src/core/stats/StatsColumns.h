#pragma once

#include "config/Settings.h"
#include "stats/StudentTally.h"

#include <QVariant>

#include <vector>

// The columns of the statistics table, shared by the window and the workbook it exports.
enum class StatsColumn {
    Sequence,
    Name,
    Calls,
    Scores,
    Total,
    Average,
    GradeA,
    GradeB,
    GradeC,
    GradeD,
    AbsentDays,
    LastCall
};

namespace StatsColumns {

// The columns of a scoring mode: 总分 and 平均分 for ten points, A to D for grades.
std::vector<StatsColumn> Of(ScoringMode mode);

// The heading in Chinese, as the workbook keeps it; marked for translation in context
// "StatsColumn" for the window.
const char* Heading(StatsColumn column);

// A student's cell: a number (int, or the average as a double rounded to one decimal) or a text.
// The average of a student without scores, and the last call of one never called, are empty.
QVariant Value(const StudentTally& student, StatsColumn column);

}  // namespace StatsColumns
