/*
 * Checks the class statistics read from a roster database against a small history whose totals can
 * be worked out by hand. Before each test the fixture opens a store in a fresh working directory,
 * enters the roster and inserts history and absence rows with plain SQL, so what the reader finds
 * does not depend on the code that records roll calls. The tests then read through the fixture's
 * helper or a StatsReader of their own, on the store's connection, and mostly compare rows
 * flattened to text. The current day is passed in, so no result depends on the clock.
 */
#include "support/TestSupport.h"

#include "roster/RosterStore.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteStatement.h"
#include "stats/StatsReader.h"

#include <gtest/gtest.h>

namespace {

// The week read from this day starts on Monday 11 March, so the draws of 4 March fall outside Week
// but inside Month.
const QDate kToday(2024, 3, 13);  // a Wednesday
const QDate kTermStart(2024, 2, 26);

// The first column of every row of a query, as text.
QStringList Column(SqliteConnection& connection, const QString& sql) {
    SqliteStatement& statement = connection.Prepared(sql);
    QStringList values;
    while (statement.Step())
        values << statement.Text(0);
    return values;
}

// A student's row of the statistics as one text, so that a table of them reads at a glance:
// name calls scores points A/B/C/D absent last-call.
QString Line(const StudentTally& s) {
    // Each arg call fills the lowest numbered place left, so the calls must keep the order of the
    // numbers. A last call of 2024-03-12 10:01:00 loses its first five characters and shows as
    // 03-12 10:01:00.
    return QStringLiteral("%1 %2 %3 %4 %5/%6/%7/%8 %9 %10")
        .arg(s.name)
        .arg(s.calls)
        .arg(s.scores)
        .arg(s.points)
        .arg(s.grades[0])
        .arg(s.grades[1])
        .arg(s.grades[2])
        .arg(s.grades[3])
        .arg(s.absentDays)
        .arg(s.lastCall.isEmpty() ? QStringLiteral("-") : s.lastCall.mid(5));
}

QStringList Lines(const std::vector<StudentTally>& students) {
    QStringList lines;
    for (const StudentTally& s : students)
        lines << Line(s);
    return lines;
}

// Four students and a small history: a January score, two weeks of March in both modes with
// scores taken back, a draw left unscored, a name no longer in the roster, and absent marks.
class StatsReaderTest : public testing::Test {
protected:
    void SetUp() override {
        // The store's calls return a failure or nothing, so false means success. An ASSERT that
        // fails here keeps the test body from running on a half-filled store.
        ASSERT_FALSE(m_store.Open(QStringLiteral("ptkz")));
        ASSERT_FALSE(m_store.ReplaceRoster({QStringLiteral("学生1"), QStringLiteral("学生2"),
                                            QStringLiteral("学生3"), QStringLiteral("学生4")}));
        // 王五 has number 5, which the roster of four does not reach. The absence of 1 February lies
        // on a day without draws and still counts: 学生3 has 1 absent day in March and 2 over the
        // whole history.
        m_store.Connection().Execute(QStringLiteral(R"(
            insert into _history (时间, 模式, 序号, 姓名, 结果, 之前今日, 撤销) values
              ('2024-01-15 09:00:00', 1, 1, '学生1', '8', '', 0),
              ('2024-03-04 09:00:00', 1, 1, '学生1', '6', '', 0),
              ('2024-03-04 09:05:00', 1, 2, '学生2', '10', '', 1),
              ('2024-03-11 10:00:00', 1, 2, '学生2', '', '', 0),
              ('2024-03-12 10:00:00', 1, 1, '学生1', '9', '', 0),
              ('2024-03-12 10:01:00', 2, 1, '学生1', 'A', '', 0),
              ('2024-03-12 10:02:00', 2, 3, '学生3', 'B', '', 0),
              ('2024-03-12 10:03:00', 2, 3, '学生3', 'C', '', 1),
              ('2024-03-13 08:00:00', 1, 5, '王五', '7', '', 0);
            insert into _absent (序号, 日期) values
              (4, '2024-03-11'), (4, '2024-03-12'), (4, '2024-03-13'), (3, '2024-03-11'),
              (3, '2024-02-01');
        )"));
    }

    ClassStats Read(ScoringMode mode, StatsPeriod period, DayRange custom = {}) {
        // A failed read is reported with its detail and replaced by empty statistics, so the
        // missing result is not dereferenced.
        const RosterResult<ClassStats> stats =
            StatsReader(m_store.Connection())
                .Read(mode, RangeOf(period, kToday, kTermStart, custom));
        EXPECT_TRUE(stats) << stats.error.detail.toStdString();
        return stats ? *stats : ClassStats{};
    }

    // Declared before the store, so the directory is in place when the store opens its file and is
    // removed only after the store is destroyed.
    ScopedWorkDir m_dir;
    RosterStore m_store;
};

TEST_F(StatsReaderTest, PeriodsCountCallsAndKeptScoresPerStudent) {
    struct Case {
        StatsPeriod period;
        DayRange custom;
        QStringList students;
        std::array<int, 11> points;
        int rollCallDays;
    };
    // Calls count in both modes, taken back or not; scores and points count only when kept and in
    // the mode asked for. In the week 学生1 has a 9 and an A: two calls, one score, 9 points.
    // pointCounts is indexed by the score and covers names gone from the roster too: the 1 at
    // index 7 is the score of 王五, whose draw also makes 13 March the third roll-call day.
    const Case cases[] = {
        {StatsPeriod::Week,
         {},
         {"学生1 2 1 9 0/0/0/0 0 03-12 10:01:00", "学生2 1 0 0 0/0/0/0 0 03-11 10:00:00",
          "学生3 2 0 0 0/0/0/0 1 03-12 10:03:00", "学生4 0 0 0 0/0/0/0 3 -"},
         {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0},
         3},
        // The 10 of 学生2 was taken back: the call counts, the score does not.
        {StatsPeriod::Month,
         {},
         {"学生1 3 2 15 0/0/0/0 0 03-12 10:01:00", "学生2 2 0 0 0/0/0/0 0 03-11 10:00:00",
          "学生3 2 0 0 0/0/0/0 1 03-12 10:03:00", "学生4 0 0 0 0/0/0/0 3 -"},
         {0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0},
         4},
        {StatsPeriod::All,
         {},
         {"学生1 4 3 23 0/0/0/0 0 03-12 10:01:00", "学生2 2 0 0 0/0/0/0 0 03-11 10:00:00",
          "学生3 2 0 0 0/0/0/0 2 03-12 10:03:00", "学生4 0 0 0 0/0/0/0 3 -"},
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0},
         5},
        {StatsPeriod::Custom,
         {QDate(2024, 3, 4), QDate(2024, 3, 4)},
         {"学生1 1 1 6 0/0/0/0 0 03-04 09:00:00", "学生2 1 0 0 0/0/0/0 0 03-04 09:05:00",
          "学生3 0 0 0 0/0/0/0 0 -", "学生4 0 0 0 0/0/0/0 0 -"},
         {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
         1},
    };
    for (const Case& c : cases) {
        const ClassStats stats = Read(ScoringMode::TenPoint, c.period, c.custom);
        // The loop goes on after a failed EXPECT, so the period's number in the message tells
        // which case it was.
        EXPECT_EQ(Lines(stats.students), c.students) << int(c.period);
        EXPECT_EQ(stats.pointCounts, c.points) << int(c.period);
        EXPECT_EQ(stats.rollCallDays, c.rollCallDays) << int(c.period);
    }
}

// A class whose roll calls have not begun: every period reads as nothing yet, not as a failure.
TEST_F(StatsReaderTest, AnEmptyHistoryReadsAsNoCallsInEveryPeriod) {
    m_store.Connection().Execute(QStringLiteral("delete from _history"));
    for (const StatsPeriod period :
         {StatsPeriod::Week, StatsPeriod::Month, StatsPeriod::Term, StatsPeriod::All}) {
        const ClassStats stats = Read(ScoringMode::TenPoint, period);
        // ASSERT, because the next check indexes into the list.
        ASSERT_EQ(stats.students.size(), 4u) << int(period);
        EXPECT_EQ(stats.students[0].calls, 0) << int(period);
        // The absence marks are still in place: they alone do not make a roll-call day.
        EXPECT_EQ(stats.rollCallDays, 0) << int(period);
    }
}

// Calls, absences and last calls equal those of the ten-point week; only the scores change. 学生3
// has a B kept and a C taken back, so two calls give one score.
TEST_F(StatsReaderTest, GradeModeCountsLettersAndLeavesPointsAlone) {
    const ClassStats stats = Read(ScoringMode::Grade, StatsPeriod::Week);
    EXPECT_EQ(
        Lines(stats.students),
        (QStringList{"学生1 2 1 0 1/0/0/0 0 03-12 10:01:00", "学生2 1 0 0 0/0/0/0 0 03-11 10:00:00",
                     "学生3 2 1 0 0/1/0/0 1 03-12 10:03:00", "学生4 0 0 0 0/0/0/0 3 -"}));
    EXPECT_EQ(stats.gradeCounts, (std::array<int, 4>{1, 1, 0, 0}));
    // The week holds a 9 and a 7, but neither is counted in this mode.
    EXPECT_EQ(stats.pointCounts, (std::array<int, 11>{}));
}

TEST_F(StatsReaderTest, NamesGoneFromTheRosterAreListedApart) {
    const ClassStats stats = Read(ScoringMode::TenPoint, StatsPeriod::Week);
    EXPECT_EQ(Lines(stats.gone), QStringList{"王五 1 1 7 0/0/0/0 0 03-13 08:00:00"});
    // The roster no longer knows the name, so the number is the one in the history row.
    EXPECT_EQ(stats.gone.front().sequence, 5);
    // 学生4 was absent on every day with draws: the spread leaves them out.
    const CallSpread spread = stats.Spread();
    // 学生1 and 学生3 were called twice and 学生2 once. 王五 is left out as well, or present would be 4.
    EXPECT_EQ(spread.present, 3);
    EXPECT_EQ(spread.most, 2);
    EXPECT_EQ(spread.least, 1);
    EXPECT_EQ(spread.neverCalled, 0);
}

TEST_F(StatsReaderTest, AbsentDaysSavedOneByOneAllCount) {
    // As the teacher saves 今日缺席 on each day, and once more on Monday to correct it.
    m_store.Connection().Execute(QStringLiteral("delete from _absent"));
    ASSERT_FALSE(m_store.SetAbsent(QDate(2024, 3, 11), {1, 2}));
    ASSERT_FALSE(m_store.SetAbsent(QDate(2024, 3, 12), {2}));
    // Saving a day again replaces that day's marks and leaves the others alone: 学生1 falls back to
    // 0, 学生2 keeps both days and 学生4 gets 1.
    ASSERT_FALSE(m_store.SetAbsent(QDate(2024, 3, 11), {2, 4}));
    QList<int> absentDays;
    // The loop binds to a member of the returned object, which keeps the whole temporary alive
    // until the loop ends.
    for (const StudentTally& student : Read(ScoringMode::TenPoint, StatsPeriod::Week).students)
        absentDays << student.absentDays;
    EXPECT_EQ(absentDays, (QList<int>{0, 2, 0, 1}));
}

TEST_F(StatsReaderTest, TimelineHoldsTheKeptScoresOfOneStudentInOrder) {
    StatsReader reader(m_store.Connection());
    const auto results = [&](const QString& name, ScoringMode mode, const DayRange& range) {
        QStringList texts;
        const RosterResult<std::vector<ScoreMark>> marks = reader.Timeline(name, mode, range);
        for (const ScoreMark& mark : *marks)
            texts << mark.time.left(10) + QLatin1Char(' ') + mark.result;
        return texts;
    };
    // An empty range sets no bounds, so January is included. The A of 12 March belongs to the
    // other mode and is missing.
    EXPECT_EQ(results(QStringLiteral("学生1"), ScoringMode::TenPoint, {}),
              (QStringList{"2024-01-15 8", "2024-03-04 6", "2024-03-12 9"}));
    EXPECT_EQ(results(QStringLiteral("学生3"), ScoringMode::Grade,
                      RangeOf(StatsPeriod::Week, kToday, kTermStart)),
              QStringList{"2024-03-12 B"});
    // The 10 was taken back and the later draw has no score, so nothing is left to list.
    EXPECT_TRUE(results(QStringLiteral("学生2"), ScoringMode::TenPoint, {}).isEmpty());
}

TEST_F(StatsReaderTest, ReadsLeaveTheFileFreeForOtherWriters) {
    StatsReader reader(m_store.Connection());
    ASSERT_TRUE(reader.Read(ScoringMode::TenPoint, RangeOf(StatsPeriod::Term, kToday, kTermStart)));
    ASSERT_TRUE(reader.TermStart(kToday));
    ASSERT_TRUE(reader.Timeline(QStringLiteral("学生1"), ScoringMode::TenPoint, {}));
    // A select that is not run to its end or reset keeps a read lock, which can stop another
    // connection from committing. The reader stays alive here, so its reads must have let go of
    // the file by themselves.
    SqliteConnection other;
    other.Open(QStringLiteral("student.mdb"), QStringLiteral("ptkz"));
    EXPECT_NO_THROW(
        other.Execute(QStringLiteral("update _history set 撤销 = 0 where 姓名 = '王五'")));
}

TEST_F(StatsReaderTest, TermStartDefaultsToTheFirstDayAndIsKeptInTheRoster) {
    StatsReader reader(m_store.Connection());
    EXPECT_EQ(*reader.TermStart(kToday), QDate(2024, 1, 15));
    // This day is set only to be replaced: _term must hold one row afterwards, not two.
    ASSERT_FALSE(reader.SetTermStart(QDate(2024, 3, 1)));
    ASSERT_FALSE(reader.SetTermStart(QDate(2024, 3, 4)));
    m_store.Close();
    ASSERT_FALSE(m_store.Open(QStringLiteral("ptkz")));
    // A new reader on the reopened store shows that the day was kept in the file and not just in
    // memory.
    EXPECT_EQ(*StatsReader(m_store.Connection()).TermStart(kToday), QDate(2024, 3, 4));
    EXPECT_EQ(Column(m_store.Connection(), QStringLiteral("select * from _term")),
              QStringList{"2024-03-04"});
    // Without history or a set day the term starts today.
    m_store.Connection().Execute(QStringLiteral("delete from _term; delete from _history"));
    EXPECT_EQ(*StatsReader(m_store.Connection()).TermStart(kToday), kToday);
}

}  // namespace
