/*
 * Creates each chart together with the view that displays it and forwards the statistics to it. A
 * view method must run before the Show methods of its chart, which use the stored pointer
 * unchecked. Asking for the same view again makes a new chart, and later figures go to that one
 * only.
 */
#include "charts/StatsChartViews.h"

#include "charts/CallChart.h"
#include "charts/ScoreChart.h"
#include "charts/TimelineChart.h"

#include <QChartView>

namespace {

QChartView* ViewOf(QChart* chart, QWidget* parent) {
    // The view takes ownership of the chart, so the stored chart pointer is good only as long as
    // the view lives.
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(420, 320);
    // The keyboard reaches the charts through their tabs.
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

}  // namespace

QWidget* StatsChartViews::CallView(QWidget* parent) {
    m_calls = new CallChart;
    return ViewOf(m_calls, parent);
}

QWidget* StatsChartViews::ScoreView(QWidget* parent) {
    m_scores = new ScoreChart;
    return ViewOf(m_scores, parent);
}

QWidget* StatsChartViews::TimelineView(QWidget* parent) {
    m_timeline = new TimelineChart;
    return ViewOf(m_timeline, parent);
}

void StatsChartViews::ShowCalls(const ClassStats& stats) {
    m_calls->Show(stats);
}

void StatsChartViews::ShowScores(const ClassStats& stats) {
    m_scores->Show(stats);
}

void StatsChartViews::ShowNoStudent() {
    m_timeline->ShowNone();
}

void StatsChartViews::ShowStudent(const QString& name, ScoringMode mode,
                                  const std::vector<ScoreMark>& marks) {
    m_timeline->Show(name, mode, marks);
}
