/*
 * Moves a student's 今日 and running counter together and keeps the history in step with them.
 * RecordPoints and RecordGrade each reduce their score to a Change, which Record applies: it finds
 * the student, checks the counter's limit, updates the row and then adds the history event. Undo
 * works from such an event, taking the same amount off the same counter. The table is written
 * before the history, so the caller's transaction has to span the whole call.
 */
#include "roster/ScoreLedger.h"

#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteStatement.h"

namespace {

// Each letter is also the name of its counter column in the grade table, and goes into the SQL
// text as such.
const QStringList kGradeLetters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                   QStringLiteral("D")};

RosterError StudentGone(int sequence, const QString& name) {
    RosterError error{RosterErrorKind::StudentGone};
    error.sequence = sequence;
    error.name = name;
    return error;
}

RosterError NotAScore(const QString& result) {
    RosterError error{RosterErrorKind::NotAScore};
    error.text = result;
    return error;
}

}  // namespace

RosterStatus ScoreLedger::RecordPoints(const DrawnStudent& student, int score, const QDateTime& at,
                                       HistoryEvent& given) {
    // A score of 8 sets 今日 to the integer 8, adds 8 to 总分 and goes into the history as the text
    // "8", which Undo parses back.
    return Record(student,
                  {ScoringMode::TenPoint, Roster::Field(Roster::kTotalColumn), score, qint64(score),
                   QString::number(score)},
                  at, given);
}

RosterStatus ScoreLedger::RecordGrade(const DrawnStudent& student, const QString& letter,
                                      const QDateTime& at, HistoryEvent& given) {
    if (!kGradeLetters.contains(letter))
        return NotAScore(letter);
    // One of four fixed column names, never the caller's text itself.
    const QString counter = kGradeLetters[kGradeLetters.indexOf(letter)];
    // For "B", the column B grows by 1, while 今日 and the history both get the letter.
    return Record(student, {ScoringMode::Grade, counter, 1, counter, counter}, at, given);
}

RosterStatus ScoreLedger::Record(const DrawnStudent& student, const Change& change,
                                 const QDateTime& at, HistoryEvent& given) {
    const QString table = RosterStore::TableOf(change.mode);
    const QString today = Roster::Field(Roster::kTodayColumn);
    const QString sequence = Roster::Field(Roster::kSequenceColumn);
    const QString name = Roster::Field(Roster::kNameColumn);
    // The rowid ties the later update to the very row whose counter is checked here, even if
    // number and name occur twice.
    SqliteStatement& find = m_connection.Prepared(
        QStringLiteral("select rowid, %1, %2 from %3 where %4 = ?1 and %5 = ?2 limit 1")
            .arg(change.counter, today, table, sequence, name));
    find.Bind(1, student.sequence).Bind(2, student.name);
    if (!find.Step()) {
        find.Reset();
        return StudentGone(student.sequence, student.name);
    }
    const qint64 row = find.Integer(0);
    const qint64 counted = find.Integer(1);
    // Built before the update, because it must hold 今日 as it was: that is the value Undo puts
    // back.
    const HistoryEvent score{0,
                             DrawHistory::TimeText(at),
                             change.mode,
                             student.sequence,
                             student.name,
                             change.result,
                             find.Text(2),
                             false};
    find.Reset();
    // A counter that passed the largest stored number would make every ranking fail to read it.
    if (counted + change.added > Roster::kMaxNumber) {
        // Reaching kMaxNumber exactly is allowed; only a sum beyond it is refused, before anything
        // is written.
        RosterError full{RosterErrorKind::CounterFull};
        full.name = student.name;
        full.column = change.counter;
        full.value = int(counted);
        full.added = change.added;
        return full;
    }
    const int changed = m_connection
                            .Prepared(QStringLiteral("update %1 set %2 = ?1, %3 = %3 + ?2 "
                                                     "where rowid = ?3 and %4 = ?4 and %5 = ?5")
                                          .arg(table, today, change.counter, sequence, name))
                            .Bind(1, change.today)
                            .Bind(2, change.added)
                            .Bind(3, row)
                            .Bind(4, student.sequence)
                            .Bind(5, student.name)
                            .Run();
    if (changed == 0)
        return StudentGone(student.sequence, student.name);
    // Reached only once the student's row has changed, so a refused score adds no history event.
    given = DrawHistory(m_connection).AddScore(student.historyRow, score);
    return std::nullopt;
}

RosterStatus ScoreLedger::Undo(const HistoryEvent& score, bool ofThisStart) {
    QString counter;
    // These starting values suit a grade: one off the letter's counter, and texts for 今日. The
    // ten-point branch replaces all three with integers, the form in which Record stored them.
    SqliteValue taken = qint64(1);
    SqliteValue result = score.result;
    SqliteValue previous = score.previousToday;
    if (score.mode == ScoringMode::TenPoint) {
        bool isNumber = false;
        const int points = score.result.toInt(&isNumber);
        if (!isNumber)
            return NotAScore(score.result);
        counter = Roster::Field(Roster::kTotalColumn);
        taken = qint64(points);
        result = qint64(points);
        // An earlier mark that is no number, such as an empty text, becomes 0.
        previous = qint64(score.previousToday.toInt());
    } else if (kGradeLetters.contains(score.result)) {
        counter = kGradeLetters[kGradeLetters.indexOf(score.result)];
    } else {
        return NotAScore(score.result);
    }
    // 今日 goes back only for a score of this start while it still shows it: the start-up
    // reset has cleared the marks of earlier starts (a 0 it leaves is no 0 given), and a later
    // score has replaced it.
    const QString today = Roster::Field(Roster::kTodayColumn);
    // With 总分 20, 今日 8 and an earlier mark of 5, undoing an 8 of this start leaves 12 and 5. Had
    // 今日 moved on to 3, it would stay 3 and only 总分 would drop. A counter smaller than the score
    // stops at 0.
    const int changed = m_connection
                            .Prepared(QStringLiteral("update %1 set %2 = max(%2 - ?1, 0), "
                                                     "%3 = case when ?6 and %3 = ?2 then ?3 "
                                                     "else %3 end where %4 = ?4 and %5 = ?5")
                                          .arg(RosterStore::TableOf(score.mode), counter, today,
                                               Roster::Field(Roster::kSequenceColumn),
                                               Roster::Field(Roster::kNameColumn)))
                            .Bind(1, taken)
                            .Bind(2, result)
                            .Bind(3, previous)
                            .Bind(4, score.sequence)
                            .Bind(5, score.name)
                            .Bind(6, int(ofThisStart))
                            .Run();
    // No row matched number and name, so the history event must not be marked undone either.
    if (changed == 0)
        return StudentGone(score.sequence, score.name);
    DrawHistory(m_connection).MarkUndone(score.row);
    return std::nullopt;
}
