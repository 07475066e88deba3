#pragma once

#include "stats/ClassStats.h"

#include <QChart>

// "点名分布": each student's calls in the period as a bar, most called first, with the mean of
// the students present as a line; students present but never called are marked on the axis.
class CallChart : public QChart {
    Q_OBJECT

public:
    CallChart();

    void Show(const ClassStats& stats);
};
