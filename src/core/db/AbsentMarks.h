#pragma once

#include "config/Settings.h"
#include "db/RosterStore.h"

#include <QDate>
#include <QString>

#include <vector>

class DbConnection;

// A student of the roster with the day's mark.
struct Attendance {
    int sequence = 0;  // 序号 in the table of the scoring mode
    QString name;
    bool absent = false;
};

// Who is absent on a day. Marks name students by 序号 in the current scoring mode's table, and
// only the marks of the day asked about count: yesterday's have lapsed by themselves.
class AbsentMarks {
public:
    explicit AbsentMarks(DbConnection& connection) : m_connection(connection) {}

    // Every student of the mode's table in number order, each marked absent or not on day.
    RosterResult<std::vector<Attendance>> Roll(ScoringMode mode, const QDate& day);
    // Whether anyone at all is marked absent on day.
    RosterResult<bool> AnyAbsent(const QDate& day);
    // Makes exactly these students absent on day, in one transaction. Marks of earlier days are
    // dropped with it, as nothing reads them again.
    RosterStatus SetAbsent(const QDate& day, const std::vector<int>& sequences);

    // YYYY-MM-DD, as 日期 holds it.
    static QString DayText(const QDate& day);

private:
    DbConnection& m_connection;
};
