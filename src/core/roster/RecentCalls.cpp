/*
 * Counts history rows per name from a given moment on, in one grouped query. Students who share a
 * name share a count, and undone scores count as well, since the query filters on time alone.
 */
#include "roster/RecentCalls.h"

#include "roster/DrawHistory.h"
#include "roster/RosterOperations.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteStatement.h"

RosterResult<std::map<QString, int>> RecentCalls::Since(const QDateTime& since) {
    return RosterOperations::Reading(m_connection, [&] {
        std::map<QString, int> calls;
        // 时间 sorts as text, YYYY-MM-DD HH:MM:SS, and its index finds the rows.
        SqliteStatement& select = m_connection.Prepared(
            QStringLiteral("select 姓名, count(*) from _history where 时间 >= ?1 group by 姓名"));
        select.Reset();
        select.Bind(1, DrawHistory::TimeText(since));
        while (select.Step())
            calls[select.Text(0)] = int(select.Integer(1));
        return calls;
    });
}
