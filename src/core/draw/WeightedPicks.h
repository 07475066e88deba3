#pragma once

#include "draw/RoundPicker.h"

#include <set>
#include <vector>

// Draws that weigh the students present, and draws of several different students at once,
// apart from any storage.
namespace WeightedPicks {

// 少点优先: each student's weight is 1 + (most calls − their calls), so the most called still
// has a chance and each call fewer adds one. calls holds each present student's calls.
std::vector<int> LeastCalledWeights(const std::vector<int>& calls);

// An index into weights, each index as likely as its weight. weights holds at least one
// positive weight; negative weights count as none.
size_t PickWeighted(const std::vector<int>& weights, const RoundPicker::RandomIndex& random);

struct SeveralPick {
    std::vector<size_t> indices;  // into the present students, all different, in drawn order
    // In rounds: the round ran out, and from firstOfNewRound on the picks open a new one.
    bool newRound = false;
    size_t firstOfNewRound = 0;
    int leftInRound = 0;  // present students the round still has to call after these
};

// count different present students (at most all of them), each drawn by weights (empty: all
// alike). present holds at least one student.
SeveralPick PickSeveral(size_t present, const std::vector<int>& weights, int count,
                        const RoundPicker::RandomIndex& random);

// count different present students in rounds: those not yet called first; when the round runs
// out, a new one begins among the others present. Calls of students not present are ignored.
SeveralPick PickSeveralUncalled(const std::vector<int>& present, const std::set<int>& called,
                                int count, const RoundPicker::RandomIndex& random);

}  // namespace WeightedPicks
