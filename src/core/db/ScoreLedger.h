#pragma once

#include "db/DrawHistory.h"
#include "db/RosterStore.h"

#include <QDateTime>

#include <functional>

// A drawn student as the draw recorded it.
struct DrawnStudent {
    int sequence = 1;  // 序号 in the table of the scoring mode
    QString name;
    qint64 historyRow = 0;  // the draw's row in the history; 0 when it has none
};

// Scores written together with their history, and taken back again. Each operation is one
// transaction: the roster and the history change together or not at all.
class ScoreLedger {
public:
    using Clock = std::function<QDateTime()>;

    explicit ScoreLedger(
        RosterStore& store, Clock clock = [] { return QDateTime::currentDateTime(); });

    RosterStatus RecordPoints(const DrawnStudent& student, int score);
    RosterStatus RecordGrade(const DrawnStudent& student, const QString& letter);

    // The score that Undo would take back; none when every score of mode has been.
    RosterResult<std::optional<HistoryEvent>> LastUndoable(ScoringMode mode);
    // Takes the score back: the counter loses it, 今日 gets its earlier value, and the history
    // row is marked undone. Fails, changing nothing, when the student is no longer in the
    // roster under that number and name.
    RosterStatus Undo(const HistoryEvent& score);

private:
    RosterStatus Record(ScoringMode mode, const DrawnStudent& student, const QString& result,
                        const std::function<RosterStatus()>& write);

    RosterStore& m_store;
    DrawHistory m_history;
    Clock m_clock;
};
