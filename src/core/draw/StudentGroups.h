#pragma once

#include "draw/RoundPicker.h"

#include <QString>

#include <vector>

// A present student as the grouping sees them.
struct GroupCandidate {
    int sequence = 0;  // 序号 in the scoring mode's table
    QString name;
    int score = 0;  // the current scoring mode's total, never negative (see BalanceScore)
};

// One group: its members in the order they were dealt.
using StudentGroup = std::vector<GroupCandidate>;

// Splitting the students present into groups, apart from any storage.
namespace StudentGroups {

enum class Method { Random, Balanced };

// How many groups: a fixed number, or as many as groups of a given size need.
struct Sizing {
    enum class By { GroupCount, GroupSize };
    By by = By::GroupCount;
    int value = 2;
};

inline constexpr int kMinGroups = 2;
inline constexpr int kMaxGroups = 20;

// The number of groups sizing makes of students (at least 1, at most students).
int GroupCount(int students, const Sizing& sizing);

// The grade counts weighed as the balance needs them: A=4, B=3, C=2, D=1.
int GradeScore(int countA, int countB, int countC, int countD);

// Splits students into count groups whose sizes differ by at most one. Random shuffles them;
// Balanced deals them out best first in a snake (1…count, count…1, …), so that two groups' sums
// differ by no more than the largest single score. Students of equal score are shuffled among
// themselves. count is clamped to 1…students.size(); no students give no groups.
std::vector<StudentGroup> Split(std::vector<GroupCandidate> students, int count, Method method,
                                const RoundPicker::RandomIndex& random);

// "第 N 组", the name a group is shown and drawn by.
QString GroupName(int number);

}  // namespace StudentGroups
