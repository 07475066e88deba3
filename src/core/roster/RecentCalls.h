#pragma once

#include "roster/RosterError.h"

#include <QDateTime>
#include <QString>

#include <map>

class SqliteConnection;

// How often the history has drawn each student lately, for the draw that favours the least
// called.
class RecentCalls {
public:
    explicit RecentCalls(SqliteConnection& connection) : m_connection(connection) {}

    // How often each student (by name, as the history keeps them through imports and edits) was
    // drawn since `since`, in any scoring mode. Students never drawn are missing from the map.
    RosterResult<std::map<QString, int>> Since(const QDateTime& since);

private:
    SqliteConnection& m_connection;
};
