/*
 * Builds the list a grouping starts from by joining two reads of the roster. The attendance roll
 * decides who is in and in what order, while the mode's table, turned into a map keyed by number,
 * supplies the weights. If either read fails, its error is returned instead of a partial list.
 */
#include "draw/GroupCandidates.h"

#include "roster/RosterStore.h"

#include <algorithm>
#include <map>

namespace GroupCandidates {
namespace {

// Each student's score by 序号, from the mode's table.
RosterResult<std::map<int, int>> Scores(RosterStore& store, ScoringMode mode) {
    const bool tenPoint = mode == ScoringMode::TenPoint;
    const QStringList columns =
        tenPoint ? QStringList{QStringLiteral("序号"), QStringLiteral("总分")}
                 : QStringList{QStringLiteral("序号"), QStringLiteral("A"), QStringLiteral("B"),
                               QStringLiteral("C"), QStringLiteral("D")};
    const RosterResult<std::vector<QStringList>> rows = store.ReadTable(mode, columns);
    if (!rows)
        return rows.error;
    std::map<int, int> scores;
    for (const QStringList& row : *rows) {
        const int sequence = row.value(0).toInt();
        // A stored value that is no number weighs nothing rather than stopping the grouping.
        const auto number = [&row](int column) { return std::max(0, row.value(column).toInt()); };
        // Negative cells count as 0 as well. With grades A=2, B=1, C=0, D=3 the weight is 8+3+0+3
        // = 14. If two rows share a number, the later one wins.
        scores[sequence] =
            tenPoint ? number(1)
                     : StudentGroups::GradeScore(number(1), number(2), number(3), number(4));
    }
    return scores;
}

}  // namespace

RosterResult<std::vector<GroupCandidate>> Present(RosterStore& store, ScoringMode mode,
                                                  const QDate& day) {
    const RosterResult<std::vector<Attendance>> roll = store.Roll(mode, day);
    if (!roll)
        return roll.error;
    const RosterResult<std::map<int, int>> scores = Scores(store, mode);
    if (!scores)
        return scores.error;
    std::vector<GroupCandidate> present;
    for (const Attendance& student : *roll) {
        if (student.absent)
            continue;
        const auto score = scores->find(student.sequence);
        // A present student without a row in the score map still takes part, with weight 0.
        present.push_back(
            {student.sequence, student.name, score == scores->end() ? 0 : score->second});
    }
    return present;
}

}  // namespace GroupCandidates
