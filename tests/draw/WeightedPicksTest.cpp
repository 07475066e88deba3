#include "draw/WeightedPicks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

RoundPicker::RandomIndex Seeded(std::mt19937& generator) {
    return
        [&generator](int count) { return std::uniform_int_distribution<int>(1, count)(generator); };
}

double ChiSquare(const std::vector<int>& observed, const std::vector<double>& expected) {
    double sum = 0;
    for (size_t i = 0; i < observed.size(); ++i)
        sum += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    return sum;
}

TEST(WeightedPicks, LeastCalledWeightsAddOneForEachCallFewer) {
    EXPECT_EQ(WeightedPicks::LeastCalledWeights({0, 1, 3, 3, 5}),
              (std::vector<int>{6, 5, 3, 3, 1}));
    EXPECT_EQ(WeightedPicks::LeastCalledWeights({2, 2, 2}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(WeightedPicks::LeastCalledWeights({0}), (std::vector<int>{1}));
}

TEST(WeightedPicks, TenThousandDrawsFollowTheWeights) {
    const std::vector<int> weights = WeightedPicks::LeastCalledWeights({0, 1, 3, 3, 5});
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    constexpr int kDraws = 10000;
    std::mt19937 generator(29);
    std::vector<int> observed(weights.size());
    for (int draw = 0; draw < kDraws; ++draw)
        ++observed[WeightedPicks::PickWeighted(weights, Seeded(generator))];

    std::vector<double> byWeight, alike;
    for (const int weight : weights) {
        byWeight.push_back(double(kDraws) * weight / total);
        alike.push_back(double(kDraws) / double(weights.size()));
    }
    // 4 degrees of freedom: 18.47 is the 0.1% point, so a fair weighting fails one seed in 1000.
    EXPECT_LT(ChiSquare(observed, byWeight), 18.47);
    // And the draws are far from a draw that ignores the weights.
    EXPECT_GT(ChiSquare(observed, alike), 1000.0);
}

TEST(WeightedPicks, AZeroOrNegativeWeightIsNeverPicked) {
    std::mt19937 generator(3);
    for (int draw = 0; draw < 1000; ++draw)
        ASSERT_EQ(WeightedPicks::PickWeighted({0, -4, 7, 0}, Seeded(generator)), 2u);
}

TEST(WeightedPicks, SeveralAreDifferentAndAtMostAllPresent) {
    std::mt19937 generator(11);
    for (const int count : {1, 3, 5, 10}) {
        const WeightedPicks::SeveralPick pick =
            WeightedPicks::PickSeveral(5, {}, count, Seeded(generator));
        EXPECT_EQ(pick.indices.size(), size_t(std::min(count, 5)));
        EXPECT_EQ(std::set<size_t>(pick.indices.begin(), pick.indices.end()).size(),
                  pick.indices.size());
    }
}

struct RoundCase {
    const char* what;
    std::vector<int> present;
    std::set<int> called;
    int count;
    std::set<int> mustInclude;  // students (by number) the draw has to take
    bool newRound;
    size_t firstOfNewRound;
    int leftInRound;
};

void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << c.what;
}

class SeveralUncalledTest : public testing::TestWithParam<RoundCase> {};

TEST_P(SeveralUncalledTest, TakesTheUncalledFirstThenOpensANewRound) {
    const RoundCase& c = GetParam();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 generator(seed);
        const WeightedPicks::SeveralPick pick =
            WeightedPicks::PickSeveralUncalled(c.present, c.called, c.count, Seeded(generator));
        std::set<int> drawn;
        for (const size_t index : pick.indices)
            drawn.insert(c.present[index]);
        ASSERT_EQ(drawn.size(), pick.indices.size()) << "a student drawn twice";
        ASSERT_EQ(int(drawn.size()), std::min<int>(c.count, int(c.present.size())));
        for (const int student : c.mustInclude)
            ASSERT_TRUE(drawn.contains(student)) << student;
        EXPECT_EQ(pick.newRound, c.newRound);
        EXPECT_EQ(pick.firstOfNewRound, c.firstOfNewRound);
        EXPECT_EQ(pick.leftInRound, c.leftInRound);
        for (size_t i = 0; i < pick.firstOfNewRound; ++i)
            EXPECT_FALSE(c.called.contains(c.present[pick.indices[i]]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeveralUncalledTest,
    testing::Values(
        RoundCase{"FreshRound", {1, 2, 3, 4, 5, 6}, {}, 3, {}, false, 0, 3},
        RoundCase{"TheUncalledComeFirst", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}, 2, {5, 6}, false, 0, 0},
        RoundCase{"RoundRunsOutMidDraw", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, 3, {6}, true, 1, 4},
        RoundCase{"EveryoneCalled", {1, 2, 3}, {1, 2, 3}, 2, {}, true, 0, 1},
        RoundCase{"MoreThanPresent", {2, 4}, {9}, 5, {2, 4}, false, 0, 0}),
    [](const testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.what); });

}  // namespace
