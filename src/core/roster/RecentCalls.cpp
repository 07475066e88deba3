#include "roster/RecentCalls.h"

#include "roster/RosterFailures.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"

RosterResult<std::map<QString, int>> RecentCalls::Since(const QDateTime& since) {
    if (!m_connection.IsOpen())
        return RosterFailures::Closed();
    std::map<QString, int> calls;
    try {
        // 时间 sorts as text, YYYY-MM-DD HH:MM:SS, and its index finds the rows.
        SqliteStatement& select = m_connection.Prepared(
            QStringLiteral("select 姓名, count(*) from _history where 时间 >= ?1 group by 姓名"));
        select.Reset();
        select.Bind(1, since.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        while (select.Step())
            calls[select.Text(0)] = int(select.Integer(1));
    } catch (const SqliteError& error) {
        return RosterFailures::Engine(error);
    }
    return calls;
}
