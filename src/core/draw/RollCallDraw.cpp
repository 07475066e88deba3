#include "draw/RollCallDraw.h"

#include <set>

namespace {

DrawOutcome Refused(DrawOutcome::Kind kind) {
    DrawOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

}  // namespace

RollCallDraw::RollCallDraw(RosterStore& store, RoundPicker::RandomIndex random)
    : m_store(store), m_random(std::move(random)) {}

RosterResult<DrawOutcome> RollCallDraw::Draw(ScoringMode scoring, DrawMode mode,
                                             const QDateTime& now) {
    const RosterResult<DrawOutcome> chosen = Choose(scoring, mode, now);
    if (!chosen || chosen->kind != DrawOutcome::Kind::Drawn)
        return chosen;
    DrawOutcome outcome = *chosen;
    if (const RosterStatus failure = Record(outcome, scoring, mode, now))
        return *failure;
    return outcome;
}

RosterResult<DrawOutcome> RollCallDraw::Choose(ScoringMode scoring, DrawMode mode,
                                               const QDateTime& now) {
    const RosterResult<bool> anyAbsent = m_store.AnyAbsent(now.date());
    if (!anyAbsent)
        return anyAbsent.error;
    if (mode == DrawMode::Random && !*anyAbsent)
        return ChooseFromWholeRoster(scoring);
    return ChooseFromPresent(scoring, mode, now);
}

RosterStatus RollCallDraw::Record(DrawOutcome& outcome, ScoringMode scoring, DrawMode mode,
                                  const QDateTime& now) {
    const RosterResult<qint64> row =
        m_store.RecordDraw({now, scoring, outcome.student.sequence, outcome.student.name,
                            mode == DrawMode::Rounds, outcome.newRound});
    if (!row)
        return row.error;
    outcome.student.historyRow = *row;
    return std::nullopt;
}

RosterResult<DrawOutcome> RollCallDraw::ChooseFromWholeRoster(ScoringMode scoring) {
    const RosterResult<int> count = m_store.StudentCount(scoring);
    if (!count)
        return count.error;
    if (*count <= 0)
        return Refused(DrawOutcome::Kind::EmptyRoster);
    const int chosen = m_random(*count);
    const RosterResult<QStringList> names = m_store.RollingNames(scoring, chosen, kRolledNames);
    if (!names)
        return names.error;
    if (names->isEmpty())
        return Refused(DrawOutcome::Kind::EmptyRoster);

    DrawOutcome outcome;
    outcome.rollingNames = *names;
    outcome.student = {chosen, names->last()};
    return outcome;
}

RosterResult<DrawOutcome> RollCallDraw::ChooseFromPresent(ScoringMode scoring, DrawMode mode,
                                                          const QDateTime& now) {
    const RosterResult<std::vector<Attendance>> roll = m_store.Roll(scoring, now.date());
    if (!roll)
        return roll.error;
    if (roll->empty())
        return Refused(DrawOutcome::Kind::EmptyRoster);
    std::vector<int> present;
    QStringList names;
    for (const Attendance& student : *roll) {
        if (!student.absent) {
            present.push_back(student.sequence);
            names << student.name;
        }
    }
    if (present.empty())
        return Refused(DrawOutcome::Kind::NobodyPresent);

    DrawOutcome outcome;
    RoundPicker::Pick pick;
    if (mode == DrawMode::Rounds) {
        const RosterResult<std::set<int>> called = m_store.CalledInRound(scoring);
        if (!called)
            return called.error;
        pick = RoundPicker::PickUncalled(present, *called, m_random);
        outcome.newRound = pick.newRound;
        outcome.leftInRound = pick.leftInRound;
    } else {
        pick = RoundPicker::PickAny(present, m_random);
    }
    outcome.student = {present[pick.index], names[qsizetype(pick.index)]};
    outcome.rollingNames = RoundPicker::RollingNames(names, qsizetype(pick.index), kRolledNames);
    return outcome;
}
