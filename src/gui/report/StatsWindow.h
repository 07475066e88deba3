#pragma once

#include "config/Settings.h"
#include "report/StatsCharts.h"
#include "stats/ClassStats.h"
#include "stats/StatsPeriod.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QSplitter;
class QTabWidget;
class QTableView;
class RosterStore;
class StatsTableModel;

// "统计": who was called how often, how the scores are spread and how one student is doing,
// over a period, as a table and as charts.
class StatsWindow : public QDialog {
    Q_OBJECT

public:
    // Writes the table as shown; the window only asks for it.
    using Exporter = std::function<void(const ClassStats&)>;
    // Where to save a chart: a path chosen by the teacher for the suggested file name, or ""
    // when they decline.
    using ChartFileChooser = std::function<QString(const QString& suggestedName)>;

    // Opens on period, as seen on today.
    StatsWindow(std::unique_ptr<StatsCharts> charts, RosterStore& store, ScoringMode mode,
                QDate today, StatsPeriod period, Exporter exporter, ChartFileChooser chooser,
                QWidget* parent = nullptr);

    void SetPeriod(StatsPeriod period);
    StatsPeriod Period() const;
    StatsTableModel* Model() const { return m_model; }
    QTableView* View() const { return m_view; }
    QTabWidget* Charts() const { return m_charts; }
    QString FairnessText() const;

    // The fairness line of a period's spread.
    static QString FairnessLine(const CallSpread& spread);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeControls(StatsPeriod period);
    void Refresh();
    // Draws the chart of the tab unless it already shows the period.
    void ShowChart(int tab);
    void ShowTimeline();
    void OnTermStartEdited();
    void SaveChart();

    const std::unique_ptr<StatsCharts> m_chartViews;
    RosterStore& m_store;
    const ScoringMode m_mode;
    const QDate m_today;
    Exporter m_exporter;
    ChartFileChooser m_chooser;
    QComboBox* m_period;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QDateEdit* m_termStart;
    QLabel* m_fairness;
    StatsTableModel* m_model;
    QTableView* m_view;
    QTabWidget* m_charts;
    QSplitter* m_figures;
    static constexpr int kCallsTab = 0;
    static constexpr int kScoresTab = 1;
    static constexpr int kTimelineTab = 2;
    // Charts whose figures are older than the period's.
    std::array<bool, 3> m_stale{};
    DayRange m_range;
    int m_tableWidth = 0;
    bool m_sized = false;
};
