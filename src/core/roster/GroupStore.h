#pragma once

#include "draw/StudentGroups.h"
#include "roster/RosterError.h"

#include <QDateTime>
#include <QString>

#include <set>
#include <vector>

class SqliteConnection;

// The last grouping of a class, as it was kept.
struct KeptGrouping {
    std::vector<StudentGroup> groups;  // group 1 first, members in the order they were dealt
    QString time;                      // YYYY-MM-DD HH:MM:SS; empty when the class has none
};

// The class's last grouping, kept in its roster beside the tables of the draw:
// _groups(组号, 序号, 姓名, 时间) one row a member, and _group_round(组号) the groups already
// drawn in the current round of 抽一组. Both tables are made when first needed, so a roster
// made by an older Kestova gains them without a change to the tables other programs read.
class GroupStore {
public:
    explicit GroupStore(SqliteConnection& connection) : m_connection(connection) {}

    // Replaces the kept grouping with groups, made at `at`, and starts a new round of groups:
    // one transaction.
    RosterStatus Keep(const std::vector<StudentGroup>& groups, const QDateTime& at);
    RosterResult<KeptGrouping> Kept();

    // The groups (by number) drawn in the current round.
    RosterResult<std::set<int>> CalledInRound();
    // Marks a group drawn in the round, after forgetting the round when newRound says so.
    RosterStatus MarkCalled(int group, bool newRound);

private:
    void EnsureTables();

    SqliteConnection& m_connection;
};
