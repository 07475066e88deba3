#pragma once

#include "config/Settings.h"
#include "db/DbValue.h"
#include "db/RosterStore.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class DbConnection;

// One row of the history: a draw, with its score once the student was scored.
struct HistoryEvent {
    qint64 row = 0;  // the row's rowid: newer rows have larger ones
    QString time;    // YYYY-MM-DD HH:MM:SS
    ScoringMode mode = ScoringMode::None;
    int sequence = 0;
    QString name;
    QString result;  // 0–10, A–D, or empty for a draw without a score
    QString previousToday;
    bool undone = false;
};

enum class HistoryPeriod { Today, All };

// The record of every draw and score in _history. The writers raise DbError so that they can
// share the transaction of the draw or the score they record; the readers return errors.
class DrawHistory {
public:
    explicit DrawHistory(DbConnection& connection) : m_connection(connection) {}

    // A draw without a score; returns its row.
    qint64 AddDraw(const QDateTime& at, ScoringMode mode, int sequence, const QString& name);
    // The score of the draw in drawRow. A draw that has no row (or already holds a score) gets
    // a row of its own for the score.
    void AddScore(qint64 drawRow, const HistoryEvent& score);
    void MarkUndone(qint64 row);

    // Up to limit events of the period, newest first, all older than the row before (0: from
    // the newest). The next page starts before the last row of this one.
    RosterResult<std::vector<HistoryEvent>> Page(HistoryPeriod period, const QDate& today,
                                                 qint64 before, int limit);
    // The newest score of mode not taken back yet.
    RosterResult<std::optional<HistoryEvent>> LastUndoable(ScoringMode mode);

    // YYYY-MM-DD HH:MM:SS, as 时间 holds it.
    static QString TimeText(const QDateTime& at);

private:
    std::vector<HistoryEvent> Select(const QString& condition, const std::vector<DbValue>& values,
                                     int limit);

    DbConnection& m_connection;
};
