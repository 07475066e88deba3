#pragma once

#include "report/StatsCharts.h"

class CallChart;
class ScoreChart;
class TimelineChart;

// The statistics window's charts as Qt Charts views.
class StatsChartViews : public StatsCharts {
public:
    QWidget* CallView(QWidget* parent) override;
    QWidget* ScoreView(QWidget* parent) override;
    QWidget* TimelineView(QWidget* parent) override;

    void ShowCalls(const ClassStats& stats) override;
    void ShowScores(const ClassStats& stats) override;
    void ShowNoStudent() override;
    void ShowStudent(const QString& name, ScoringMode mode,
                     const std::vector<ScoreMark>& marks) override;

private:
    // Made with their views, which own them; a chart is shown only after its view was asked for.
    CallChart* m_calls = nullptr;
    ScoreChart* m_scores = nullptr;
    TimelineChart* m_timeline = nullptr;
};
