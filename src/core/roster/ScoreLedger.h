#pragma once

#include "roster/DrawHistory.h"
#include "roster/RosterError.h"
#include "roster/RosterRecords.h"
#include "sqlite/SqliteValue.h"

#include <QDateTime>
#include <QString>

class SqliteConnection;

// Scores written together with their history, and taken back again, inside the caller's
// transaction. A score is written only to the student drawn, found by number and name. Engine
// failures raise SqliteError; a refusal (StudentGone, CounterFull, NotAScore) is returned, and
// the caller rolls back.
class ScoreLedger {
public:
    explicit ScoreLedger(SqliteConnection& connection) : m_connection(connection) {}

    // Ten-point: 今日 = score, 总分 grows by score. given: the score as its history row holds it.
    RosterStatus RecordPoints(const DrawnStudent& student, int score, const QDateTime& at,
                              HistoryEvent& given);
    // Grades: 今日 = letter (A to D), its counter grows by 1.
    RosterStatus RecordGrade(const DrawnStudent& student, const QString& letter,
                             const QDateTime& at, HistoryEvent& given);
    // The counter loses the score; 今日 gets its earlier value only for a score of this start
    // (ofThisStart) while 今日 still shows it.
    RosterStatus Undo(const HistoryEvent& score, bool ofThisStart);

private:
    struct Change {
        ScoringMode mode;
        QString counter;
        int added;
        SqliteValue today;
        QString result;
    };
    RosterStatus Record(const DrawnStudent& student, const Change& change, const QDateTime& at,
                        HistoryEvent& given);

    SqliteConnection& m_connection;
};
