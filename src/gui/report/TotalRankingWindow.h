#pragma once

#include "report/RankingWindow.h"

// "总成绩排名": every student's all-time standing, rolling like film credits.
class TotalRankingWindow : public RankingWindow {
    Q_OBJECT

public:
    TotalRankingWindow(RosterStore& store, ScoringMode mode, QWidget* parent = nullptr);
    // The title and one line per student of the mode's table (the ten-point table for
    // TenPoint, the grade table otherwise), best first.
    static RosterResult<QString> BuildRankingText(RosterStore& store, ScoringMode mode);
};
