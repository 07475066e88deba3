#pragma once

#include "config/Settings.h"
#include "roster/RosterRecords.h"

#include <QDate>
#include <QString>

#include <vector>

class SqliteConnection;

// Who is absent on a day. Marks name students by 序号 in the current scoring mode's table, and
// only the marks of the day asked about count: yesterday's have lapsed by themselves. Every
// operation raises SqliteError.
class AbsentMarks {
public:
    explicit AbsentMarks(SqliteConnection& connection) : m_connection(connection) {}

    // Every student of the mode's table in number order, each marked absent or not on day.
    std::vector<Attendance> Roll(ScoringMode mode, const QDate& day);
    // Whether anyone at all is marked absent on day.
    bool AnyAbsent(const QDate& day);
    // Makes exactly these students absent on day, in the caller's transaction. Marks of earlier
    // days are dropped with it, as nothing reads them again.
    void SetAbsent(const QDate& day, const std::vector<int>& sequences);

    // YYYY-MM-DD, as 日期 holds it.
    static QString DayText(const QDate& day);

private:
    SqliteConnection& m_connection;
};
