#pragma once

#include "config/Settings.h"
#include "stats/ClassStats.h"
#include "stats/StatsReader.h"

#include <QString>

#include <memory>
#include <vector>

class QWidget;

// The charts of the statistics window. Qt Charts draws them, and with OpenGL beside it would
// cost every start a megabyte and more: they live in a module (libkestova_charts.so) that is
// loaded when the window first opens.
class StatsCharts {
public:
    virtual ~StatsCharts() = default;

    // A chart's view, owned by parent from then on; each is asked for once.
    virtual QWidget* CallView(QWidget* parent) = 0;
    virtual QWidget* ScoreView(QWidget* parent) = 0;
    virtual QWidget* TimelineView(QWidget* parent) = 0;

    virtual void ShowCalls(const ClassStats& stats) = 0;
    virtual void ShowScores(const ClassStats& stats) = 0;
    // The timeline with no student chosen.
    virtual void ShowNoStudent() = 0;
    virtual void ShowStudent(const QString& name, ScoringMode mode,
                             const std::vector<ScoreMark>& marks) = 0;

    // The module's charts; nullptr, with error set to the loader's words, when the module is
    // missing or broken.
    static std::unique_ptr<StatsCharts> Load(QString* error);
};
