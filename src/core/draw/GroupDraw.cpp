#include "draw/GroupDraw.h"

#include "roster/GroupStore.h"
#include "roster/RosterStore.h"

#include <numeric>

GroupDraw::GroupDraw(RosterStore& store, RoundPicker::RandomIndex random)
    : m_store(store), m_random(std::move(random)) {}

RosterResult<GroupDrawOutcome> GroupDraw::Choose(DrawMode mode) {
    GroupStore groups(m_store.Connection());
    const RosterResult<KeptGrouping> kept = groups.Kept();
    if (!kept)
        return kept.error;
    GroupDrawOutcome outcome;
    if (kept->groups.empty()) {
        outcome.kind = GroupDrawOutcome::Kind::NoGrouping;
        return outcome;
    }
    std::vector<int> numbers(kept->groups.size());
    std::iota(numbers.begin(), numbers.end(), 1);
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
    outcome.members = kept->groups[pick.index];
    QStringList names;
    for (const int number : numbers)
        names << StudentGroups::GroupName(number);
    outcome.rollingNames = RoundPicker::RollingNames(names, qsizetype(pick.index), kRolledNames);
    return outcome;
}

RosterStatus GroupDraw::Record(const GroupDrawOutcome& outcome, DrawMode mode, ScoringMode scoring,
                               const QDateTime& now) {
    if (mode == DrawMode::Rounds) {
        if (const RosterStatus failure =
                GroupStore(m_store.Connection()).MarkCalled(outcome.group, outcome.newRound))
            return failure;
    }
    for (const GroupCandidate& member : outcome.members) {
        // A group's call is the members' own: it leaves their round of single draws alone.
        const RosterResult<qint64> row =
            m_store.RecordDraw({now, scoring, member.sequence, member.name, false, false});
        if (!row)
            return row.error;
    }
    return std::nullopt;
}
