/*
 * Supplies the fonts and colours of the charts and their two common steps: Apply once when a chart
 * is made, Clear before each redraw.
 */
#include "charts/ChartStyle.h"

#include "app/Fonts.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLegend>

namespace ChartStyle {

QFont LabelFont() {
    return Fonts::PointFont(QStringLiteral("黑体"), 9);
}

QFont TitleFont() {
    return Fonts::PointFont(QStringLiteral("黑体"), 11, QFont::Bold);
}

QColor Figure() {
    return QColor(0x3A, 0x6E, 0xA5);
}

QColor Attention() {
    return QColor(0xC8, 0x37, 0x37);
}

QColor Mean() {
    return QColor(0xE0, 0x8A, 0x1E);
}

void Apply(QChart& chart) {
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setTitleFont(TitleFont());
    chart.legend()->setFont(LabelFont());
    chart.legend()->setAlignment(Qt::AlignBottom);
}

void Clear(QChart& chart) {
    chart.removeAllSeries();
    // removeAxis gives the axis back to the caller, hence the delete. axes() returns a list of its
    // own, which the removals leave intact.
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

}  // namespace ChartStyle
