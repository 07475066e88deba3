/*
 * Plots one student's scores against time, with milliseconds since the epoch as x. Show turns each
 * mark into a height according to the scoring mode, skips results that mode cannot read, and joins
 * grades with a step line. ShowNone leaves just a hint as the title, which is also the state after
 * construction. Both clear the chart first, so they can follow each other in any order.
 */
#include "charts/TimelineChart.h"

#include "charts/ChartStyle.h"

#include <QCategoryAxis>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <optional>

namespace {

// A grade as the height of its step: A highest.
std::optional<int> GradeHeight(const QString& result) {
    // Exactly one capital letter from A to D counts. A gives 4, B gives 3 and D gives 1; "AB" or
    // "a" gives nothing.
    if (result.size() != 1 || result[0] < u'A' || result[0] > u'D')
        return std::nullopt;
    return 4 - (result[0].unicode() - u'A');
}

qreal MsOf(const QString& time) {
    // The text names no time zone, so it is read as local time.
    return qreal(
        QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toMSecsSinceEpoch());
}

}  // namespace

TimelineChart::TimelineChart() {
    ChartStyle::Apply(*this);
    legend()->hide();
    ShowNone();
}

void TimelineChart::ShowNone() {
    ChartStyle::Clear(*this);
    setTitle(tr("选择表格中的一名学生，查看其成绩变化"));
}

void TimelineChart::Show(const QString& name, ScoringMode mode,
                         const std::vector<ScoreMark>& marks) {
    ChartStyle::Clear(*this);
    setTitle(marks.empty() ? tr("%1：这段时间没有成绩").arg(name) : tr("%1的成绩").arg(name));
    auto* points = new QScatterSeries;
    points->setColor(ChartStyle::Figure());
    points->setBorderColor(ChartStyle::Figure());
    points->setMarkerSize(9);
    auto* steps = new QLineSeries;
    steps->setPen(QPen(ChartStyle::Figure(), 2));
    std::optional<int> previous;
    qreal first = 0;
    qreal last = 0;
    for (const ScoreMark& mark : marks) {
        const qreal at = MsOf(mark.time);
        std::optional<int> height;
        if (mode == ScoringMode::Grade) {
            height = GradeHeight(mark.result);
        } else {
            bool isNumber = false;
            const int value = mark.result.toInt(&isNumber);
            if (isNumber)
                height = value;
        }
        // A result of the other mode, such as "B" among points, is left out and does not widen the
        // time range.
        if (!height)
            continue;
        // The range comes from the first and last marks drawn, not from a minimum and maximum, so
        // the marks must arrive in ascending time.
        if (points->count() == 0)
            first = at;
        last = at;
        points->append(at, *height);
        if (mode == ScoringMode::Grade) {
            // Carries the old grade up to this moment before the new one starts. Going from A to C
            // adds (at, 4) and then (at, 2): a level stretch and a vertical drop.
            if (previous)
                steps->append(at, *previous);
            steps->append(at, *height);
            previous = height;
        }
    }
    if (mode == ScoringMode::Grade)
        addSeries(steps);
    addSeries(points);

    auto* x = new QDateTimeAxis;
    // Room either side, so that no score is drawn on the frame, a single one included.
    const qreal margin = std::max(12.0 * 3600 * 1000, (last - first) * 0.04);
    // The margin is 4 % of the span but at least 12 hours, which is the larger up to 12.5 days. A
    // span of 30 days gets 1.2 days on each side.
    x->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first - margin)),
                QDateTime::fromMSecsSinceEpoch(qint64(last + margin)));
    // Without marks first and last are still 0, which would put the axis around 1970; the past
    // week is shown instead.
    if (marks.empty()) {
        const QDateTime now = QDateTime::currentDateTime();
        x->setRange(now.addDays(-7), now);
    }
    x->setFormat(QStringLiteral("MM-dd"));
    x->setTickCount(6);
    x->setLabelsFont(ChartStyle::LabelFont());
    addAxis(x, Qt::AlignBottom);
    if (mode == ScoringMode::Grade) {
        auto* y = new QCategoryAxis;
        y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Height 1 is labelled D and height 4 is A, the reverse of GradeHeight.
        for (int height = 1; height <= 4; ++height)
            y->append(QString(QChar(u'A' + 4 - height)), height);
        y->setRange(0.5, 4.5);
        y->setLabelsFont(ChartStyle::LabelFont());
        addAxis(y, Qt::AlignLeft);
        steps->attachAxis(x);
        steps->attachAxis(y);
        points->attachAxis(x);
        points->attachAxis(y);
    } else {
        auto* y = new QValueAxis;
        y->setRange(0, 10);
        y->setTickCount(6);
        y->setLabelFormat(QStringLiteral("%d"));
        y->setLabelsFont(ChartStyle::LabelFont());
        addAxis(y, Qt::AlignLeft);
        points->attachAxis(x);
        points->attachAxis(y);
        // The line was not added to the chart in this mode, so nothing else owns it.
        delete steps;
    }
}
