#pragma once

#include "config/Settings.h"
#include "stats/StudentTally.h"

#include <array>
#include <vector>

// Calls among the students present in a period: the fairness of the draw at a glance.
struct CallSpread {
    int most = 0;
    int least = 0;
    int neverCalled = 0;
    int present = 0;
};

// The statistics of a class over a period in one scoring mode.
struct ClassStats {
    ScoringMode mode = ScoringMode::TenPoint;
    std::vector<StudentTally> students;  // the roster, in 序号 order
    std::vector<StudentTally> gone;      // names of the history no longer in the roster, by name
    std::array<int, 11> pointCounts{};   // how many scores of 0 … 10
    std::array<int, 4> gradeCounts{};    // how many of A … D
    int rollCallDays = 0;                // days of the period with at least one draw

    // A student was present unless marked absent on every day of the period that had draws.
    bool WasPresent(const StudentTally& student) const;
    CallSpread Spread() const;
};
