#pragma once

#include "config/Settings.h"
#include "draw/RoundPicker.h"
#include "roster/RosterStore.h"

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
    // In rounds: every present student had been called, and the round starts anew with this one.
    bool newRound = false;
};

// Draws a student for a roll call: among those present, by the draw mode, and records the draw
// in the history (and, in rounds, in the round) in one transaction. Choosing only reads the
// roster, so that the panel can be on screen before the recording waits for the disk.
class RollCallDraw {
public:
    static constexpr int kRolledNames = 30;

    explicit RollCallDraw(RosterStore& store, RoundPicker::RandomIndex random);

    // Chooses, then records.
    RosterResult<DrawOutcome> Draw(ScoringMode scoring, DrawMode mode, const QDateTime& now);
    // Chooses a student, reading the roster only; nothing is written.
    RosterResult<DrawOutcome> Choose(ScoringMode scoring, DrawMode mode, const QDateTime& now);
    // Records what Choose drew with the same arguments, and gives outcome.student its history
    // row. On a failure nothing is written.
    RosterStatus Record(DrawOutcome& outcome, ScoringMode scoring, DrawMode mode,
                        const QDateTime& now);

private:
    // The draw as it always was: a number from 1 to the roster size, and names by number.
    RosterResult<DrawOutcome> ChooseFromWholeRoster(ScoringMode scoring);
    // Among the students present today, in rounds or not.
    RosterResult<DrawOutcome> ChooseFromPresent(ScoringMode scoring, DrawMode mode,
                                                const QDateTime& now);

    RosterStore& m_store;
    RoundPicker::RandomIndex m_random;
};
