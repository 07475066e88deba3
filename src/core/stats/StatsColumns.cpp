/*
 * Decides which columns a scoring mode shows, how each is headed and what a student's cell holds.
 * A caller takes the list from Of and passes each entry to Heading and Value, which keeps headings
 * and cells in step. Numbers stay numbers in the returned QVariant, and an invalid one stands for
 * an empty cell.
 */
#include "stats/StatsColumns.h"

#include <QCoreApplication>

#include <cmath>

namespace StatsColumns {

// The order here is the order of the table, with the mode's own columns between the common ones.
// Any mode but Grade gets the total and the average.
std::vector<StatsColumn> Of(ScoringMode mode) {
    std::vector<StatsColumn> columns = {StatsColumn::Sequence, StatsColumn::Name,
                                        StatsColumn::Calls, StatsColumn::Scores};
    if (mode == ScoringMode::Grade) {
        columns.insert(columns.end(), {StatsColumn::GradeA, StatsColumn::GradeB,
                                       StatsColumn::GradeC, StatsColumn::GradeD});
    } else {
        columns.insert(columns.end(), {StatsColumn::Total, StatsColumn::Average});
    }
    columns.insert(columns.end(), {StatsColumn::AbsentDays, StatsColumn::LastCall});
    return columns;
}

// QT_TRANSLATE_NOOP only marks a literal for the translation tools and returns it unchanged, so
// the caller must translate it where needed. The letters are left unmarked. The pointers are to
// literals and must not be freed.
const char* Heading(StatsColumn column) {
    switch (column) {
        case StatsColumn::Sequence:
            return QT_TRANSLATE_NOOP("StatsColumn", "序号");
        case StatsColumn::Name:
            return QT_TRANSLATE_NOOP("StatsColumn", "姓名");
        case StatsColumn::Calls:
            return QT_TRANSLATE_NOOP("StatsColumn", "被点名");
        case StatsColumn::Scores:
            return QT_TRANSLATE_NOOP("StatsColumn", "打分");
        case StatsColumn::Total:
            return QT_TRANSLATE_NOOP("StatsColumn", "总分");
        case StatsColumn::Average:
            return QT_TRANSLATE_NOOP("StatsColumn", "平均分");
        case StatsColumn::GradeA:
            return "A";
        case StatsColumn::GradeB:
            return "B";
        case StatsColumn::GradeC:
            return "C";
        case StatsColumn::GradeD:
            return "D";
        case StatsColumn::AbsentDays:
            return QT_TRANSLATE_NOOP("StatsColumn", "缺席");
        case StatsColumn::LastCall:
            return QT_TRANSLATE_NOOP("StatsColumn", "最近点名");
    }
    // Reached only by a value outside the enum. Without a default case the compiler can warn when
    // a new column lacks a heading.
    return "";
}

QVariant Value(const StudentTally& student, StatsColumn column) {
    switch (column) {
        case StatsColumn::Sequence:
            return student.sequence;
        case StatsColumn::Name:
            return student.name;
        case StatsColumn::Calls:
            return student.calls;
        case StatsColumn::Scores:
            return student.scores;
        case StatsColumn::Total:
            return student.points;
        case StatsColumn::Average:
            // Scaling by ten around the rounding keeps one decimal: 8.25 becomes 82.5, then 83,
            // then 8.3. Without scores the cell is empty, so it cannot be taken for a true average
            // of 0.
            return student.scores > 0 ? QVariant(std::round(student.Average() * 10) / 10)
                                      : QVariant();
        case StatsColumn::GradeA:
        case StatsColumn::GradeB:
        case StatsColumn::GradeC:
        case StatsColumn::GradeD:
            // The distance from GradeA is the index, GradeC giving 2, so the four grade columns
            // must stay adjacent and in the order in which HistoryTally fills grades.
            return student.grades[int(column) - int(StatsColumn::GradeA)];
        case StatsColumn::AbsentDays:
            return student.absentDays;
        // Sixteen characters cover ten for the day, a separator and five for hours and minutes.
        case StatsColumn::LastCall:
            // To the minute: the seconds tell the teacher nothing.
            return student.lastCall.isEmpty() ? QVariant() : QVariant(student.lastCall.left(16));
    }
    return {};
}

}  // namespace StatsColumns
