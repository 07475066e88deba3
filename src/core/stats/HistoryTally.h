#pragma once

#include "config/Settings.h"
#include "stats/ClassStats.h"

#include <QHash>
#include <QString>

#include <vector>

// History rows of a period that agree in every column the statistics read, counted: what one
// grouped query gives back, small whatever the length of the history.
struct HistoryGroup {
    QString name;
    int sequence = 0;
    ScoringMode mode = ScoringMode::None;
    QString result;
    bool undone = false;
    int rows = 0;
    QString lastTime;
};

// A student of the roster: 序号 and 姓名 of the mode's table.
struct RosterEntry {
    int sequence = 0;
    QString name;
};

// Turns the grouped history of a period into the statistics of the class. A group belongs to
// the student of the same name, the one with its 序号 when two share the name; names the roster
// no longer holds are kept apart so that nothing is lost from sight.
class HistoryTally {
public:
    HistoryTally(ScoringMode mode, const std::vector<RosterEntry>& roster);

    void Add(const HistoryGroup& group);
    // Days the student (by 序号 of the roster) was marked absent in the period.
    void SetAbsentDays(int sequence, int days);
    void SetRollCallDays(int days) { m_stats.rollCallDays = days; }

    ClassStats Take();

private:
    StudentTally& StudentOf(const HistoryGroup& group);
    void Score(StudentTally& student, const HistoryGroup& group);

    ClassStats m_stats;
    QHash<QString, std::vector<int>> m_byName;  // indices into m_stats.students
    QHash<QString, StudentTally> m_gone;
};
