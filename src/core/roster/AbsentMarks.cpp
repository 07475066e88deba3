/*
 * Keeps absence marks as rows of a student number and a day, and answers by comparing the day's
 * text with the date column. SetAbsent rewrites the table whole, while Roll and AnyAbsent look
 * only at rows whose date equals the day asked for, so all three depend on DayText giving one day
 * one spelling.
 */
#include "roster/AbsentMarks.h"

#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteStatement.h"

namespace {

QString AbsentTable() {
    return Roster::Field(Roster::kAbsentTable);
}

}  // namespace

QString AbsentMarks::DayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

std::vector<Attendance> AbsentMarks::Roll(ScoringMode mode, const QDate& day) {
    const QString sequence = Roster::Field(Roster::kSequenceColumn);
    // The exists() test gives one row per student even if a number was marked twice for the day,
    // where a join would repeat the student. The rowid settles the order of students who share a
    // number.
    SqliteStatement& statement = m_connection.Prepared(
        QStringLiteral(
            "select r.%1, r.%2, exists(select 1 from %3 a where a.%1 = r.%1 and a.%4 = ?1) "
            "from %5 r order by r.%1, r.rowid")
            .arg(sequence, Roster::Field(Roster::kNameColumn), AbsentTable(),
                 Roster::Field(Roster::kDateColumn), RosterStore::TableOf(mode)));
    statement.Bind(1, DayText(day));
    std::vector<Attendance> roll;
    while (statement.Step())
        roll.push_back({int(statement.Integer(0)), statement.Text(1), statement.Integer(2) != 0});
    statement.Reset();
    return roll;
}

bool AbsentMarks::AnyAbsent(const QDate& day) {
    SqliteStatement& statement =
        m_connection.Prepared(QStringLiteral("select exists(select 1 from %1 where %2 = ?1)")
                                  .arg(AbsentTable(), Roster::Field(Roster::kDateColumn)));
    statement.Bind(1, DayText(day));
    statement.Step();
    const bool any = statement.Integer(0) != 0;
    statement.Reset();
    return any;
}

void AbsentMarks::SetAbsent(const QDate& day, const std::vector<int>& sequences) {
    // Clears the marks of all days, so an empty list leaves nobody absent. No transaction is
    // opened here: without the caller's, a failed insert would leave the old marks gone.
    m_connection.Execute(Roster::DeleteAll(AbsentTable()));
    SqliteStatement& insert =
        m_connection.Prepared(QStringLiteral("insert into %1 (%2, %3) values (?1, ?2)")
                                  .arg(AbsentTable(), Roster::Field(Roster::kSequenceColumn),
                                       Roster::Field(Roster::kDateColumn)));
    for (const int sequence : sequences) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // comes before each student's values.
        insert.Reset();
        insert.Bind(1, sequence).Bind(2, DayText(day)).Run();
    }
}
