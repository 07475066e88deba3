/*
 * Draws one group from the kept grouping and records the result. Choose reads the grouping and the
 * day's roll, leaves out absent members and groups with nobody present, then picks by round or
 * freely. Its outcome goes to Record, which turns the members into history records and hands them
 * to the group store. Both calls need the same draw mode, because the round details in the outcome
 * are filled in only for Rounds.
 */
#include "draw/GroupDraw.h"

#include "roster/GroupStore.h"
#include "roster/RosterStore.h"

#include <set>
#include <utility>

namespace {

// The members of group who are not marked absent. A member is the student of their number and
// name: a number that now belongs to someone else (the roster changed since the grouping) does
// not make them absent.
StudentGroup PresentMembers(const StudentGroup& group,
                            const std::set<std::pair<int, QString>>& absent) {
    StudentGroup present;
    for (const GroupCandidate& member : group) {
        if (!absent.contains({member.sequence, member.name}))
            present.push_back(member);
    }
    return present;
}

}  // namespace

GroupDraw::GroupDraw(RosterStore& store, RoundPicker::RandomIndex random)
    : m_store(store), m_random(std::move(random)) {}

RosterResult<GroupDrawOutcome> GroupDraw::Choose(ScoringMode scoring, DrawMode mode,
                                                 const QDate& day) {
    GroupStore groups(m_store.Connection());
    const RosterResult<KeptGrouping> kept = groups.Kept();
    if (!kept)
        return kept.error;
    GroupDrawOutcome outcome;
    // Having no grouping is an ordinary outcome, told apart by its kind; errors are kept for
    // failed reads.
    if (kept->groups.empty()) {
        outcome.kind = GroupDrawOutcome::Kind::NoGrouping;
        return outcome;
    }
    const RosterResult<std::vector<Attendance>> roll = m_store.Roll(scoring, day);
    if (!roll)
        return roll.error;
    std::set<std::pair<int, QString>> absent;
    for (const Attendance& student : *roll) {
        if (student.absent)
            absent.insert({student.sequence, student.name});
    }
    // The groups that can be drawn, by number from 1, with their members present.
    std::vector<int> numbers;
    // Runs parallel to numbers, so one index serves both. If group 2 of three is wholly absent,
    // numbers is {1, 3} and index 1 means group 3.
    std::vector<StudentGroup> present;
    for (size_t group = 0; group < kept->groups.size(); ++group) {
        StudentGroup members = PresentMembers(kept->groups[group], absent);
        if (members.empty())
            continue;
        numbers.push_back(int(group) + 1);
        present.push_back(std::move(members));
    }
    // Must come before the pick, whose index would have nothing to point at in empty lists.
    if (numbers.empty()) {
        outcome.kind = GroupDrawOutcome::Kind::NobodyPresent;
        return outcome;
    }
    RoundPicker::Pick pick;
    if (mode == DrawMode::Rounds) {
        const RosterResult<std::set<int>> called = groups.CalledInRound();
        if (!called)
            return called.error;
        pick = RoundPicker::PickUncalled(numbers, *called, m_random);
        outcome.leftInRound = pick.leftInRound;
        outcome.newRound = pick.newRound;
    } else {
        pick = RoundPicker::PickAny(numbers, m_random);
    }
    outcome.group = numbers[pick.index];
    outcome.members = present[pick.index];
    QStringList names;
    for (const int number : numbers)
        names << StudentGroups::GroupName(number);
    // The names follow the order of numbers, so pick.index also finds the drawn group here.
    outcome.rollingNames = RoundPicker::RollingNames(names, qsizetype(pick.index), kRolledNames);
    return outcome;
}

// Expects an outcome in which Choose picked a group; the other kinds return before group and
// members are set. Members absent at the draw get no record, and the rest share the single time
// now.
RosterStatus GroupDraw::Record(const GroupDrawOutcome& outcome, DrawMode mode, ScoringMode scoring,
                               const QDateTime& now) {
    std::vector<DrawRecord> members;
    for (const GroupCandidate& member : outcome.members)
        members.push_back({now, scoring, member.sequence, member.name, false, false});
    return GroupStore(m_store.Connection())
        .RecordDraw(outcome.group, mode == DrawMode::Rounds, outcome.newRound, members);
}
