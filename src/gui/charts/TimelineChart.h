#pragma once

#include "config/Settings.h"
#include "stats/StatsReader.h"

#include <QChart>

#include <vector>

// A student's scores over the period: points of 0 to 10 in time, or the grades as a step line
// that holds each grade until the next.
class TimelineChart : public QChart {
    Q_OBJECT

public:
    TimelineChart();

    // No student chosen yet.
    void ShowNone();
    void Show(const QString& name, ScoringMode mode, const std::vector<ScoreMark>& marks);
};
