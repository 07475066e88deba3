/*
 * Runs draws, group draws, attendance, undo and history against a roster database that each test
 * fills for itself. A test sets up rows and settings in m_app, then either drives a window object
 * directly or starts the roll call, which does not return until its panel has closed. For the
 * second kind a ModalWatcher has to exist before the start, because its callback is what acts on
 * the open panel. Results are read back from the panel's text, from the messages in m_messages and
 * from the database, so that what is shown and what is stored are both checked.
 */
#include "RollCallFixture.h"

#include "report/HistoryModel.h"
#include "report/HistoryWindow.h"
#include "rollcall/AbsentTodayWindow.h"
#include "rollcall/GroupWindow.h"
#include "rollcall/RollCallPanel.h"
#include "rollcall/UndoLastScore.h"
#include "roster/GroupStore.h"
#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"
#include "support/SqlTestSupport.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFont>
#include <QListWidget>
#include <QTest>

#include <set>

namespace {

// A fixed time, so that stored times can be compared as exact text, such as "2024-03-04 10:00:00"
// in the history test.
const QDateTime kLesson(QDate(2024, 3, 4), QTime(10, 0, 0));

// The window as it looks, as <name>.png in the test output folder, for a person to look at.
void SaveImage(QWidget& window, const QString& name) {
    // Saving an image does not create folders, so without this the save fails in a fresh output
    // directory.
    QDir().mkpath(TestPaths::Output());
    EXPECT_TRUE(window.grab().save(TestPaths::Output() + QStringLiteral("/") + name + ".png"));
}

}  // namespace

TEST_F(RollCallTest, RoundsShowWhatIsLeftAndAPlainDrawShowsNothing) {
    FillNumberedRoster(3);
    m_app.config.SetDrawMode(DrawMode::Rounds);
    // Three students give four cases: each recorded draw takes one from the round (2, 1, 0 left),
    // and the fourth draw begins a new round with 2 left again.
    for (const char* expected :
         {"本轮剩余 2 人", "本轮剩余 1 人", "本轮剩余 0 人", "本轮剩余 2 人"}) {
        RollCallPanel panel(m_app.rollCall);
        ASSERT_EQ(*panel.DrawStudents(), DrawOutcome::Kind::Drawn);
        panel.show();
        EXPECT_EQ(panel.RoundText(), QString::fromUtf8(expected));
        // The round moves on once the draw is recorded.
        ASSERT_FALSE(panel.RecordDraw());
    }
    // The rounds recorded above are still in the database, so the empty text shows that the mode
    // decides, not the lack of a round.
    m_app.config.SetDrawMode(DrawMode::Random);
    RollCallPanel panel(m_app.rollCall);
    ASSERT_EQ(*panel.DrawStudents(), DrawOutcome::Kind::Drawn);
    panel.show();
    EXPECT_EQ(panel.RoundText(), QString());
}

TEST_F(RollCallTest, LeastCalledShowsTheCallsOfTheLastThirtyDays) {
    FillNumberedRoster(2);
    // Two calls of 学生2 a week ago, one two months ago, which no longer counts.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QDateTime& at : {now.addDays(-7), now.addDays(-7), now.addDays(-60)})
        ASSERT_TRUE(m_app.store.RecordDraw(
            {at, ScoringMode::Grade, 2, QStringLiteral("学生2"), false, false}));
    m_app.config.SetDrawMode(DrawMode::LeastCalled);
    // The test does not fix who is drawn. It takes the name that came out and counts that
    // student's rows, so either student gives a valid expectation on each pass.
    for (int draw = 0; draw < 4; ++draw) {
        RollCallPanel panel(m_app.rollCall);
        ASSERT_EQ(*panel.DrawStudents(), DrawOutcome::Kind::Drawn);
        panel.show();
        ASSERT_FALSE(panel.RecordDraw());
        const QString name = m_app.rollCall.Drawn().name;
        // Counts after RecordDraw, so the draw just made is included. Today and the 29 days before
        // it make thirty. Comparing text works because yyyy-MM-dd sorts by date and a time on the
        // first day sorts after the bare date: the calls 7 days ago count, the one 60 days ago
        // does not.
        const QStringList recent =
            Rows(m_app.store.Connection(),
                 QStringLiteral("select count(*) from _history where 姓名 = '%1' and 时间 >= '%2'")
                     .arg(name, now.addDays(-29).toString(QStringLiteral("yyyy-MM-dd"))));
        EXPECT_EQ(panel.RoundText(), QStringLiteral("近30天被点 %1 次").arg(recent.value(0)))
            << name.toStdString();
    }
}

