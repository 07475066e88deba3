#include "draw/RollCallDraw.h"

#include "db/AbsentMarks.h"
#include "db/DbError.h"
#include "db/DbTransaction.h"
#include "db/DrawHistory.h"
#include "db/RoundState.h"

namespace {

// Runs work (which raises DbError) in one transaction; a failure leaves the tables as they were.
RosterStatus InTransaction(DbConnection& connection, const std::function<void()>& work) {
    std::optional<DbTransaction> transaction;
    try {
        transaction.emplace(connection);
        work();
        transaction->Commit();
    } catch (const DbError& error) {
        return RosterError{error.Description(), transaction ? transaction->Rollback() : QString()};
    }
    return std::nullopt;
}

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
    const RosterResult<bool> anyAbsent = AbsentMarks(m_store.Connection()).AnyAbsent(now.date());
    if (!anyAbsent)
        return anyAbsent.error;
    if (mode == DrawMode::Random && !*anyAbsent)
        return DrawFromWholeRoster(scoring, now);
    return DrawFromPresent(scoring, mode, now);
}

RosterResult<DrawOutcome> RollCallDraw::DrawFromWholeRoster(ScoringMode scoring,
                                                            const QDateTime& now) {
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
    DbConnection& connection = m_store.Connection();
    if (const RosterStatus failure = InTransaction(connection, [&] {
            outcome.student.historyRow =
                DrawHistory(connection).AddDraw(now, scoring, chosen, outcome.student.name);
        }))
        return *failure;
    return outcome;
}

RosterResult<DrawOutcome> RollCallDraw::DrawFromPresent(ScoringMode scoring, DrawMode mode,
                                                        const QDateTime& now) {
    DbConnection& connection = m_store.Connection();
    const RosterResult<std::vector<Attendance>> roll =
        AbsentMarks(connection).Roll(scoring, now.date());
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
    if (const RosterStatus failure = InTransaction(connection, [&] {
            RoundPicker::Pick pick;
            if (mode == DrawMode::Rounds) {
                RoundState round(connection);
                pick = RoundPicker::PickUncalled(present, round.Called(scoring), m_random);
                if (pick.newRound)
                    round.Restart(scoring);
                round.MarkCalled(scoring, present[pick.index]);
                outcome.leftInRound = pick.leftInRound;
            } else {
                pick = RoundPicker::PickAny(present, m_random);
            }
            outcome.student = {present[pick.index], names[qsizetype(pick.index)]};
            outcome.student.historyRow =
                DrawHistory(connection)
                    .AddDraw(now, scoring, outcome.student.sequence, outcome.student.name);
            outcome.rollingNames =
                RoundPicker::RollingNames(names, qsizetype(pick.index), kRolledNames);
        }))
        return *failure;
    return outcome;
}
