/*
 * Writes a score to the roster and the history in one transaction, and reverses both in another.
 * The two public recording calls go through Record, which keeps the earlier 今日 in the history
 * event before the store overwrites it. Undo works from such an event: it lowers the counter, puts
 * the earlier 今日 back and marks the history row. Store, history and transaction share the store's
 * one connection, so a single rollback covers both.
 */
#include "db/ScoreLedger.h"

#include "db/BoundSql.h"
#include "db/DbError.h"
#include "db/DbTransaction.h"
#include "db/RosterSchema.h"

#include <QCoreApplication>

namespace {

// Undo uses an entry of this list as a column name, so a stored result outside it is refused.
const QStringList kGradeLetters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                   QStringLiteral("D")};

RosterError StudentGone(const HistoryEvent& score) {
    return {QCoreApplication::translate("ScoreLedger",
                                        "名单中已没有序号为 %1 的学生“%2”，这次打分无法撤销。"
                                        "名单可能在打分之后被导入或修改了。")
                .arg(score.sequence)
                .arg(score.name),
            {}};
}

}  // namespace

ScoreLedger::ScoreLedger(RosterStore& store, Clock clock)
    : m_store(store), m_history(store.Connection()), m_clock(std::move(clock)) {}

RosterStatus ScoreLedger::RecordPoints(const DrawnStudent& student, int score) {
    return Record(ScoringMode::TenPoint, student, QString::number(score),
                  [&] { return m_store.RecordPoints(student.sequence, score); });
}

RosterStatus ScoreLedger::RecordGrade(const DrawnStudent& student, const QString& letter) {
    return Record(ScoringMode::Grade, student, letter,
                  [&] { return m_store.RecordGrade(student.sequence, letter); });
}

RosterStatus ScoreLedger::Record(ScoringMode mode, const DrawnStudent& student,
                                 const QString& result,
                                 const std::function<RosterStatus()>& write) {
    DbConnection& connection = m_store.Connection();
    // Stays empty when beginning the transaction raises DbError, which tells the catch block
    // whether there is anything to roll back.
    std::optional<DbTransaction> transaction;
    try {
        transaction.emplace(connection);
        HistoryEvent score{0,
                           DrawHistory::TimeText(m_clock()),
                           mode,
                           student.sequence,
                           student.name,
                           result,
                           {},
                           false};
        // 今日 has to be read before write() replaces it, as Undo needs the earlier value. The
        // number is bound; table and column names cannot be, so they are put into the text from
        // the schema.
        const std::vector<BoundSql::Row> before =
            BoundSql::Rows(connection,
                           QStringLiteral("select %1 from %2 where %3 = ?1")
                               .arg(Roster::Field(Roster::kTodayColumn), RosterStore::TableOf(mode),
                                    Roster::Field(Roster::kSequenceColumn)),
                           {qint64(student.sequence)});
        // Without a row previousToday stays empty, and it is left to write() to accept or refuse
        // the student.
        if (!before.empty())
            score.previousToday = DbValues::ToString(before.front().front());
        // The store refuses with a status, not an exception, so the catch block does not see it
        // and the rollback is made here. A rollback that fails as well is added to the store's
        // error instead of replacing it.
        if (RosterStatus failure = write()) {
            failure->rollbackFailure = transaction->Rollback();
            return failure;
        }
        m_history.AddScore(student.historyRow, score);
        transaction->Commit();
    } catch (const DbError& error) {
        return RosterError{error.Description(), transaction ? transaction->Rollback() : QString()};
    }
    return std::nullopt;
}

RosterResult<std::optional<HistoryEvent>> ScoreLedger::LastUndoable(ScoringMode mode) {
    return m_history.LastUndoable(mode);
}

// Checks the stored result before it opens a transaction. Example for ten-point: with result 5,
// earlier 今日 3, 总分 12 and 今日 5, the student goes back to 总分 7 and 今日 3; if 今日 has been cleared to
// 0 since, 总分 still becomes 7 and 今日 stays 0. A counter that is now smaller than the score stops
// at 0.
RosterStatus ScoreLedger::Undo(const HistoryEvent& score) {
    const QString today = Roster::Field(Roster::kTodayColumn);
    QString counter;
    // A grade raised its counter by one, so one is taken off; ten-point puts the points here
    // instead.
    DbValue taken = qint64(1);
    DbValue result = score.result;
    DbValue previous = score.previousToday;
    if (score.mode == ScoringMode::TenPoint) {
        bool isNumber = false;
        const int points = score.result.toInt(&isNumber);
        if (!isNumber)
            return RosterError{QCoreApplication::translate(
                                   "ScoreLedger", "历史记录中的成绩“%1”不是分数，无法撤销。")
                                   .arg(score.result),
                               {}};
        counter = Roster::Field(Roster::kTotalColumn);
        taken = qint64(points);
        result = qint64(points);
        // toInt gives 0 for an empty text, so a missing earlier value puts 今日 back to 0.
        previous = qint64(score.previousToday.toInt());
    } else if (kGradeLetters.contains(score.result)) {
        // One of four fixed column names, never the stored text itself.
        counter = kGradeLetters[kGradeLetters.indexOf(score.result)];
    } else {
        return RosterError{
            QCoreApplication::translate("ScoreLedger", "历史记录中的成绩“%1”不是等级，无法撤销。")
                .arg(score.result),
            {}};
    }
    // 今日 goes back only while it still shows this score: a start of Kestova since has cleared
    // it for a new day, and a later score has replaced it.
    const QString sql =
        QStringLiteral(
            "update %1 set %2 = max(%2 - ?1, 0), %3 = case when %3 = ?2 then ?3 else %3 end "
            "where %4 = ?4 and %5 = ?5")
            .arg(RosterStore::TableOf(score.mode), counter, today,
                 Roster::Field(Roster::kSequenceColumn), Roster::Field(Roster::kNameColumn));
    DbConnection& connection = m_store.Connection();
    std::optional<DbTransaction> transaction;
    try {
        transaction.emplace(connection);
        // No changed row means that number and name no longer belong together. Matching both keeps
        // the score from being taken off another student who has since received the number.
        if (BoundSql::Run(connection, sql,
                          {taken, result, previous, qint64(score.sequence), score.name}) == 0) {
            transaction->Rollback();
            return StudentGone(score);
        }
        // Marked in the same transaction as the roster change; otherwise a failure between the two
        // could leave a score taken back but still open to undoing.
        m_history.MarkUndone(score.row);
        transaction->Commit();
    } catch (const DbError& error) {
        return RosterError{error.Description(), transaction ? transaction->Rollback() : QString()};
    }
    return std::nullopt;
}