TEST_F(RollCallTest, SeveralStudentsAreDrawnAndRecordedTogether) {
    FillNumberedRoster(5);
    m_app.config.SetDrawCount(3);
    RollCallPanel panel(m_app.rollCall);
    ASSERT_EQ(*panel.DrawStudents(), DrawOutcome::Kind::Drawn);
    ASSERT_FALSE(panel.RecordDraw());
    // A set drops repeated numbers, so a size of 3 at the end proves that three different students
    // were drawn.
    std::set<int> drawn;
    for (const DrawnStudent& student : m_app.rollCall.DrawnStudents()) {
        drawn.insert(student.sequence);
        EXPECT_EQ(student.name, QStringLiteral("学生%1").arg(student.sequence));
        EXPECT_GT(student.historyRow, 0);
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(RollCallTest, AGroupDrawWithoutGroupsSaysSoAndOpensNothing) {
    FillNumberedRoster(2);
    // No panel is expected. If one did open, the watcher would close it, so the test would fail on
    // Done() rather than hang in the modal loop.
    ModalWatcher panel(On<RollCallPanel>([](RollCallPanel& window) { window.reject(); }));
    m_app.rollCall.StartGroupDraw();
    EXPECT_EQ(m_messages.Texts(),
              QStringList{QStringLiteral("还没有分组。请先用“随机分组…”分组，再抽一组。")});
    EXPECT_FALSE(panel.Done());
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
}

// The group's absent member is neither shown nor recorded, and while the panel is up the roll call
// holds off every command that would replace or close the roster.
TEST_F(RollCallTest, AGroupDrawShowsAndCallsThePresentMembersAndHoldsOffTheRosterCommands) {
    FillNumberedRoster(4);
    // Student 2 belongs to both groups. With that student absent, the first group leaves 学生1 and
    // the second 学生3, so the test holds whichever group is drawn.
    ASSERT_FALSE(GroupStore(m_app.store.Connection())
                     .Keep({{{1, QStringLiteral("学生1"), 0}, {2, QStringLiteral("学生2"), 0}},
                            {{3, QStringLiteral("学生3"), 0}, {2, QStringLiteral("学生2"), 0}}},
                           kLesson));
    // The absence goes on the current date, the day on which the draw runs, and not on kLesson,
    // which only dates the grouping.
    ASSERT_FALSE(m_app.store.SetAbsent(QDate::currentDate(), {2}));
    bool refused = false;
    QString shown;
    ModalWatcher panel(On<RollCallPanel>([&](RollCallPanel& window) {
        // Asked while the panel is up, so it must refuse. The refusal also leaves the one message
        // counted at the end.
        refused = m_app.rollCall.RefusesDuringRollCall(QStringLiteral("导入名单"));
        const QString verse = window.VerseText();
        // The members stand in the verse's place once the roll stops.
        if (QTest::qWaitFor([&] { return window.VerseText() != verse; }, 5000))
            shown = window.VerseText();
        window.reject();
    }));
    m_app.rollCall.StartGroupDraw();
    ASSERT_TRUE(panel.Done());
    EXPECT_TRUE(refused);
    EXPECT_TRUE(shown == QStringLiteral("学生1") || shown == QStringLiteral("学生3"))
        << qPrintable(shown);
    // One row in the history, for the member who was shown: the absent member of the drawn group
    // has none.
    EXPECT_EQ(Rows(m_app.store.Connection(), QStringLiteral("select 姓名 from _history")),
              QStringList{shown});
    // The refusal's message, and nothing else.
    EXPECT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
    // The same command is accepted again once the panel has closed, so the refusal is tied to the
    // roll call and does not outlast it.
    EXPECT_FALSE(m_app.rollCall.RefusesDuringRollCall(QStringLiteral("导入名单")));
}

// A group draw's panel records its group in the round of the grouping it drew from: 重新分组 waits
// for the end of the roll call.
TEST_F(RollCallTest, RegroupingWaitsForTheEndOfARollCall) {
    FillNumberedRoster(4);
    GroupWindow window(m_app.rollCall, ScoringMode::TenPoint, QDate::currentDate(), QString());
    ASSERT_TRUE(window.IsReady());
    ASSERT_EQ(window.Groups().size(), 4u);
    GroupStore groups(m_app.store.Connection());
    // Marks group 1 as called, which gives the round something that a regrouping would wipe out.
    ASSERT_FALSE(groups.RecordDraw(1, true, false, {}));

    // Sets the flag without opening a panel, which is enough for Regroup to refuse.
    m_app.rollCall.SetOnScreen(true);
    EXPECT_FALSE(window.Regroup());
    EXPECT_EQ(m_messages.Texts().size(), 1);
    EXPECT_TRUE(m_messages.Texts().value(0).contains(QStringLiteral("正在点名，现在不能重新分组")));
    // The refused regrouping must leave the round as it was, with group 1 still called. After the
    // accepted one below the round starts empty.
    EXPECT_EQ(*groups.CalledInRound(), std::set<int>{1});

    m_app.rollCall.SetOnScreen(false);
    EXPECT_TRUE(window.Regroup());
    EXPECT_TRUE(groups.CalledInRound()->empty());
}

TEST_F(RollCallTest, NobodyPresentIsSaidAndNothingOpens) {
    FillNumberedRoster(2);
    ASSERT_FALSE(m_app.store.SetAbsent(QDate::currentDate(), {1, 2}));
    m_app.config.SetScoring(ScoringMode::Grade);
    for (const DrawMode mode : {DrawMode::Random, DrawMode::Rounds, DrawMode::LeastCalled}) {
        // Each pass compares the whole list of messages, so those of the mode before have to go
        // first.
        m_messages.Clear();
        m_app.config.SetDrawMode(mode);
        ModalWatcher panel(On<RollCallPanel>([](RollCallPanel& window) { window.reject(); }));
        m_app.rollCall.Start();
        EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("今天没有可以点名的学生")});
        EXPECT_FALSE(panel.Done());
        EXPECT_FALSE(m_app.rollCall.IsOnScreen());
    }
}

