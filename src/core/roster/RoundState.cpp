/*
 * Keeps the current round as table rows, one for each call, holding the scoring mode and the
 * student's number. Called reads a mode's rows into a set, MarkCalled adds a row, and Restart
 * deletes that mode's rows, so the other modes' rounds go on.
 */
#include "roster/RoundState.h"

#include "roster/RosterSchema.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteStatement.h"

namespace {

QString RoundTable() {
    return Roster::Field(Roster::kRoundTable);
}

QString ModeColumn() {
    return Roster::Field(Roster::kModeColumn);
}

QString SequenceColumn() {
    return Roster::Field(Roster::kSequenceColumn);
}

}  // namespace

std::set<int> RoundState::Called(ScoringMode mode) {
    SqliteStatement& statement =
        m_connection.Prepared(QStringLiteral("select %1 from %2 where %3 = ?1")
                                  .arg(SequenceColumn(), RoundTable(), ModeColumn()));
    statement.Bind(1, int(mode));
    std::set<int> called;
    while (statement.Step())
        called.insert(int(statement.Integer(0)));
    // The connection keeps this statement for the next call, so it is handed back reset, with no
    // read left open.
    statement.Reset();
    return called;
}

void RoundState::MarkCalled(ScoringMode mode, int sequence) {
    m_connection
        .Prepared(QStringLiteral("insert into %1 (%2, %3) values (?1, ?2)")
                      .arg(RoundTable(), ModeColumn(), SequenceColumn()))
        .Bind(1, int(mode))
        .Bind(2, sequence)
        .Run();
}

void RoundState::Restart(ScoringMode mode) {
    m_connection
        .Prepared(QStringLiteral("delete from %1 where %2 = ?1").arg(RoundTable(), ModeColumn()))
        .Bind(1, int(mode))
        .Run();
}
