/*
 * Compares the texts that the two ranking windows build from the roster, without opening a window.
 * Each test gets a freshly opened store from the fixture, adds its rows, and passes a window's
 * static builder to Text(), which folds success and failure into one comparable string.
 */
#include "RosterFixture.h"

#include "report/TodayRankingWindow.h"
#include "report/TotalRankingWindow.h"

#include <functional>

namespace {

class RankingTextTest : public RosterFixture {
protected:
    using Build = RosterResult<QString> (*)(RosterStore&, ScoringMode);
    // The ranking text, or the error that kept it from being read.
    QString Text(Build build, int scoring) {
        // Scoring arrives as an int so that tests can pass values outside the named modes, such as
        // -1.
        const RosterResult<QString> text = build(m_store, static_cast<ScoringMode>(scoring));
        return text ? *text : QStringLiteral("error: %1").arg(int(text.error.kind));
    }
};

// Split on bars, the title is followed by two empty lines and each student by one.
const QString kSumTitle = "====总成绩排名====|||";
const QString kTodayTitle = "====今日成绩排名====|||";

// Ten-point ties keep stored order: the three students with 15 follow 20 as rows 1, 3 and 4. Grade
// totals compare A first, then B, so 2 A 1 B beats 2 A, which beats 3 B. Ties there need not
// follow storage: 吴十 (row 8) precedes 周九 (row 7). In today's grades a null and an empty mark both
// print as blank, after D.
TEST_F(RankingTextTest, ListsEveryStudentInRankingOrder) {
    AddClass();
    const struct {
        const char* what;
        Build build;
        int scoring;
        QString text;
    } cases[] = {
        {"total, ten-point", TotalRankingWindow::BuildRankingText, 1,
         kSumTitle + "李四 : 20分 ||张三 : 15分 ||王五 : 15分 ||赵六 : 15分 ||O'Neil|Jr : 0分 ||"},
        {"today, ten-point", TodayRankingWindow::BuildRankingText, 1,
         kTodayTitle + "张三 : 7分 ||王五 : 7分 ||赵六 : 3分 ||李四 : 0分 ||O'Neil|Jr : 0分 ||"},
        {"total, grades", TotalRankingWindow::BuildRankingText, 2,
         kSumTitle + "李四 : 2 A , 1 B , 0 C , 0 D ||"
                     "赵六 : 2 A , 0 B , 0 C , 0 D ||"
                     "张三 : 2 A , 0 B , 0 C , 0 D ||"
                     "王五 : 0 A , 3 B , 1 C , 0 D ||"
                     "钱七 : 0 A , 0 B , 0 C , 1 D ||"
                     "孙八 : 0 A , 0 B , 0 C , 0 D ||"
                     "吴十 : 0 A , 0 B , 0 C , 0 D ||"
                     "周九 : 0 A , 0 B , 0 C , 0 D ||"},
        {"today, grades", TodayRankingWindow::BuildRankingText, 2,
         kTodayTitle + "张三 : A ||王五 : B ||周九 : C ||钱七 : D ||"
                       "赵六 :  ||李四 :  ||孙八 :  ||吴十 :  ||"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.build, c.scoring).toStdString(), c.text.toStdString()) << c.what;
}

TEST_F(RankingTextTest, EveryModeButTenPointUsesTheGradeTable) {
    // Needed for the comparison to mean anything: on empty tables both modes would give the same
    // bare title.
    AddClass();
    for (int scoring : {0, 3, -1}) {
        EXPECT_EQ(Text(TotalRankingWindow::BuildRankingText, scoring),
                  Text(TotalRankingWindow::BuildRankingText, 2));
        EXPECT_EQ(Text(TodayRankingWindow::BuildRankingText, scoring),
                  Text(TodayRankingWindow::BuildRankingText, 2));
    }
}

// No rows is a success, not an error.
TEST_F(RankingTextTest, EmptyTableGivesTheTitleAlone) {
    for (int scoring : {1, 2}) {
        EXPECT_EQ(Text(TotalRankingWindow::BuildRankingText, scoring), kSumTitle);
        EXPECT_EQ(Text(TodayRankingWindow::BuildRankingText, scoring), kTodayTitle);
    }
}

TEST_F(RankingTextTest, NullNumberFailsAndLeavesTheRosterReadable) {
    AddTen(1, "张三", 3, 1);
    // One null total fails the whole text; it is neither read as 0 nor skipped. Today's ranking
    // does not need the total, so it still lists both students, 2 before 1.
    AddTen(2, "李四", std::nullopt, 2);
    EXPECT_TRUE(
        Text(TotalRankingWindow::BuildRankingText, 1).startsWith(QStringLiteral("error: ")));
    // The next window can still read the roster.
    EXPECT_EQ(Text(TodayRankingWindow::BuildRankingText, 1),
              kTodayTitle + "李四 : 2分 ||张三 : 1分 ||");
}

}  // namespace
