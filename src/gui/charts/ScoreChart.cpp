/*
 * Draws how often each score was given as one bar per possible score, with the count written above
 * it. Show clears the chart, picks the categories by the scoring mode, and then scales the y axis
 * to the highest count. Scores nobody got keep their place as empty bars.
 */
#include "charts/ScoreChart.h"

#include "charts/ChartStyle.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QValueAxis>

#include <algorithm>

ScoreChart::ScoreChart() {
    ChartStyle::Apply(*this);
    setTitle(tr("成绩分布"));
    legend()->hide();
}

void ScoreChart::Show(const ClassStats& stats) {
    ChartStyle::Clear(*this);
    auto* counts = new QBarSet(tr("次数"));
    counts->setColor(ChartStyle::Figure());
    counts->setBorderColor(ChartStyle::Figure());
    QStringList categories;
    int most = 0;
    // Category and count are appended together, since a bar finds its label by position alone.
    const auto add = [&](const QString& category, int count) {
        categories << category;
        *counts << count;
        most = std::max(most, count);
    };
    if (stats.mode == ScoringMode::Grade) {
        // Index 0 is A and index 3 is D.
        for (int grade = 0; grade < 4; ++grade)
            add(QString(QChar(u'A' + grade)), stats.gradeCounts[grade]);
    } else {
        for (int points = 0; points <= 10; ++points)
            add(QString::number(points), stats.pointCounts[points]);
    }
    auto* bars = new QBarSeries;
    bars->append(counts);
    bars->setBarWidth(0.8);
    addSeries(bars);
    counts->setLabelColor(Qt::black);
    counts->setLabelFont(ChartStyle::LabelFont());
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsVisible(true);

    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setTitleText(stats.mode == ScoringMode::Grade ? tr("等级") : tr("分数"));
    x->setLabelsFont(ChartStyle::LabelFont());
    x->setTitleFont(ChartStyle::LabelFont());
    addAxis(x, Qt::AlignBottom);
    auto* y = new QValueAxis;
    // Whole numbers only, with room above the highest bar for its label.
    const int step = std::max(1, (most + 7) / 8);
    // The step is an eighth of the highest count, rounded up, and the top is a multiple of it more
    // than one step above the highest bar. With most = 20 the step is 27 / 8 = 3 and the top (6 +
    // 2) * 3 = 24; with no scores they are 1 and 2.
    y->setRange(0, (most / step + 2) * step);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(step);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTitleText(tr("次数"));
    y->setLabelsFont(ChartStyle::LabelFont());
    y->setTitleFont(ChartStyle::LabelFont());
    addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
}
