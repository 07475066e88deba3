/*
 * Converts the chance source's number, counted from 1, into an index into the present students,
 * counted from 0. PickUncalled first narrows the choice to those not yet called, and RollingNames
 * takes such an index to end on the same student. Nothing is kept between calls.
 */
#include "draw/RoundPicker.h"

namespace RoundPicker {
namespace {

// The chance source's number as a place in 0..count-1; a number out of range wraps round
// rather than reaching past the end.
size_t PlaceOf(int number, size_t count) {
    // The remainder of a negative number is negative, so n is added before the second one: with
    // count 5, number 0 gives -1 and then 4, and number 6 gives 0. A count of 0 would divide by
    // zero.
    const auto n = qint64(count);
    return size_t((((qint64(number) - 1) % n) + n) % n);
}

}  // namespace

Pick PickAny(const std::vector<int>& present, const RandomIndex& random) {
    return {PlaceOf(random(int(present.size())), present.size()), false, 0};
}

Pick PickUncalled(const std::vector<int>& present, const std::set<int>& called,
                  const RandomIndex& random) {
    // Holds places in present, not sequence numbers, so the pick can be returned as an index.
    std::vector<size_t> uncalled;
    for (size_t i = 0; i < present.size(); ++i) {
        if (!called.contains(present[i]))
            uncalled.push_back(i);
    }
    Pick pick;
    if (uncalled.empty()) {
        pick.newRound = true;
        for (size_t i = 0; i < present.size(); ++i)
            uncalled.push_back(i);
    }
    pick.index = uncalled[PlaceOf(random(int(uncalled.size())), uncalled.size())];
    pick.leftInRound = int(uncalled.size()) - 1;
    return pick;
}

QStringList RollingNames(const QStringList& names, qsizetype chosen, int count) {
    QStringList rolled;
    const qsizetype size = names.size();
    // With 3 names, chosen 0 and count 4, the places are 0, 1, 2, 0. names must not be empty, as
    // its size is the divisor.
    for (int step = count - 1; step >= 0; --step)
        rolled << names[(((chosen - step) % size) + size) % size];
    return rolled;
}

}  // namespace RoundPicker
