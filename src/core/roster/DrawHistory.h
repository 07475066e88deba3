#pragma once

#include "config/Settings.h"
#include "roster/RosterRecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class SqliteConnection;

// The record of every draw and score in _history. Every operation raises SqliteError, so that
// the writers share the transaction of the draw or the score they record.
class DrawHistory {
public:
    explicit DrawHistory(SqliteConnection& connection) : m_connection(connection) {}

    // A draw without a score; returns its row.
    qint64 AddDraw(const QDateTime& at, ScoringMode mode, int sequence, const QString& name);
    // The score of the draw in drawRow. A draw that has no row (or already holds a score) gets
    // a row of its own for the score. Returns the score as its row holds it: in the draw's row,
    // with the draw's time.
    HistoryEvent AddScore(qint64 drawRow, const HistoryEvent& score);
    void MarkUndone(qint64 row);

    // Up to limit events of the period, newest first, all older than the row before (0: from
    // the newest).
    std::vector<HistoryEvent> Page(HistoryPeriod period, const QDate& today, qint64 before,
                                   int limit);
    // The newest score of mode not taken back yet.
    std::optional<HistoryEvent> LastUndoable(ScoringMode mode);

    // YYYY-MM-DD HH:MM:SS, as 时间 holds it.
    static QString TimeText(const QDateTime& at);

private:
    std::vector<HistoryEvent> Select(const QString& condition, qint64 before,
                                     std::optional<qint64> extra, int limit);

    SqliteConnection& m_connection;
};
