/*
 * Counts the _history rows of each name from a given moment on; the database does the grouping and
 * the result is copied into a map.
 */
#include "db/RecentCalls.h"

#include "db/BoundSql.h"
#include "db/DbError.h"

// A row stamped exactly at since counts; a name without rows has no entry.
RosterResult<std::map<QString, int>> RecentCalls::Since(const QDateTime& since) {
    std::map<QString, int> calls;
    try {
        // 时间 sorts as text, YYYY-MM-DD HH:MM:SS, and its index finds the rows.
        for (const BoundSql::Row& row :
             BoundSql::Rows(m_connection,
                            QStringLiteral("select 姓名, count(*) from _history where 时间 >= ?1 "
                                           "group by 姓名"),
                            {since.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}))
            calls[DbValues::ToString(row[0])] = int(BoundSql::Integer(row[1]));
    } catch (const DbError& error) {
        return RosterError{error.Description(), QString()};
    }
    return calls;
}
