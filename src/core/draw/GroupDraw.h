#pragma once

#include "config/Settings.h"
#include "draw/RoundPicker.h"
#include "draw/StudentGroups.h"
#include "roster/RosterError.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>

class RosterStore;

// What 抽一组 drew.
struct GroupDrawOutcome {
    enum class Kind { Drawn, NoGrouping, NobodyPresent };
    Kind kind = Kind::Drawn;
    int group = 0;         // its number, from 1
    StudentGroup members;  // those present: absent members are neither shown nor called
    // The group names the panel rolls through, ending on the drawn group's.
    QStringList rollingNames;
    // In rounds: how many groups the round still has to draw, and whether this one opened it.
    std::optional<int> leftInRound;
    bool newRound = false;
};

// Draws one of the class's kept groups: any of them, or in rounds (每轮不重复) each once before
// any is drawn again. A member marked absent on the day is left out of the group, and a group
// with nobody present is not drawn. Recording puts every member's call into the history.
class GroupDraw {
public:
    static constexpr int kRolledNames = 30;

    GroupDraw(RosterStore& store, RoundPicker::RandomIndex random);

    // Chooses a group among those with a member present on day (absent marks are by 序号 of the
    // scoring mode's table), reading the roster only.
    RosterResult<GroupDrawOutcome> Choose(ScoringMode scoring, DrawMode mode, const QDate& day);
    // Marks the group drawn in the round (in rounds) and each member called in the history, in
    // one transaction.
    RosterStatus Record(const GroupDrawOutcome& outcome, DrawMode mode, ScoringMode scoring,
                        const QDateTime& now);

private:
    RosterStore& m_store;
    RoundPicker::RandomIndex m_random;
};
