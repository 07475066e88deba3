#pragma once

#include "report/RankingWindow.h"

// "今日成绩排名": the scores given since the program started, rolling like film credits.
class TodayRankingWindow : public RankingWindow {
    Q_OBJECT

public:
    explicit TodayRankingWindow(QWidget* parent = nullptr);

    // The title and one line per student of the scoring table of mode scoring (the ten-point
    // table in mode 1, the grade table otherwise): in grade mode the students graded today
    // first, A to D, then the others. Raises DbError.
    static QString BuildRankingText(int scoring);
};
