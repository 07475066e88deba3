#pragma once

#include "config/Settings.h"
#include "roster/RosterRecords.h"

#include <QDate>
#include <QString>

#include <vector>

class SqliteConnection;

// Who is absent on a day. Marks name students by 序号 in the current scoring mode's table; a draw
// asks only about its own day, so yesterday's marks have lapsed for it, yet every day's stay for
// the statistics (until the roster is replaced or renumbered). Every operation raises
// SqliteError.
class AbsentMarks {
public:
    explicit AbsentMarks(SqliteConnection& connection) : m_connection(connection) {}

    // Every student of the mode's table in number order, each marked absent or not on day.
    std::vector<Attendance> Roll(ScoringMode mode, const QDate& day);
    // Whether anyone at all is marked absent on day.
    bool AnyAbsent(const QDate& day);
    // Makes exactly these students absent on day, in the caller's transaction. The marks of
    // other days stay as they are.
    void SetAbsent(const QDate& day, const std::vector<int>& sequences);

    // YYYY-MM-DD, as 日期 holds it.
    static QString DayText(const QDate& day);

private:
    SqliteConnection& m_connection;
};
