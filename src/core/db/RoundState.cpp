/*
 * Stores the called students as rows of one table, each pairing a scoring mode with a sequence
 * number. Reads, inserts and deletes all go by the mode, so one mode's round leaves the other's
 * alone. No transaction is opened here: a restart followed by a mark is a single change only
 * inside the caller's transaction.
 */
#include "db/RoundState.h"

#include "db/BoundSql.h"
#include "db/RosterSchema.h"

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
    std::set<int> called;
    const QString sql = QStringLiteral("select %1 from %2 where %3 = ?1")
                            .arg(SequenceColumn(), RoundTable(), ModeColumn());
    // The set folds repeated rows of one student into a single entry.
    for (const BoundSql::Row& row : BoundSql::Rows(m_connection, sql, {qint64(mode)}))
        called.insert(int(BoundSql::Integer(row[0])));
    return called;
}

void RoundState::MarkCalled(ScoringMode mode, int sequence) {
    BoundSql::Run(m_connection,
                  QStringLiteral("insert into %1 (%2, %3) values (?1, ?2)")
                      .arg(RoundTable(), ModeColumn(), SequenceColumn()),
                  {qint64(mode), qint64(sequence)});
}

void RoundState::Restart(ScoringMode mode) {
    BoundSql::Run(m_connection,
                  QStringLiteral("delete from %1 where %2 = ?1").arg(RoundTable(), ModeColumn()),
                  {qint64(mode)});
}
