/*
 * Draws a class's calls as bars sorted from most to fewest, a dashed line at the mean, and markers
 * at zero for students who were present but never called. The constructor sets the shared look
 * once; each Show clears what the last one drew and builds fresh series and axes from the
 * statistics. The bars and the markers place a student by the same index in the sorted order, so
 * both must be filled in the same loop.
 */
#include "charts/CallChart.h"

#include "charts/ChartStyle.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

CallChart::CallChart() {
    ChartStyle::Apply(*this);
    setTitle(tr("点名分布"));
}

void CallChart::Show(const ClassStats& stats) {
    ChartStyle::Clear(*this);
    std::vector<const StudentTally*> students;
    for (const StudentTally& student : stats.students)
        students.push_back(&student);
    // Stable, so students with equal calls keep their order in stats.students. Only pointers move;
    // the statistics stay untouched.
    std::stable_sort(
        students.begin(), students.end(),
        [](const StudentTally* a, const StudentTally* b) { return a->calls > b->calls; });

    auto* calls = new QBarSet(tr("被点名"));
    calls->setColor(ChartStyle::Figure());
    calls->setBorderColor(ChartStyle::Figure());
    auto* never = new QScatterSeries;
    never->setName(tr("未被点到"));
    never->setColor(ChartStyle::Attention());
    never->setBorderColor(ChartStyle::Attention());
    never->setMarkerSize(9);
    QStringList names;
    int most = 0;
    for (int i = 0; i < int(students.size()); ++i) {
        *calls << students[i]->calls;
        names << students[i]->name;
        most = std::max(most, students[i]->calls);
        // An absent student without calls still gets a name and an empty bar, but no marker.
        if (students[i]->calls == 0 && stats.WasPresent(*students[i]))
            never->append(i, 0);
    }
    auto* bars = new QBarSeries;
    bars->append(calls);
    bars->setBarWidth(0.7);
    addSeries(bars);

    const CallSpread spread = stats.Spread();
    double sum = 0;
    // Calls of absent students stay out of the sum, as the divisor counts present students only.
    for (const StudentTally& student : stats.students)
        sum += stats.WasPresent(student) ? student.calls : 0;
    const double mean = spread.present > 0 ? sum / spread.present : 0.0;
    auto* meanLine = new QLineSeries;
    meanLine->setName(tr("平均 %1 次").arg(mean, 0, 'f', 1));
    meanLine->setPen(QPen(ChartStyle::Mean(), 2, Qt::DashLine));
    // Bars are centred on whole indices, so the line runs half a category past both ends: 30
    // students give -0.5 to 29.5, none gives -0.5 to 0.5.
    meanLine->append(-0.5, mean);
    meanLine->append(std::max<double>(students.size(), 1) - 0.5, mean);
    addSeries(meanLine);
    addSeries(never);
    if (never->count() == 0)
        legend()->markers(never).front()->setVisible(false);

    auto* x = new QBarCategoryAxis;
    x->append(names);
    x->setLabelsFont(ChartStyle::LabelFont());
    // Many names fit beside each other only on their side, and whole.
    if (names.size() > 12)
        x->setLabelsAngle(-90);
    x->setTruncateLabels(false);
    addAxis(x, Qt::AlignBottom);
    auto* y = new QValueAxis;
    // A little below zero, so that the marks of the students never called sit above the axis.
    y->setRange(-0.25, std::max(most + 1, 2));
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    // Whole steps only: a highest count of 30 gives 31 / 8 = 3, while 5 gives 0, raised to 1.
    y->setTickInterval(std::max(1, (most + 1) / 8));
    y->setLabelsFont(ChartStyle::LabelFont());
    addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(bars), static_cast<QAbstractSeries*>(meanLine),
          static_cast<QAbstractSeries*>(never)}) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}
