/*
 * Checks two parts of the statistics: turning a chosen period into a range of days, and adding
 * history records up into figures per student and for the class. The period cases pass in today's
 * date instead of reading the clock, so the results do not change from day to day. The tally tests
 * feed records in, call Take for the totals, and compute the spread from those.
 */
#include "stats/HistoryTally.h"
#include "stats/StatsPeriod.h"

#include <gtest/gtest.h>

namespace {

const QDate kWednesday(2024, 3, 13);
const QDate kTermStart(2024, 2, 26);

TEST(StatsPeriodTest, EachPeriodEndsTodayFromItsOwnStart) {
    struct Case {
        StatsPeriod period;
        QDate today;
        DayRange custom;
        DayRange expected;
    };
    const Case cases[] = {
        {StatsPeriod::Week, kWednesday, {}, {QDate(2024, 3, 11), kWednesday}},
        // Sunday still belongs to the week that began on Monday.
        {StatsPeriod::Week, QDate(2024, 3, 17), {}, {QDate(2024, 3, 11), QDate(2024, 3, 17)}},
        {StatsPeriod::Week, QDate(2024, 3, 11), {}, {QDate(2024, 3, 11), QDate(2024, 3, 11)}},
        {StatsPeriod::Month, kWednesday, {}, {QDate(2024, 3, 1), kWednesday}},
        {StatsPeriod::Term, kWednesday, {}, {kTermStart, kWednesday}},
        {StatsPeriod::All, kWednesday, {}, {}},
        {StatsPeriod::Custom,
         kWednesday,
         {QDate(2024, 1, 5), QDate(2024, 1, 2)},
         {QDate(2024, 1, 2), QDate(2024, 1, 5)}},
    };
    for (const Case& c : cases) {
        const DayRange range = RangeOf(c.period, c.today, kTermStart, c.custom);
        EXPECT_EQ(range.first, c.expected.first)
            << int(c.period) << " " << c.today.toString().toStdString();
        EXPECT_EQ(range.last, c.expected.last)
            << int(c.period) << " " << c.today.toString().toStdString();
    }
    // A range without dates contains any day, whereas a bounded one excludes the day after its
    // last.
    EXPECT_TRUE(DayRange{}.Contains(QDate(1990, 1, 1)));
    EXPECT_FALSE((DayRange{kTermStart, kWednesday}.Contains(kWednesday.addDays(1))));
}

TEST(HistoryTallyTest, NamesSharedInTheRosterAreToldApartByTheirNumber) {
    HistoryTally tally(ScoringMode::Grade,
                       {{1, QStringLiteral("张三")}, {2, QStringLiteral("张三")}});
    tally.Add({QStringLiteral("张三"), 2, ScoringMode::Grade, QStringLiteral("A"), false, 3,
               QStringLiteral("2024-03-12 10:00:00")});
    // A number that matches neither (the roster was renumbered since) goes to the first.
    tally.Add({QStringLiteral("张三"), 7, ScoringMode::Grade, QStringLiteral("B"), false, 1,
               QStringLiteral("2024-03-11 10:00:00")});
    // Results that are no grade (a hand-edited file) are calls, not scores.
    tally.Add({QStringLiteral("张三"), 1, ScoringMode::Grade, QStringLiteral("X"), false, 2,
               QStringLiteral("2024-03-13 10:00:00")});
    const ClassStats stats = tally.Take();
    ASSERT_EQ(stats.students.size(), 2u);
    // The first student gets the B record with 1 call and the X record with 2, so 3 calls but 1
    // score. The three A calls for number 2 belong to the second student.
    EXPECT_EQ(stats.students[0].calls, 3);
    EXPECT_EQ(stats.students[0].scores, 1);
    EXPECT_EQ(stats.students[0].lastCall, QStringLiteral("2024-03-13 10:00:00"));
    EXPECT_EQ(stats.students[1].calls, 3);
    EXPECT_EQ(stats.students[1].grades, (std::array<int, 4>{3, 0, 0, 0}));
    // The unknown number 7 fell back to a student of that name, so no record is left without a
    // roster entry.
    EXPECT_TRUE(stats.gone.empty());
}

TEST(HistoryTallyTest, TheSpreadCountsOnlyStudentsPresentInThePeriod) {
    HistoryTally tally(
        ScoringMode::TenPoint,
        {{1, QStringLiteral("甲")}, {2, QStringLiteral("乙")}, {3, QStringLiteral("丙")}});
    tally.Add({QStringLiteral("甲"), 1, ScoringMode::TenPoint, QString(), false, 4, {}});
    tally.SetAbsentDays(3, 2);
    tally.SetRollCallDays(2);
    ClassStats stats = tally.Take();
    // Student 3 was absent on both roll-call days and is left out. That leaves 4 calls and 0
    // calls, so two are present and one was never called.
    CallSpread spread = stats.Spread();
    EXPECT_EQ(spread.present, 2);
    EXPECT_EQ(spread.most, 4);
    EXPECT_EQ(spread.least, 0);
    EXPECT_EQ(spread.neverCalled, 1);
    // Absent on one of three days: still present, and never called.
    stats.rollCallDays = 3;
    // Spread works from the current fields, so changing the day count is enough. Two absences are
    // now fewer than three days, so student 3 counts as present and joins student 2 as never
    // called.
    spread = stats.Spread();
    EXPECT_EQ(spread.present, 3);
    EXPECT_EQ(spread.neverCalled, 2);
}

}  // namespace
