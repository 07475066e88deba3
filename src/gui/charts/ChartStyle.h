#pragma once

#include <QColor>
#include <QFont>

class QChart;

// The look all statistics charts share: a face that has the students' Chinese names in every
// language, and the colours that mark a figure out.
namespace ChartStyle {

QFont LabelFont();
QFont TitleFont();
// Bars and points of the figures.
QColor Figure();
// What the teacher should notice: students never called.
QColor Attention();
// The mean.
QColor Mean();

// A chart with the shared fonts, no animation (a period switch redraws at once), the legend
// below.
void Apply(QChart& chart);
// Drops every series and axis, for a chart about to show other figures.
void Clear(QChart& chart);

}  // namespace ChartStyle