TEST_F(RollCallTest, AbsentChecklistShowsTheDaysMarksAndStoresTheTicks) {
    FillRoster({QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")});
    const QDate today(2024, 3, 4);
    RosterStore& marks = m_app.store;
    ASSERT_FALSE(marks.SetAbsent(today, {2}));
    AbsentTodayWindow window(m_app.store, ScoringMode::Grade, today);
    ASSERT_TRUE(window.IsReady());
    QListWidget* list = window.Checklist();
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("张三")));
    // The stored mark of student 2 comes up ticked, and the count starts from it.
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(window.CountText(), QStringLiteral("已选 1 人"));
    SaveImage(window, QStringLiteral("absent-today"));

    // The count follows each tick at once, before anything is stored: ticking the first student
    // gives 2, clearing both gives 0, ticking the third gives 1.
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(window.CountText(), QStringLiteral("已选 2 人"));
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(window.CountText(), QStringLiteral("已选 0 人"));
    list->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(window.CountText(), QStringLiteral("已选 1 人"));
    // Accepting stores the ticks as the day's whole set: student 3 is added and the earlier mark
    // of student 2 is taken away.
    window.accept();
    std::vector<int> absent;
    const RosterResult<std::vector<Attendance>> roll = marks.Roll(ScoringMode::Grade, today);
    for (const Attendance& student : *roll)
        if (student.absent)
            absent.push_back(student.sequence);
    EXPECT_EQ(absent, std::vector<int>{3});
}

