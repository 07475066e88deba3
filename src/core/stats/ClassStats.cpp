/*
 * Measures how evenly the draws fell on the students who were present.
 */
#include "stats/ClassStats.h"

#include <algorithm>

// Without the first test, a period with no draws would count everyone absent, as 0 < 0 is false.
bool ClassStats::WasPresent(const StudentTally& student) const {
    return rollCallDays == 0 || student.absentDays < rollCallDays;
}

CallSpread ClassStats::Spread() const {
    CallSpread spread;
    for (const StudentTally& student : students) {
        if (!WasPresent(student))
            continue;
        // The first present student sets both bounds; starting least from 0 would keep it there.
        // Calls of 3 and 5 give 3 and 5.
        spread.most = spread.present == 0 ? student.calls : std::max(spread.most, student.calls);
        spread.least = spread.present == 0 ? student.calls : std::min(spread.least, student.calls);
        spread.neverCalled += student.calls == 0 ? 1 : 0;
        ++spread.present;
    }
    return spread;
}
