#pragma once

#include "stats/ClassStats.h"

#include <QChart>

// "成绩分布": how often each score was given in the period: 0 to 10 in the ten-point mode, A to D
// in the grade mode.
class ScoreChart : public QChart {
    Q_OBJECT

public:
    ScoreChart();

    void Show(const ClassStats& stats);
};
