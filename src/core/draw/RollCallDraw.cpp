/*
 * Picks students for a roll call and writes them to the history. Draw runs Choose and then Record,
 * handing back a refusal or a store error without recording anything. Choose has two paths: a
 * number taken straight from the roster size, or positions in a list of the students present,
 * picked at random, by round or by recent calls. Both paths take their chance from m_random and
 * return an outcome whose student and rolling names agree with the first pick.
 */
#include "draw/RollCallDraw.h"

#include "draw/RollCallRandom.h"
#include "draw/WeightedPicks.h"
#include "roster/RecentCalls.h"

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

RoundPicker::RandomIndex RollCallDraw::SourceFor(DrawMode mode, int count) {
    // Least-called draws use Uniform even for one student; Rounds and Random use the clock-seeded
    // source only when a single pick is wanted.
    if (count == 1 && mode != DrawMode::LeastCalled)
        return RollCallRandom::Draw;
    return RollCallRandom::Uniform;
}

RosterResult<DrawOutcome> RollCallDraw::Draw(ScoringMode scoring, DrawMode mode,
                                             const QDateTime& now, int count) {
    const RosterResult<DrawOutcome> chosen = Choose(scoring, mode, now, count);
    if (!chosen || chosen->kind != DrawOutcome::Kind::Drawn)
        return chosen;
    DrawOutcome outcome = *chosen;
    if (const RosterStatus failure = Record(outcome, scoring, mode, now))
        return *failure;
    return outcome;
}

RosterResult<DrawOutcome> RollCallDraw::Choose(ScoringMode scoring, DrawMode mode,
                                               const QDateTime& now, int count) {
    const RosterResult<bool> anyAbsent = m_store.AnyAbsent(now.date());
    if (!anyAbsent)
        return anyAbsent.error;
    // The short path knows only how many students there are, so it cannot skip an absentee, follow
    // a round or weigh calls; one absent mark sends even a plain draw to the other path.
    if (mode == DrawMode::Random && count == 1 && !*anyAbsent)
        return ChooseFromWholeRoster(scoring);
    return ChooseFromPresent(scoring, mode, now, count);
}

RosterStatus RollCallDraw::Record(DrawOutcome& outcome, ScoringMode scoring, DrawMode mode,
                                  const QDateTime& now) {
    std::vector<DrawRecord> records;
    for (size_t i = 0; i < outcome.students.size(); ++i) {
        const DrawnStudent& student = outcome.students[i];
        // Only the pick that opens the new round carries the flag. With three picks and
        // firstOfNewRound 2, the first two still close the old round. newRound is tested too,
        // because firstOfNewRound is 0 by default and would otherwise flag the first pick of every
        // draw.
        records.push_back({now, scoring, student.sequence, student.name, mode == DrawMode::Rounds,
                           outcome.newRound && i == outcome.firstOfNewRound});
    }
    const RosterResult<std::vector<qint64>> rows = m_store.RecordDraws(records);
    if (!rows)
        return rows.error;
    // Rows are matched to students by position, so records must keep the order of
    // outcome.students.
    for (size_t i = 0; i < outcome.students.size(); ++i)
        outcome.students[i].historyRow = (*rows)[i];
    // student is a separate copy of the first entry, so it is copied again to receive its history
    // row.
    outcome.student = outcome.students.front();
    return std::nullopt;
}

RosterResult<DrawOutcome> RollCallDraw::ChooseFromWholeRoster(ScoringMode scoring) {
    const RosterResult<int> count = m_store.StudentCount(scoring);
    if (!count)
        return count.error;
    if (*count <= 0)
        return Refused(DrawOutcome::Kind::EmptyRoster);
    // The drawn number serves directly as the sequence number, with no lookup in between.
    const int chosen = m_random(*count);
    const RosterResult<QStringList> names = m_store.RollingNames(scoring, chosen, kRolledNames);
    if (!names)
        return names.error;
    if (names->isEmpty())
        return Refused(DrawOutcome::Kind::EmptyRoster);

    DrawOutcome outcome;
    outcome.rollingNames = *names;
    // The rolling names end on the chosen student, so the last one is also the drawn name.
    outcome.student = {chosen, names->last()};
    outcome.students = {outcome.student};
    return outcome;
}

RosterResult<DrawOutcome> RollCallDraw::ChooseFromPresent(ScoringMode scoring, DrawMode mode,
                                                          const QDateTime& now, int count) {
    const RosterResult<std::vector<Attendance>> roll = m_store.Roll(scoring, now.date());
    if (!roll)
        return roll.error;
    if (roll->empty())
        return Refused(DrawOutcome::Kind::EmptyRoster);
    // present and names are filled together and share positions; every index picked below is valid
    // for both.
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
    std::vector<size_t> picked;
    if (mode == DrawMode::Rounds) {
        const RosterResult<std::set<int>> called = m_store.CalledInRound(scoring);
        if (!called)
            return called.error;
        // With 5 present, 2 of them uncalled and count 3, both uncalled are taken first, then one
        // of the others opens a new round: firstOfNewRound is 2 and leftInRound is 5 - 1 = 4.
        const WeightedPicks::SeveralPick pick =
            WeightedPicks::PickSeveralUncalled(present, *called, count, m_random);
        picked = pick.indices;
        outcome.newRound = pick.newRound;
        outcome.firstOfNewRound = pick.firstOfNewRound;
        outcome.leftInRound = pick.leftInRound;
    } else if (mode == DrawMode::LeastCalled) {
        RosterResult<std::vector<size_t>> weighted = PickLeastCalled(names, count, now, outcome);
        if (!weighted)
            return weighted.error;
        picked = *weighted;
    } else {
        // Empty weights make every present student equally likely.
        picked = WeightedPicks::PickSeveral(present.size(), {}, count, m_random).indices;
    }
    for (const size_t index : picked)
        outcome.students.push_back({present[index], names[qsizetype(index)]});
    outcome.student = outcome.students.front();
    // The panel rolls to the first pick only, even when several students were drawn.
    outcome.rollingNames =
        RoundPicker::RollingNames(names, qsizetype(picked.front()), kRolledNames);
    return outcome;
}

RosterResult<std::vector<size_t>> RollCallDraw::PickLeastCalled(const QStringList& names, int count,
                                                                const QDateTime& now,
                                                                DrawOutcome& outcome) {
    // Today counts as one of the days, hence 1 - kRecentDays: on 30 June the window opens on 1
    // June at midnight.
    const QDateTime since(now.date().addDays(1 - kRecentDays), QTime(0, 0));
    const RosterResult<std::map<QString, int>> recent =
        RecentCalls(m_store.Connection()).Since(since);
    if (!recent)
        return recent.error;
    std::vector<int> calls;
    for (const QString& name : names) {
        // Calls are looked up by name, not by sequence number, and a name missing from the result
        // has none.
        const auto found = recent->find(name);
        calls.push_back(found == recent->end() ? 0 : found->second);
    }
    // Calls of 3, 1 and 0 give weights 1, 3 and 4, so the uncalled student has 4 chances in 8.
    std::vector<size_t> picked =
        WeightedPicks::PickSeveral(names.size(), WeightedPicks::LeastCalledWeights(calls), count,
                                   m_random)
            .indices;
    // Filled in drawn order, so that recentCalls[i] belongs to students[i]; the added 1 is this
    // draw, not yet in the history.
    for (const size_t index : picked)
        outcome.recentCalls.push_back(calls[index] + 1);
    return picked;
}
