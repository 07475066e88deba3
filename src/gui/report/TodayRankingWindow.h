#pragma once

#include "report/RankingWindow.h"

// "今日成绩排名": today's marks, rolling like film credits.
class TodayRankingWindow : public RankingWindow {
    Q_OBJECT

public:
    TodayRankingWindow(RosterStore& store, ScoringMode mode, QWidget* parent = nullptr);
    // The title and one line per student of the mode's table, best first; in the grade table
    // students without a grade today come last.
    static RosterResult<QString> BuildRankingText(RosterStore& store, ScoringMode mode);
};