TEST_F(RollCallTest, UndoAsksFirstAndTakesTheLastScoreBackOnlyOnYes) {
    FillNumberedRoster(3);
    // With no score recorded there is nothing to confirm, so a plain message appears in place of
    // the question.
    UndoLastScore(m_app.store, ScoringMode::TenPoint);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("没有可以撤销的打分")});

    // Both scores get the same time, so the later one cannot be told from the earlier by its time.
    m_app.store.UseClock([] { return kLesson; });
    ASSERT_FALSE(m_app.store.RecordPoints({2, QStringLiteral("学生2")}, 6));
    ASSERT_FALSE(m_app.store.RecordPoints({2, QStringLiteral("学生2")}, 8));
    for (const bool yes : {false, true}) {
        m_messages.Clear();
        // Button 0 is yes and button 1 is no. The "no" pass comes first and must leave the 8 in
        // place for the second pass to ask about.
        m_messages.AnswerWith(yes ? 0 : 1);
        UndoLastScore(m_app.store, ScoringMode::TenPoint);
        EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("撤销 学生2 的成绩 8？")});
        // After 6 and 8 the row holds a total of 14 and a latest score of 8. Undoing the 8 brings
        // back 6 and 6, so the latest score is restored as well as the total.
        EXPECT_EQ(Row(Roster::kTenTable, 2), yes ? (QStringList{"2", "学生2", "6", "6"})
                                                 : (QStringList{"2", "学生2", "14", "8"}));
    }
}

TEST_F(RollCallTest, HistoryReadsAPageAtATimeNewestFirstAndStrikesUndoneScores) {
    FillNumberedRoster(1);
    // Two full pages and 50 rows more, so that the third page is only partly filled.
    const int events = HistoryModel::kPageRows * 2 + 50;
    // Draws without a score, all in one statement.
    Execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                           "where i < %1) insert into _history select '%2', %3, 1, '学生1', '', "
                           "'', 0 from n")
                .arg(events - 1)
                .arg(kLesson.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(int(ScoringMode::Grade)));
    m_app.store.UseClock([] { return kLesson; });
    ASSERT_FALSE(m_app.store.RecordGrade({1, QStringLiteral("学生1")}, QStringLiteral("A")));
    // The outer result holds an optional, hence the two dereferences. Undoing keeps the row in the
    // history, which is why the total still comes to events.
    ASSERT_FALSE(m_app.store.Undo(**m_app.store.LastUndoable(ScoringMode::Grade)));

    HistoryWindow window(m_app.store, kLesson.date(), [](HistoryPeriod) {});
    HistoryModel& model = *window.Model();
    EXPECT_EQ(model.rowCount(), HistoryModel::kPageRows);
    // Row 0 is the newest event and column 2 its result. The grade has the same time as the draws,
    // so its place on top cannot come from the time alone.
    const QModelIndex newest = model.index(0, 2);
    EXPECT_EQ(model.data(newest, Qt::DisplayRole).toString(), QStringLiteral("A"));
    EXPECT_TRUE(model.data(newest, Qt::FontRole).value<QFont>().strikeOut());
    // A row that was not undone returns no font at all, which leaves the view's own font in use.
    EXPECT_FALSE(model.data(model.index(1, 2), Qt::FontRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(),
              QStringLiteral("2024-03-04 10:00:00"));
    // The second page fills up to twice kPageRows, the third adds the last 50 rows, and then
    // nothing is left to fetch.
    for (int expected : {HistoryModel::kPageRows * 2, events}) {
        ASSERT_TRUE(model.canFetchMore({}));
        model.fetchMore({});
        EXPECT_EQ(model.rowCount(), expected);
    }
    EXPECT_FALSE(model.canFetchMore({}));

    // Another day: nothing today, everything in 全部.
    HistoryWindow nextDay(m_app.store, kLesson.date().addDays(1), [](HistoryPeriod) {});
    EXPECT_EQ(nextDay.Model()->rowCount(), 0);
    nextDay.SetPeriod(HistoryPeriod::All);
    // Changing the period loads the first page again, not the whole history.
    EXPECT_EQ(nextDay.Model()->rowCount(), HistoryModel::kPageRows);
    window.resize(400, 300);
    SaveImage(window, QStringLiteral("history-window"));
}
