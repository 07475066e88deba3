#include "draw/StudentGroups.h"

#include <QCoreApplication>

#include <algorithm>

namespace StudentGroups {
namespace {

// Fisher–Yates with the roll call's chance source (a number from 1 to count).
void Shuffle(std::vector<GroupCandidate>& students, const RoundPicker::RandomIndex& random) {
    for (size_t left = students.size(); left > 1; --left) {
        const int drawn = random(int(left));
        const size_t chosen = size_t(std::clamp(drawn, 1, int(left)) - 1);
        std::swap(students[left - 1], students[chosen]);
    }
}

// Where the student dealt at place goes: in order for a random split, in a snake for a
// balanced one.
size_t GroupOfPlace(size_t place, size_t count, Method method) {
    const size_t round = place / count;
    const size_t within = place % count;
    if (method == Method::Balanced && round % 2 == 1)
        return count - 1 - within;
    return within;
}

}  // namespace

int GroupCount(int students, const Sizing& sizing) {
    if (students <= 0)
        return 0;
    int count = sizing.value;
    if (sizing.by == Sizing::By::GroupSize) {
        const int size = std::max(1, sizing.value);
        count = (students + size - 1) / size;
    }
    return std::clamp(count, 1, students);
}

int GradeScore(int countA, int countB, int countC, int countD) {
    return 4 * countA + 3 * countB + 2 * countC + countD;
}

std::vector<StudentGroup> Split(std::vector<GroupCandidate> students, int count, Method method,
                                const RoundPicker::RandomIndex& random) {
    if (students.empty())
        return {};
    const size_t groups = size_t(std::clamp(count, 1, int(students.size())));
    Shuffle(students, random);
    if (method == Method::Balanced) {
        // Stable, so that the shuffle decides among equal scores.
        std::stable_sort(
            students.begin(), students.end(),
            [](const GroupCandidate& a, const GroupCandidate& b) { return a.score > b.score; });
    }
    std::vector<StudentGroup> split(groups);
    for (size_t place = 0; place < students.size(); ++place)
        split[GroupOfPlace(place, groups, method)].push_back(students[place]);
    return split;
}

QString GroupName(int number) {
    return QCoreApplication::translate("StudentGroups", "第 %1 组").arg(number);
}

}  // namespace StudentGroups
