#pragma once

#include "config/Settings.h"
#include "roster/RosterError.h"
#include "stats/ClassStats.h"
#include "stats/StatsPeriod.h"

#include <QDate>
#include <QString>

#include <vector>

class SqliteConnection;

// One score of a student's timeline.
struct ScoreMark {
    QString time;  // YYYY-MM-DD HH:MM:SS
    QString result;
};

// The statistics' reads of the roster file: the history of a period in one grouped query, the
// roster and the absent marks beside it, a student's scores, and the start of the term, which
// each class keeps in its own roster.
class StatsReader {
public:
    explicit StatsReader(SqliteConnection& connection) : m_connection(connection) {}

    // The class in scoring mode (TenPoint or Grade) over range.
    RosterResult<ClassStats> Read(ScoringMode mode, const DayRange& range);
    // The scores of mode the student of this name was given in range and kept, oldest first.
    RosterResult<std::vector<ScoreMark>> Timeline(const QString& name, ScoringMode mode,
                                                  const DayRange& range);

    // The day the teacher set, else the first day with history, else today.
    RosterResult<QDate> TermStart(const QDate& today);
    RosterStatus SetTermStart(const QDate& day);

private:
    SqliteConnection& m_connection;
};
