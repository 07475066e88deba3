#pragma once

#include <QDate>

// The stretch of days the statistics cover, both ends included. An invalid end leaves that side
// open: 全部 has neither.
struct DayRange {
    QDate first;
    QDate last;

    bool Contains(const QDate& day) const;
};

// The periods the statistics window offers.
enum class StatsPeriod { Week, Month, Term, All, Custom };

// The days of period as seen on today: a week starts on Monday, a month on its first day, a term
// on termStart; custom is first..last in whichever order they were given.
DayRange RangeOf(StatsPeriod period, const QDate& today, const QDate& termStart,
                 const DayRange& custom = {});
