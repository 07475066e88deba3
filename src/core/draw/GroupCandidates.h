#pragma once

#include "config/Settings.h"
#include "draw/StudentGroups.h"
#include "roster/RosterError.h"

#include <QDate>

#include <vector>

class RosterStore;

// The students a grouping takes: those present on day, in number order, each with the score the
// balance weighs in the scoring mode (ten points: 总分; grades, and no board, whose roster is the
// grade table: A=4, B=3, C=2, D=1).
namespace GroupCandidates {

RosterResult<std::vector<GroupCandidate>> Present(RosterStore& store, ScoringMode mode,
                                                  const QDate& day);

}  // namespace GroupCandidates
