#include "draw/WeightedPicks.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace WeightedPicks {
namespace {

// Draws up to count indices out of pool by weights (missing weights count as one), taking each
// out of the pool once drawn.
void DrawFromPool(std::vector<size_t> pool, const std::vector<int>& weights, int count,
                  const RoundPicker::RandomIndex& random, std::vector<size_t>& drawn) {
    for (int n = 0; n < count && !pool.empty(); ++n) {
        std::vector<int> poolWeights;
        poolWeights.reserve(pool.size());
        for (const size_t index : pool)
            poolWeights.push_back(index < weights.size() ? weights[index] : 1);
        const size_t place = PickWeighted(poolWeights, random);
        drawn.push_back(pool[place]);
        pool.erase(pool.begin() + qsizetype(place));
    }
}

}  // namespace

std::vector<int> LeastCalledWeights(const std::vector<int>& calls) {
    const int most = calls.empty() ? 0 : *std::max_element(calls.begin(), calls.end());
    std::vector<int> weights;
    weights.reserve(calls.size());
    for (const int called : calls)
        weights.push_back(1 + (most - called));
    return weights;
}

size_t PickWeighted(const std::vector<int>& weights, const RoundPicker::RandomIndex& random) {
    qint64 total = 0;
    for (const int weight : weights)
        total += std::max(weight, 0);
    if (total <= 0)
        return 0;
    // The chance source answers 1…count in an int; a total past that is out of any class's reach.
    const int drawn = std::clamp(random(int(std::min<qint64>(total, INT_MAX))), 1, INT_MAX);
    qint64 reached = 0;
    for (size_t index = 0; index < weights.size(); ++index) {
        reached += std::max(weights[index], 0);
        if (drawn <= reached)
            return index;
    }
    return weights.size() - 1;
}

SeveralPick PickSeveral(size_t present, const std::vector<int>& weights, int count,
                        const RoundPicker::RandomIndex& random) {
    std::vector<size_t> pool(present);
    std::iota(pool.begin(), pool.end(), size_t(0));
    SeveralPick pick;
    DrawFromPool(std::move(pool), weights, count, random, pick.indices);
    return pick;
}

SeveralPick PickSeveralUncalled(const std::vector<int>& present, const std::set<int>& called,
                                int count, const RoundPicker::RandomIndex& random) {
    std::vector<size_t> uncalled;
    std::vector<size_t> calledPresent;
    for (size_t i = 0; i < present.size(); ++i)
        (called.contains(present[i]) ? calledPresent : uncalled).push_back(i);
    const int wanted = std::min(count, int(present.size()));
    SeveralPick pick;
    DrawFromPool(uncalled, {}, wanted, random, pick.indices);
    const int stillWanted = wanted - int(pick.indices.size());
    if (stillWanted > 0 || uncalled.empty()) {
        // The round is over: the new one begins with those this draw did not already take.
        pick.newRound = true;
        pick.firstOfNewRound = pick.indices.size();
        DrawFromPool(calledPresent, {}, stillWanted, random, pick.indices);
        pick.leftInRound = int(present.size()) - int(pick.indices.size() - pick.firstOfNewRound);
    } else {
        pick.leftInRound = int(uncalled.size()) - wanted;
    }
    return pick;
}

}  // namespace WeightedPicks
