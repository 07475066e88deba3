/*
 * Keeps absences as rows of student number and date in one table, apart from the rosters. Roll and
 * AnyAbsent read only the rows of the given day, while SetAbsent replaces the contents of the
 * whole table. Each of the three catches DbError and returns it as a RosterError, so callers get
 * database failures as values.
 */
#include "db/AbsentMarks.h"

#include "db/BoundSql.h"
#include "db/DbError.h"
#include "db/DbTransaction.h"
#include "db/RosterSchema.h"

namespace {

QString AbsentTable() {
    return Roster::Field(Roster::kAbsentTable);
}

}  // namespace

// Dates are compared as text for equality, so rows must be written and looked up in this one form.
QString AbsentMarks::DayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

RosterResult<std::vector<Attendance>> AbsentMarks::Roll(ScoringMode mode, const QDate& day) {
    const QString sequence = Roster::Field(Roster::kSequenceColumn);
    // exists gives one row per student even when a mark is stored twice, where a join would repeat
    // the student. The rowid settles the order of students with equal numbers. Names of tables and
    // columns are filled in as text; the day is bound as ?1.
    const QString sql =
        QStringLiteral(
            "select r.%1, r.%2, exists(select 1 from %3 a where a.%1 = r.%1 and a.%4 = ?1) "
            "from %5 r order by r.%1, r.rowid")
            .arg(sequence, Roster::Field(Roster::kNameColumn), AbsentTable(),
                 Roster::Field(Roster::kDateColumn), RosterStore::TableOf(mode));
    try {
        std::vector<Attendance> roll;
        for (const BoundSql::Row& row : BoundSql::Rows(m_connection, sql, {DayText(day)})) {
            // Integer throws when the number column holds anything else, so one such row makes the
            // whole roll fail instead of being left out.
            roll.push_back({int(BoundSql::Integer(row[0])), DbValues::ToString(row[1]),
                            BoundSql::Integer(row[2]) != 0});
        }
        return roll;
    } catch (const DbError& error) {
        return RosterError{error.Description(), {}};
    }
}

RosterResult<bool> AbsentMarks::AnyAbsent(const QDate& day) {
    const QString sql = QStringLiteral("select exists(select 1 from %1 where %2 = ?1)")
                            .arg(AbsentTable(), Roster::Field(Roster::kDateColumn));
    try {
        // A select of exists yields exactly one row with one column, 0 or 1, so there is a first
        // element even when the table is empty.
        return BoundSql::Integer(BoundSql::Rows(m_connection, sql, {DayText(day)}).at(0).at(0)) !=
               0;
    } catch (const DbError& error) {
        return RosterError{error.Description(), {}};
    }
}

RosterStatus AbsentMarks::SetAbsent(const QDate& day, const std::vector<int>& sequences) {
    // Declared outside the try block so that the handler can reach it. It is still empty when
    // starting the transaction failed, and then there is nothing to roll back.
    std::optional<DbTransaction> transaction;
    try {
        transaction.emplace(m_connection);
        // The delete belongs to the same transaction as the inserts, so a failing insert does not
        // cost the old marks once Rollback succeeds. An empty list just clears the table: nobody
        // is absent.
        BoundSql::Run(m_connection, Roster::DeleteAll(AbsentTable()));
        const QString insert = QStringLiteral("insert into %1 (%2, %3) values (?1, ?2)")
                                   .arg(AbsentTable(), Roster::Field(Roster::kSequenceColumn),
                                        Roster::Field(Roster::kDateColumn));
        for (const int sequence : sequences)
            BoundSql::Run(m_connection, insert, {qint64(sequence), DayText(day)});
        transaction->Commit();
    } catch (const DbError& error) {
        // The error carries two texts: what went wrong, and what Rollback reported.
        return RosterError{error.Description(), transaction ? transaction->Rollback() : QString()};
    }
    return std::nullopt;
}
