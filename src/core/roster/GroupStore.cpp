/*
 * Stores a class's last grouping and the groups already drawn in the current round, in two tables
 * of the roster. Keep replaces the grouping and clears the round, Kept rebuilds the groups from
 * the rows, and RecordDraw adds to the round and to the draw history. Each public method runs its
 * work inside RosterOperations and first makes the tables where it needs them.
 */
#include "roster/GroupStore.h"

#include "roster/DrawHistory.h"
#include "roster/RosterOperations.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteStatement.h"

namespace {

constexpr char kCreateGroups[] =
    "create table if not exists _groups ( 组号 INTEGER, 序号 INTEGER, 姓名 VARCHAR(20),"
    " 时间 VARCHAR(19) )";
constexpr char kCreateGroupRound[] = "create table if not exists _group_round ( 组号 INTEGER )";

}  // namespace

// Readers call this as well, because preparing a select on a table that does not exist fails in
// SQLite.
void GroupStore::EnsureTables() {
    m_connection.Execute(QString::fromUtf8(kCreateGroups));
    m_connection.Execute(QString::fromUtf8(kCreateGroupRound));
}

RosterStatus GroupStore::Keep(const std::vector<StudentGroup>& groups, const QDateTime& at) {
    return RosterOperations::Writing(m_connection, [&]() -> RosterStatus {
        EnsureTables();
        // The round goes with the grouping: its numbers refer to the old groups and would mark
        // unrelated new ones as drawn.
        m_connection.Execute(QStringLiteral("delete from _groups; delete from _group_round"));
        const QString time = DrawHistory::TimeText(at);
        SqliteStatement& insert = m_connection.Prepared(
            QStringLiteral("insert into _groups (组号, 序号, 姓名, 时间) values (?1, ?2, ?3, ?4)"));
        for (size_t group = 0; group < groups.size(); ++group) {
            for (const GroupCandidate& member : groups[group]) {
                insert.Reset();
                // Group numbers are stored from 1, so index 0 becomes 1; Kept reads only numbers
                // above 0. Members go in one by one, and their rowids preserve the dealing order.
                insert.Bind(1, int(group) + 1)
                    .Bind(2, member.sequence)
                    .Bind(3, member.name)
                    .Bind(4, time);
                insert.Run();
            }
        }
        return std::nullopt;
    });
}

RosterResult<KeptGrouping> GroupStore::Kept() {
    return RosterOperations::Reading(m_connection, [&] {
        EnsureTables();
        KeptGrouping kept;
        SqliteStatement& select = m_connection.Prepared(
            QStringLiteral("select 组号, 序号, 姓名, 时间 from _groups where 组号 > 0 "
                           "order by 组号, rowid"));
        select.Reset();
        // Zero cannot occur among the selected rows, so the first row always opens a group and
        // back() has something to return. Rows numbered 1, 1, 3 give two groups, of two members
        // and one.
        int lastGroup = 0;
        while (select.Step()) {
            const int group = int(select.Integer(0));
            // Numbers are written from 1 without gaps; any other numbering is closed up.
            if (group != lastGroup) {
                kept.groups.emplace_back();
                lastGroup = group;
            }
            // The last value is not stored in the table and comes back as 0.
            kept.groups.back().push_back({int(select.Integer(1)), select.Text(2), 0});
            // Keep writes the same time on each row, so it does not matter which one is read last;
            // with no rows it stays empty.
            kept.time = select.Text(3);
        }
        return kept;
    });
}

RosterResult<std::set<int>> GroupStore::CalledInRound() {
    return RosterOperations::Reading(m_connection, [&] {
        EnsureTables();
        std::set<int> called;
        SqliteStatement& select =
            m_connection.Prepared(QStringLiteral("select 组号 from _group_round"));
        select.Reset();
        while (select.Step())
            called.insert(int(select.Integer(0)));
        return called;
    });
}

RosterStatus GroupStore::RecordDraw(int group, bool inRounds, bool newRound,
                                    const std::vector<DrawRecord>& members) {
    return RosterOperations::Writing(m_connection, [&]() -> RosterStatus {
        // Outside rounds the round table is left untouched, and newRound has no effect.
        if (inRounds) {
            EnsureTables();
            if (newRound)
                m_connection.Execute(QStringLiteral("delete from _group_round"));
            SqliteStatement& insert = m_connection.Prepared(
                QStringLiteral("insert into _group_round (组号) values (?1)"));
            insert.Reset();
            insert.Bind(1, group).Run();
        }
        // Uses the same connection, so the history rows are written within this operation and
        // share its outcome with the round's mark.
        DrawHistory history(m_connection);
        for (const DrawRecord& member : members)
            history.AddDraw(member.at, member.mode, member.sequence, member.name);
        return std::nullopt;
    });
}
