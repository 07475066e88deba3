#pragma once

#include "report/RankingWindow.h"

// "总成绩排名": every student's all-time standing, rolling like film credits.
class TotalRankingWindow : public RankingWindow {
    Q_OBJECT

public:
    explicit TotalRankingWindow(QWidget* parent = nullptr);

    // The title and one line per student of the scoring table of mode scoring (the ten-point
    // table in mode 1, the grade table otherwise), best first. Raises DbError.
    static QString BuildRankingText(int scoring);
};
