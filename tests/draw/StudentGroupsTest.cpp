#include "draw/StudentGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

RoundPicker::RandomIndex Seeded(std::mt19937& generator) {
    return
        [&generator](int count) { return std::uniform_int_distribution<int>(1, count)(generator); };
}

std::vector<GroupCandidate> Students(const std::vector<int>& scores) {
    std::vector<GroupCandidate> students;
    for (size_t i = 0; i < scores.size(); ++i)
        students.push_back({int(i) + 1, QStringLiteral("学生%1").arg(i + 1), scores[i]});
    return students;
}

int Sum(const StudentGroup& group) {
    int sum = 0;
    for (const GroupCandidate& member : group)
        sum += member.score;
    return sum;
}

struct SplitCase {
    const char* what;
    std::vector<int> scores;
    int count;
    size_t groups;  // how many groups come out
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.what;
}

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, EveryoneOnceSizesWithinOneAndBalancedSumsWithinTheLargestScore) {
    const SplitCase& c = GetParam();
    const int largest = c.scores.empty() ? 0 : *std::max_element(c.scores.begin(), c.scores.end());
    for (const auto method : {StudentGroups::Method::Random, StudentGroups::Method::Balanced}) {
        for (unsigned seed = 1; seed <= 50; ++seed) {
            std::mt19937 generator(seed);
            const std::vector<StudentGroup> groups =
                StudentGroups::Split(Students(c.scores), c.count, method, Seeded(generator));
            ASSERT_EQ(groups.size(), c.groups);
            std::multiset<int> seen;
            size_t smallest = SIZE_MAX, biggest = 0;
            int lowest = INT_MAX, highest = INT_MIN;
            for (const StudentGroup& group : groups) {
                for (const GroupCandidate& member : group)
                    seen.insert(member.sequence);
                smallest = std::min(smallest, group.size());
                biggest = std::max(biggest, group.size());
                lowest = std::min(lowest, Sum(group));
                highest = std::max(highest, Sum(group));
            }
            ASSERT_EQ(seen.size(), c.scores.size());
            ASSERT_EQ(std::set<int>(seen.begin(), seen.end()).size(), c.scores.size())
                << "a student is in two groups";
            if (!groups.empty()) {
                ASSERT_LE(biggest - smallest, 1u) << "seed " << seed;
            }
            if (method == StudentGroups::Method::Balanced && !groups.empty()) {
                ASSERT_LE(highest - lowest, largest) << "seed " << seed;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    testing::Values(SplitCase{"EvenSplit", {10, 9, 8, 7, 6, 5, 4, 3}, 4, 4},
                    SplitCase{"UnevenLastRound", {30, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 3},
                    SplitCase{"OneStarAmongZeros", {0, 0, 0, 100, 0, 0, 0}, 2, 2},
                    SplitCase{"AllEqual", {5, 5, 5, 5, 5, 5, 5, 5, 5}, 4, 4},
                    SplitCase{"SkewedScores", {100, 90, 50, 49, 20, 3, 2, 2, 1, 0, 0, 0, 0}, 5, 5},
                    SplitCase{"MoreGroupsThanStudents", {3, 2, 1}, 20, 3},
                    SplitCase{"CountBelowOneIsOneGroup", {3, 2, 1}, 0, 1},
                    SplitCase{"NoStudentsNoGroups", {}, 4, 0}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.what); });

TEST(StudentGroups, BalancedSplitsOfRandomClassesStayWithinTheLargestScore) {
    std::mt19937 generator(2027);
    for (int trial = 0; trial < 500; ++trial) {
        const int students = std::uniform_int_distribution<int>(2, 60)(generator);
        std::vector<int> scores;
        for (int i = 0; i < students; ++i)
            scores.push_back(std::uniform_int_distribution<int>(0, 200)(generator));
        const int count = std::uniform_int_distribution<int>(2, 20)(generator);
        const std::vector<StudentGroup> groups = StudentGroups::Split(
            Students(scores), count, StudentGroups::Method::Balanced, Seeded(generator));
        std::vector<int> sums;
        for (const StudentGroup& group : groups)
            sums.push_back(Sum(group));
        ASSERT_LE(*std::max_element(sums.begin(), sums.end()) -
                      *std::min_element(sums.begin(), sums.end()),
                  *std::max_element(scores.begin(), scores.end()))
            << "trial " << trial;
    }
}

TEST(StudentGroups, BalancedDealsBestFirstInASnake) {
    // 1,2,3 | 3,2,1 | 1,2,3: dealing in order instead would give sums of 15, 12 and 9.
    std::mt19937 generator(1);
    const std::vector<StudentGroup> groups =
        StudentGroups::Split(Students({1, 2, 3, 4, 5, 6, 7, 8, 9}), 3,
                             StudentGroups::Method::Balanced, Seeded(generator));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(Sum(groups[0]), 9 + 4 + 3);
    EXPECT_EQ(Sum(groups[1]), 8 + 5 + 2);
    EXPECT_EQ(Sum(groups[2]), 7 + 6 + 1);
}

TEST(StudentGroups, RandomSplitsDifferWithTheChance) {
    std::mt19937 generator(5);
    std::set<std::vector<int>> firstGroups;
    for (int trial = 0; trial < 20; ++trial) {
        const std::vector<StudentGroup> groups =
            StudentGroups::Split(Students({0, 0, 0, 0, 0, 0, 0, 0}), 2,
                                 StudentGroups::Method::Random, Seeded(generator));
        std::vector<int> members;
        for (const GroupCandidate& member : groups[0])
            members.push_back(member.sequence);
        std::sort(members.begin(), members.end());
        firstGroups.insert(members);
    }
    EXPECT_GT(firstGroups.size(), 5u);
}

struct CountCase {
    int students;
    StudentGroups::Sizing sizing;
    int groups;
};

TEST(StudentGroups, GroupCountByNumberOrBySize) {
    using By = StudentGroups::Sizing::By;
    const CountCase cases[] = {
        {40, {By::GroupCount, 6}, 6}, {40, {By::GroupSize, 4}, 10}, {41, {By::GroupSize, 4}, 11},
        {3, {By::GroupCount, 20}, 3}, {5, {By::GroupSize, 10}, 1},  {0, {By::GroupCount, 4}, 0},
        {7, {By::GroupSize, 0}, 7},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(StudentGroups::GroupCount(c.students, c.sizing), c.groups)
            << c.students << " students, value " << c.sizing.value;
}

TEST(StudentGroups, GradesWeighFourToOne) {
    EXPECT_EQ(StudentGroups::GradeScore(1, 0, 0, 0), 4);
    EXPECT_EQ(StudentGroups::GradeScore(2, 1, 3, 5), 8 + 3 + 6 + 5);
}

}  // namespace
