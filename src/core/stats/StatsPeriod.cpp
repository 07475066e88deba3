/*
 * Turns a chosen period into its first and last day, and tests days against such a range.
 */
#include "stats/StatsPeriod.h"

bool DayRange::Contains(const QDate& day) const {
    return (!first.isValid() || day >= first) && (!last.isValid() || day <= last);
}

DayRange RangeOf(StatsPeriod period, const QDate& today, const QDate& termStart,
                 const DayRange& custom) {
    switch (period) {
        case StatsPeriod::Week:
            // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 1 - 3 =
            // -2 days.
            return {today.addDays(1 - today.dayOfWeek()), today};
        case StatsPeriod::Month:
            return {QDate(today.year(), today.month(), 1), today};
        case StatsPeriod::Term:
            return {termStart, today};
        case StatsPeriod::All:
            return {};
        case StatsPeriod::Custom:
            // Swapped only when both ends are valid; a range open on one side is kept as given.
            if (custom.first.isValid() && custom.last.isValid() && custom.last < custom.first)
                return {custom.last, custom.first};
            return custom;
    }
    return {};
}
