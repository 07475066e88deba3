#pragma once

#include <QStringList>

#include <functional>
#include <set>
#include <vector>

// The choices of a draw among the students present, apart from any storage: which one is
// picked, whether that begins a new round, and the names the panel rolls through.
namespace RoundPicker {

// A number from 1 to count (count > 0), by chance.
using RandomIndex = std::function<int(int count)>;

struct Pick {
    size_t index = 0;       // into the present students
    bool newRound = false;  // the calls of the old round are to be forgotten
    int leftInRound = 0;    // present students still to be called after this one
};

// Any present student. present holds at least one student.
Pick PickAny(const std::vector<int>& present, const RandomIndex& random);

// A present student not yet called in this round; when every present student has been called,
// a new round begins and anyone present may be picked. Calls of students who are not present
// (absent today, or gone from the roster) are ignored. present holds at least one student.
Pick PickUncalled(const std::vector<int>& present, const std::set<int>& called,
                  const RandomIndex& random);

// count names running through names in order and ending on names[chosen], the list taken as a
// ring so that a short class still gives every step of the roll.
QStringList RollingNames(const QStringList& names, qsizetype chosen, int count);

}  // namespace RoundPicker
