#pragma once

#include "draw/StudentGroups.h"
#include "roster/RosterError.h"
#include "roster/RosterRecords.h"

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
    // 抽一组 drew group: each member's call goes into the history and, in rounds, the group is
    // marked drawn in the round (forgotten first when newRound says so), all in one transaction.
    // A group's call is the members' own: it leaves their round of single draws alone.
    RosterStatus RecordDraw(int group, bool inRounds, bool newRound,
                            const std::vector<DrawRecord>& members);

private:
    void EnsureTables();

    SqliteConnection& m_connection;
};
