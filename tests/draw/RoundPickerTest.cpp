/*
 * Checks how a student is drawn, with the chance source replaced by a function whose answers are
 * known. A picker is given the present students, and for rounds also the set already called; it
 * asks the source for a number among the candidates and returns an index into the present list.
 * The caller owns the called set and must add each pick to it, as the round test does, since that
 * set alone carries a round from one call to the next.
 */
#include "draw/RoundPicker.h"

#include <gtest/gtest.h>

namespace {

struct PickCase {
    // Also becomes the test's name, so it must be unique and made of letters and digits.
    const char* what;
    std::vector<int> present;
    std::set<int> called;
    int chance;      // what the chance source answers
    int askedCount;  // how many students it must be asked to choose among
    size_t index;    // into present
    bool newRound;
    int leftInRound;
};

// GoogleTest finds this overload by the argument's type and prints the label instead of raw bytes.
void PrintTo(const PickCase& c, std::ostream* out) {
    *out << c.what;
}

class PickUncalledTest : public testing::TestWithParam<PickCase> {};

TEST_P(PickUncalledTest, PicksAmongThoseNotYetCalled) {
    const PickCase& c = GetParam();
    int asked = 0;
    // Records the count it is asked about, which shows how many candidates were left after
    // skipping.
    const RoundPicker::Pick pick = RoundPicker::PickUncalled(c.present, c.called, [&](int count) {
        asked = count;
        return c.chance;
    });
    EXPECT_EQ(asked, c.askedCount);
    EXPECT_EQ(pick.index, c.index);
    EXPECT_EQ(pick.newRound, c.newRound);
    EXPECT_EQ(pick.leftInRound, c.leftInRound);
}

// Answers count from one. With {1, 2, 3, 4} present and {1, 3} called, 2 and 4 remain; answer 2
// means student 4, at index 3, and leaves one. Answers out of range wrap: 5 among three is the
// second, 0 the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickUncalledTest,
    testing::Values(
        PickCase{"FreshRoundChoosesAmongAll", {1, 2, 3, 4}, {}, 3, 4, 2, false, 3},
        PickCase{"CalledStudentsAreSkipped", {1, 2, 3, 4}, {1, 3}, 2, 2, 3, false, 1},
        PickCase{"TheLastOneOfTheRound", {1, 2, 3, 4}, {1, 2, 4}, 1, 1, 2, false, 0},
        PickCase{"EveryoneCalledStartsANewRound", {1, 2, 3, 4}, {1, 2, 3, 4}, 4, 4, 3, true, 3},
        PickCase{"CallsOfAbsentStudentsDoNotCount", {2, 4}, {1, 3, 4}, 1, 1, 0, false, 0},
        PickCase{"OnlyAbsentCalledLeftMeansNewRound", {2}, {2, 5}, 1, 1, 0, true, 0},
        PickCase{"ANumberPastTheEndWrapsRound", {5, 6, 7}, {}, 5, 3, 1, false, 2},
        PickCase{"ZeroWrapsToTheLast", {5, 6, 7}, {}, 0, 3, 2, false, 2}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.what); });

TEST(RoundPicker, EightCallsCallEveryoneOnceAndTheNinthBeginsRoundTwo) {
    const std::vector<int> present = {1, 2, 3, 4, 5, 6, 7, 8};
    std::set<int> called;
    unsigned seed = 7;
    // A fixed, uneven sequence of answers, so that the picks are not simply in order.
    const RoundPicker::RandomIndex chance = [&](int count) {
        // Unsigned arithmetic may wrap without harm, and the added 1 keeps the answer within 1 to
        // count.
        seed = seed * 31 + 11;
        return int(seed % unsigned(count)) + 1;
    };
    for (int call = 1; call <= 8; ++call) {
        const RoundPicker::Pick pick = RoundPicker::PickUncalled(present, called, chance);
        EXPECT_FALSE(pick.newRound) << call;
        EXPECT_EQ(pick.leftInRound, 8 - call);
        // The insert does two jobs: it fails on a repeated student and it records the pick for the
        // next call.
        EXPECT_TRUE(called.insert(present[pick.index]).second) << "called twice: " << call;
    }
    // All eight are in the set now, so everyone is a candidate again and seven remain after this
    // pick.
    const RoundPicker::Pick ninth = RoundPicker::PickUncalled(present, called, chance);
    EXPECT_TRUE(ninth.newRound);
    EXPECT_EQ(ninth.leftInRound, 7);
}

TEST(RoundPicker, PickAnyUsesTheWholePresentList) {
    int asked = 0;
    const RoundPicker::Pick pick = RoundPicker::PickAny({3, 9, 12}, [&](int count) {
        asked = count;
        return 3;
    });
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(pick.index, 2u);
    EXPECT_FALSE(pick.newRound);
}

TEST(RoundPicker, RollingNamesRunRoundTheListAndEndOnTheChosen) {
    const QStringList names = {"甲", "乙", "丙"};
    // The sequence is fixed from its end: it stops on the chosen index and reaches back the given
    // number of names, wrapping. Five names ending on index 1 of three therefore begin at index 0.
    EXPECT_EQ(RoundPicker::RollingNames(names, 1, 5), (QStringList{"甲", "乙", "丙", "甲", "乙"}));
    EXPECT_EQ(RoundPicker::RollingNames(names, 0, 2), (QStringList{"丙", "甲"}));
    EXPECT_EQ(RoundPicker::RollingNames({"独"}, 0, 3), (QStringList{"独", "独", "独"}));
}

}  // namespace
