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
    // The first student drawn; with several, students holds all of them, this one first.
    DrawnStudent student;
    std::vector<DrawnStudent> students;
    // 少点优先: each drawn student's calls in the last 30 days, this draw included.
    std::vector<int> recentCalls;
    // The names the panel rolls through, ending on the drawn student.
    QStringList rollingNames;
    // In rounds: how many present students the round still has to call.
    std::optional<int> leftInRound;
    // In rounds: every present student had been called, and the round starts anew with
    // students[firstOfNewRound].
    bool newRound = false;
    size_t firstOfNewRound = 0;
};

// Draws students for a roll call: among those present, by the draw mode, and records the draw
// in the history (and, in rounds, in the round) in one transaction. Choosing only reads the
// roster, so that the panel can be on screen before the recording waits for the disk.
class RollCallDraw {
public:
    static constexpr int kRolledNames = 30;
    // 少点优先 counts the calls of this many days, today's included.
    static constexpr int kRecentDays = 30;

    explicit RollCallDraw(RosterStore& store, RoundPicker::RandomIndex random);

    // The chance source for a draw: the roll call's own (a seed a second) for one student
    // drawn at random or in rounds, as it always was; one that gives many numbers a second for
    // several students or weighted draws.
    static RoundPicker::RandomIndex SourceFor(DrawMode mode, int count);

    // Chooses, then records.
    RosterResult<DrawOutcome> Draw(ScoringMode scoring, DrawMode mode, const QDateTime& now,
                                   int count = 1);
    // Chooses count different students (fewer when fewer are present), reading the roster
    // only; nothing is written.
    RosterResult<DrawOutcome> Choose(ScoringMode scoring, DrawMode mode, const QDateTime& now,
                                     int count = 1);
    // Records what Choose drew with the same arguments, and gives outcome.students (and
    // outcome.student) their history rows. On a failure nothing is written.
    RosterStatus Record(DrawOutcome& outcome, ScoringMode scoring, DrawMode mode,
                        const QDateTime& now);

private:
    // The draw as it always was: a number from 1 to the roster size, and names by number.
    RosterResult<DrawOutcome> ChooseFromWholeRoster(ScoringMode scoring);
    // Among the students present today, in rounds or not.
    RosterResult<DrawOutcome> ChooseFromPresent(ScoringMode scoring, DrawMode mode,
                                                const QDateTime& now, int count);
    // The places (into present) of count students drawn by weights of the last days' calls;
    // their calls, this draw included, go into outcome.recentCalls.
    RosterResult<std::vector<size_t>> PickLeastCalled(const QStringList& names, int count,
                                                      const QDateTime& now, DrawOutcome& outcome);

    RosterStore& m_store;
    RoundPicker::RandomIndex m_random;
};
