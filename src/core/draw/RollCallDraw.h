#pragma once

#include "config/Settings.h"
#include "db/RosterStore.h"
#include "db/ScoreLedger.h"
#include "draw/RoundPicker.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// What a roll call drew.
struct DrawOutcome {
    enum class Kind { Drawn, EmptyRoster, NobodyPresent };
    Kind kind = Kind::Drawn;
    DrawnStudent student;
    // The names the panel rolls through, ending on the drawn student.
    QStringList rollingNames;
    // In rounds: how many present students the round still has to call.
    std::optional<int> leftInRound;
};

// Draws a student for a roll call: among those present, by the draw mode, and records the draw
// in the history (and, in rounds, in the round) in one transaction.
class RollCallDraw {
public:
    static constexpr int kRolledNames = 30;

    explicit RollCallDraw(RosterStore& store, RoundPicker::RandomIndex random);

    RosterResult<DrawOutcome> Draw(ScoringMode scoring, DrawMode mode, const QDateTime& now);

private:
    // The draw as it always was: a number from 1 to the roster size, and names by number.
    RosterResult<DrawOutcome> DrawFromWholeRoster(ScoringMode scoring, const QDateTime& now);
    // Among the students present today, in rounds or not.
    RosterResult<DrawOutcome> DrawFromPresent(ScoringMode scoring, DrawMode mode,
                                              const QDateTime& now);

    RosterStore& m_store;
    RoundPicker::RandomIndex m_random;
};
