/*
 * Adds up history groups into figures for each student and for the class. The constructor lays out
 * the roster and indexes it by name; Add then finds the student of a group and lets Score update
 * the student and the class counts together. Take comes last, as it moves the result out and
 * leaves the tally spent.
 */
#include "stats/HistoryTally.h"

#include <algorithm>
#include <optional>

namespace {

// A ten-point score as stored: 0 to 10 in digits, anything else is not one.
std::optional<int> PointsOf(const QString& result) {
    bool isNumber = false;
    const int points = result.toInt(&isNumber);
    if (!isNumber || points < 0 || points > 10)
        return std::nullopt;
    return points;
}

// "A" gives 0 and "D" gives 3, so a result always fits the four grade counters; lower case is
// refused.
std::optional<int> GradeIndexOf(const QString& result) {
    if (result.size() != 1 || result[0] < u'A' || result[0] > u'D')
        return std::nullopt;
    return result[0].unicode() - u'A';
}

}  // namespace

HistoryTally::HistoryTally(ScoringMode mode, const std::vector<RosterEntry>& roster) {
    m_stats.mode = mode;
    for (const RosterEntry& entry : roster) {
        // The size before the push is the index of the student about to be added. Indices stay
        // valid while the vector grows, where pointers would not.
        m_byName[entry.name].push_back(int(m_stats.students.size()));
        StudentTally student;
        student.sequence = entry.sequence;
        student.name = entry.name;
        m_stats.students.push_back(std::move(student));
    }
}

StudentTally& HistoryTally::StudentOf(const HistoryGroup& group) {
    const auto found = m_byName.constFind(group.name);
    if (found == m_byName.constEnd()) {
        StudentTally& gone = m_gone[group.name];
        gone.name = group.name;
        // A departed name may come with several numbers; the highest is kept, whatever the order
        // of the groups.
        gone.sequence = std::max(gone.sequence, group.sequence);
        return gone;
    }
    for (const int index : *found) {
        if (m_stats.students[index].sequence == group.sequence)
            return m_stats.students[index];
    }
    // The name is known but no number matches: the first of that name in the roster takes the
    // group.
    return m_stats.students[found->front()];
}

// Calls and the last call count for undone draws and other modes too; only scores are filtered.
// The times are compared as text, so they must be in a form that sorts by time.
void HistoryTally::Add(const HistoryGroup& group) {
    StudentTally& student = StudentOf(group);
    student.calls += group.rows;
    student.lastCall = std::max(student.lastCall, group.lastTime);
    if (!group.undone && group.mode == m_stats.mode)
        Score(student, group);
}

void HistoryTally::Score(StudentTally& student, const HistoryGroup& group) {
    if (m_stats.mode == ScoringMode::TenPoint) {
        if (const std::optional<int> points = PointsOf(group.result)) {
            student.scores += group.rows;
            // The result stands for all rows of the group: "7" with 3 rows adds 3 scores and 21
            // points.
            student.points += *points * group.rows;
            m_stats.pointCounts[*points] += group.rows;
        }
    } else if (const std::optional<int> grade = GradeIndexOf(group.result)) {
        student.scores += group.rows;
        student.grades[*grade] += group.rows;
        m_stats.gradeCounts[*grade] += group.rows;
    }
}

// A number not in the roster changes nothing, and students in m_gone are not reached.
void HistoryTally::SetAbsentDays(int sequence, int days) {
    for (StudentTally& student : m_stats.students) {
        if (student.sequence == sequence)
            student.absentDays = days;
    }
}

ClassStats HistoryTally::Take() {
    // The hash has no fixed order, so the names are sorted to give the same list each time.
    QStringList names = m_gone.keys();
    names.sort();
    for (const QString& name : names)
        m_stats.gone.push_back(m_gone.take(name));
    m_byName.clear();
    return std::move(m_stats);
}
