/*
 * Checks the draw, attendance, history, scoring and undo records by working through RosterStore
 * and RollCallDraw and then reading the tables back with plain SQL. A drawn student leaves a
 * history row with no result; recording a score fills that row, and LastUndoable hands the newest
 * score not yet undone to Undo. Absent marks narrow who can be drawn on their day, and rounds
 * remember who has been called. Many operations return a status that is set only on failure, so
 * ASSERT_FALSE around a call means that it must succeed.
 */
#include "support/SqlTestSupport.h"
#include "support/TestSupport.h"

#include "draw/RollCallDraw.h"
#include "roster/RosterStore.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const QDateTime kMonday(QDate(2024, 3, 4), QTime(9, 30, 0));
const QDateTime kTuesday(QDate(2024, 3, 5), QTime(9, 30, 0));

// A roster of "学生1" … opened as the program opens it.
class DrawRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        // A failure here is fatal, and GoogleTest then skips the test body, so no test runs on a
        // half-built roster.
        ASSERT_FALSE(m_store.Open(QStringLiteral("ptkz")));
        ASSERT_FALSE(m_store.ReplaceRoster(NumberedStudents(8)));
    }

    // chance is a 1-based choice that replaces randomness, so it must be at least 1. It wraps
    // around the number of candidates: chance 3 among eight picks the third, and chance 6 among
    // two gives (6 - 1) % 2 + 1 = 2.
    RosterResult<DrawOutcome> Draw(ScoringMode scoring, DrawMode mode, int chance = 1,
                                   const QDateTime& at = kMonday) {
        return RollCallDraw(m_store, [chance](int count) { return (chance - 1) % count + 1; })
            .Draw(scoring, mode, at);
    }

    // The leading :: is required: without it the name would find this member, which takes only the
    // SQL text, and not the helper that also takes a connection.
    QStringList Rows(const QString& sql) { return ::Rows(m_store.Connection(), sql); }

    // A new start of Kestova on the same file.
    void Restart() {
        m_store.Close();
        ASSERT_FALSE(m_store.Open(QStringLiteral("ptkz")));
        // Opening alone does not stand for a new start; clearing 今日 is a separate step that the
        // tests on undo depend on.
        ASSERT_FALSE(m_store.ResetTodayMarks());
    }

    // Declared before the store, so it is created first and destroyed last. The store is thus gone
    // before its directory is.
    ScopedWorkDir m_dir;
    // The store's clock stands still at Monday 9:30. Tests that need another moment pass it in
    // themselves.
    RosterStore m_store{[] { return kMonday; }};
};

TEST_F(DrawRecordsTest, TheDrawTablesJoinTheOriginalThreeUnchanged) {
    EXPECT_EQ(Rows(QStringLiteral("select name from sqlite_master where type = 'table'")),
              (QStringList{"_name_ten", "_name_abc", "_form", "_absent", "_round", "_history"}));
    EXPECT_EQ(Rows(QStringLiteral("PRAGMA table_info(_absent)")),
              (QStringList{"0|序号|INTEGER|0|NULL|0", "1|日期|VARCHAR(10)|0|NULL|0"}));
    // Opening again finds them there (with the index of the history's times) and leaves them be.
    m_store.Close();
    ASSERT_FALSE(m_store.Open(QStringLiteral("ptkz")));
    // The six tables and one index make seven; a second opening that created anything more would
    // raise the count.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from sqlite_master")), QStringList{"7"});
}

TEST_F(DrawRecordsTest, AbsentMarksCountOnTheirDayAndStayUntilTheRosterIsReplaced) {
    RosterStore& marks = m_store;
    ASSERT_FALSE(marks.SetAbsent(kMonday.date(), {2, 5}));
    // Collects the sequence numbers marked absent on one day. The roll is read in grade mode, but
    // SetAbsent takes no mode, so the marks hold for both.
    const auto absentOn = [&](const QDate& day) {
        std::vector<int> absent;
        const RosterResult<std::vector<Attendance>> roll = marks.Roll(ScoringMode::Grade, day);
        for (const Attendance& student : *roll)
            if (student.absent)
                absent.push_back(student.sequence);
        return absent;
    };
    EXPECT_EQ(absentOn(kMonday.date()), (std::vector<int>{2, 5}));
    EXPECT_TRUE(absentOn(kTuesday.date()).empty());
    EXPECT_FALSE(*marks.AnyAbsent(kTuesday.date()));

    // Tuesday's checklist, then Monday's saved again: each replaces its own day only.
    ASSERT_FALSE(marks.SetAbsent(kTuesday.date(), {5, 7}));
    ASSERT_FALSE(marks.SetAbsent(kMonday.date(), {3}));
    EXPECT_EQ(absentOn(kMonday.date()), std::vector<int>{3});
    EXPECT_EQ(absentOn(kTuesday.date()), (std::vector<int>{5, 7}));
    const QString all = QStringLiteral("select 序号, 日期 from _absent order by 日期, 序号");
    EXPECT_EQ(Rows(all), (QStringList{"3|2024-03-04", "5|2024-03-05", "7|2024-03-05"}));
    // An empty list is a valid checklist: it clears Tuesday's marks and leaves Monday's alone.
    ASSERT_FALSE(marks.SetAbsent(kTuesday.date(), {}));
    EXPECT_EQ(Rows(all), QStringList{"3|2024-03-04"});

    // The marks name students by number: the editor's save and an import renumber, so every
    // day's marks go.
    ASSERT_FALSE(marks.SetAbsent(kTuesday.date(), {1}));
    ASSERT_FALSE(m_store.WriteTable(ScoringMode::Grade, {}, {{}}));
    EXPECT_EQ(Rows(all), QStringList());
    ASSERT_FALSE(marks.SetAbsent(kMonday.date(), {1}));
    ASSERT_FALSE(marks.SetAbsent(kTuesday.date(), {1}));
    ASSERT_FALSE(m_store.ReplaceRoster({QStringLiteral("新生")}));
    EXPECT_EQ(Rows(all), QStringList());
}

TEST_F(DrawRecordsTest, AbsentStudentsAreNeverDrawnInEitherMode) {
    // Leaves only 3 and 7 present. Six draws in rounds mode therefore go beyond a single round of
    // two, so absentees must stay out when a new round begins as well.
    ASSERT_FALSE(m_store.SetAbsent(kMonday.date(), {1, 2, 4, 5, 6, 8}));
    for (const DrawMode mode : {DrawMode::Random, DrawMode::Rounds}) {
        for (int chance = 1; chance <= 6; ++chance) {
            SCOPED_TRACE(testing::Message() << int(mode) << " chance " << chance);
            const RosterResult<DrawOutcome> drawn = Draw(ScoringMode::TenPoint, mode, chance);
            ASSERT_TRUE(drawn) << int(drawn.error.kind);
            EXPECT_TRUE(drawn->student.sequence == 3 || drawn->student.sequence == 7);
            EXPECT_EQ(drawn->rollingNames.size(), RollCallDraw::kRolledNames);
            // The rolling names have to end on the drawn student, and the names before it must
            // also come from those present.
            EXPECT_EQ(drawn->rollingNames.last(), drawn->student.name);
            for (const QString& name : drawn->rollingNames)
                EXPECT_TRUE(name == "学生3" || name == "学生7") << qPrintable(name);
        }
    }
    // Tomorrow everyone is back.
    std::set<int> drawn;
    // The marks were set for Monday only, so eight different chances on Tuesday must reach eight
    // different students.
    for (int chance = 1; chance <= 8; ++chance)
        drawn.insert(
            Draw(ScoringMode::TenPoint, DrawMode::Random, chance, kTuesday)->student.sequence);
    EXPECT_EQ(drawn.size(), 8u);
}

TEST_F(DrawRecordsTest, NobodyPresentAndNobodyAtAllAreToldApart) {
    // With everyone absent the roster still has rows, so the outcome must be NobodyPresent.
    // EmptyRoster is kept for the case below, where no students are left.
    ASSERT_FALSE(m_store.SetAbsent(kMonday.date(), {1, 2, 3, 4, 5, 6, 7, 8}));
    for (const DrawMode mode : {DrawMode::Random, DrawMode::Rounds})
        EXPECT_EQ(Draw(ScoringMode::Grade, mode)->kind, DrawOutcome::Kind::NobodyPresent);
    ASSERT_FALSE(m_store.ReplaceRoster({}));
    for (const DrawMode mode : {DrawMode::Random, DrawMode::Rounds})
        EXPECT_EQ(Draw(ScoringMode::Grade, mode)->kind, DrawOutcome::Kind::EmptyRoster);
    // The four draws that found nobody must leave no trace in the history.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from _history")), QStringList{"0"});
}

TEST_F(DrawRecordsTest, RoundsGoOnAcrossARestartPerModeAndAnImportStartsAnew) {
    std::set<int> called;
    for (int call = 1; call <= 8; ++call) {
        // Restarting in the middle shows that the round is kept in the file: the fifth call must
        // leave 3, not begin again at 7.
        if (call == 5)
            Restart();
        const RosterResult<DrawOutcome> drawn = Draw(ScoringMode::Grade, DrawMode::Rounds, 3);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->leftInRound, 8 - call);
        // insert reports false for a number already called, so a repeat within the round fails
        // here.
        EXPECT_TRUE(called.insert(drawn->student.sequence).second) << call;
    }
    // The ten-point mode keeps a round of its own.
    EXPECT_EQ(Draw(ScoringMode::TenPoint, DrawMode::Rounds)->leftInRound, 7);
    // The ninth grade draw opens a new round, leaving 7 of 8. The count below shows that the
    // finished round's rows were dropped, as each mode holds just one.
    EXPECT_EQ(Draw(ScoringMode::Grade, DrawMode::Rounds)->leftInRound, 7);
    EXPECT_EQ(Rows(QStringLiteral("select 模式, count(*) from _round group by 模式")),
              (QStringList{"1|1", "2|1"}));
    // Every draw is in the history, with no result yet.
    EXPECT_EQ(Rows(QStringLiteral("select count(*), sum(结果 = '') from _history")),
              QStringList{"10|10"});

    // Replacing the roster empties the rounds of both modes, since the numbers they hold belonged
    // to the former students.
    ASSERT_FALSE(m_store.ReplaceRoster({QStringLiteral("新生")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from _round")), QStringList{"0"});
    ASSERT_FALSE(m_store.WriteTable(ScoringMode::Grade, {}, {{}}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from _round")), QStringList{"0"});
}

TEST_F(DrawRecordsTest, ScoresFillTheirDrawsRowAndUndoTakesThemBack) {
    const DrawnStudent first = Draw(ScoringMode::TenPoint, DrawMode::Random, 3)->student;
    ASSERT_FALSE(m_store.RecordPoints(first, 7));
    const DrawnStudent again = Draw(ScoringMode::TenPoint, DrawMode::Random, 3)->student;
    ASSERT_FALSE(m_store.RecordPoints(again, 4));
    // A score whose draw left no row gets one of its own.
    ASSERT_FALSE(m_store.RecordPoints({5, QStringLiteral("学生5")}, 9));
    // 之前今日 holds what 今日 was before the score, which is what an undo needs to restore it. 学生3's
    // second score therefore carries the 7 of the first.
    EXPECT_EQ(Rows(QStringLiteral("select 模式, 序号, 姓名, 结果, 之前今日, 撤销 from _history")),
              (QStringList{"1|3|学生3|7|0|0", "1|3|学生3|4|7|0", "1|5|学生5|9|0|0"}));
    // The total is 7 + 4 = 11, while 今日 shows only the latest score.
    EXPECT_EQ(Rows(QStringLiteral("select 总分, 今日 from _name_ten where 序号 = 3")),
              QStringList{"11|4"});

    // Newest first: 学生5's 9, then 学生3's 4, then 学生3's 7.
    for (const QString& expected : {QStringLiteral("9"), QStringLiteral("4")}) {
        const RosterResult<std::optional<HistoryEvent>> last =
            m_store.LastUndoable(ScoringMode::TenPoint);
        ASSERT_TRUE(last && *last);
        EXPECT_EQ((*last)->result, expected);
        // The first star opens the result and the second the optional inside it; the assertion
        // above has checked both.
        ASSERT_FALSE(m_store.Undo(**last));
    }
    // After 9 and 4 are undone, 学生3 is back at a total of 11 - 4 = 7 with 今日 at 7 again, and 学生5
    // is back at 0.
    EXPECT_EQ(Rows(QStringLiteral("select 总分, 今日 from _name_ten where 序号 in (3, 5)")),
              (QStringList{"7|7", "0|0"}));
    // Undone rows stay in the history and are only marked, which is how LastUndoable passes over
    // them to the next older score.
    EXPECT_EQ(Rows(QStringLiteral("select 撤销 from _history")), (QStringList{"0", "1", "1"}));
    // Nothing of the grade mode to undo.
    EXPECT_FALSE(*m_store.LastUndoable(ScoringMode::Grade));
}

TEST_F(DrawRecordsTest, UndoingAGradeRestoresItsCounterAndTheEarlierToday) {
    const DrawnStudent student{2, QStringLiteral("学生2")};
    // No draw comes before these grades, so each of them gets a history row of its own to undo.
    ASSERT_FALSE(m_store.RecordGrade(student, QStringLiteral("B")));
    ASSERT_FALSE(m_store.RecordGrade(student, QStringLiteral("D")));
    ASSERT_FALSE(m_store.Undo(**m_store.LastUndoable(ScoringMode::Grade)));
    // D's counter returns to 0, and 今日 goes back to the B given before it rather than being
    // cleared.
    EXPECT_EQ(Rows(QStringLiteral("select A, B, C, D, 今日 from _name_abc where 序号 = 2")),
              QStringList{"0|1|0|0|B"});
    ASSERT_FALSE(m_store.Undo(**m_store.LastUndoable(ScoringMode::Grade)));
    EXPECT_EQ(Rows(QStringLiteral("select A, B, C, D, 今日 from _name_abc where 序号 = 2")),
              QStringList{"0|0|0|0|"});
    EXPECT_FALSE(*m_store.LastUndoable(ScoringMode::Grade));
}

TEST_F(DrawRecordsTest, UndoAfterANewStartLeavesTodayAndAfterAnImportChangesNothing) {
    const DrawnStudent first{1, QStringLiteral("学生1")};
    ASSERT_FALSE(m_store.RecordGrade(first, QStringLiteral("B")));
    ASSERT_FALSE(m_store.RecordGrade(first, QStringLiteral("A")));
    // A start of Kestova clears 今日 for a new day; the undo takes the counter back but does not
    // bring yesterday's B into today.
    Restart();
    ASSERT_FALSE(m_store.Undo(**m_store.LastUndoable(ScoringMode::Grade)));
    // The A is taken back and B's counter stays at 1, while 今日 remains as the restart left it.
    EXPECT_EQ(Rows(QStringLiteral("select A, B, 今日 from _name_abc where 序号 = 1")),
              QStringList{"0|1|"});

    ASSERT_FALSE(m_store.RecordGrade({2, QStringLiteral("学生2")}, QStringLiteral("C")));
    // The new roster also has a student numbered 2, so only the name can reveal that 学生2 is gone.
    // The history survives the import, which is why the stale event can still be found.
    ASSERT_FALSE(m_store.ReplaceRoster({QStringLiteral("别人"), QStringLiteral("他人")}));
    const HistoryEvent stale = **m_store.LastUndoable(ScoringMode::Grade);
    EXPECT_EQ(stale.name, QStringLiteral("学生2"));
    const RosterStatus failure = m_store.Undo(stale);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, RosterErrorKind::StudentGone);
    EXPECT_EQ(failure->name, QStringLiteral("学生2"));
    EXPECT_EQ(Rows(QStringLiteral("select C, 今日 from _name_abc")), (QStringList{"0|", "0|"}));
    // A refused undo must not mark its row, just as it must not touch the new students' counters.
    EXPECT_EQ(Rows(QStringLiteral("select 撤销 from _history where 姓名 = '学生2'")),
              QStringList{"0"});
}

TEST_F(DrawRecordsTest, UndoingAZeroOfAnEarlierStartLeavesTheResetToday) {
    // Each score fills its draw's row, which keeps the draw's time, a while before the score.
    const auto scoreFirst = [&](int points) {
        // Drawn 30 seconds before the store's clock, so the row's time is earlier than the moment
        // of scoring, as in use.
        const DrawnStudent drawn =
            Draw(ScoringMode::TenPoint, DrawMode::Random, 1, kMonday.addSecs(-30))->student;
        ASSERT_FALSE(m_store.RecordPoints(drawn, points));
    };
    const auto undo = [&] {
        ASSERT_FALSE(m_store.Undo(**m_store.LastUndoable(ScoringMode::TenPoint)));
    };
    const auto first = [&] {
        return Rows(QStringLiteral("select 总分, 今日 from _name_ten where 序号 = 1"));
    };
    scoreFirst(5);
    scoreFirst(0);
    // The reset's 0 is not the 0 given before it: the undo must not bring back the 5.
    Restart();
    // The row of the 0 remembers an earlier 5, but 今日 now holds the reset's 0. The total stays at
    // 5 - 0 = 5 and 今日 stays at 0.
    undo();
    EXPECT_EQ(first(), QStringList{"5|0"});
    undo();
    EXPECT_EQ(first(), QStringList{"0|0"});

    // Within this start a 0 gives 今日 back as any score does, down to the reset's 0.
    scoreFirst(4);
    scoreFirst(0);
    // No restart came between these two scores, so the remembered 4 is brought back; the second
    // undo then returns to 0.
    undo();
    EXPECT_EQ(first(), QStringList{"4|4"});
    undo();
    EXPECT_EQ(first(), QStringList{"0|0"});
}

TEST_F(DrawRecordsTest, AScoreGoesOnlyToTheDrawnStudentByNumberAndName) {
    // 学生7 is drawn; then an earlier row is deleted in the editor, and 学生8 now has 序号 7.
    const DrawOutcome drawn = *Draw(ScoringMode::TenPoint, DrawMode::Random, 7);
    ASSERT_EQ(drawn.student.name, QStringLiteral("学生7"));
    std::vector<QStringList> rows;
    // Leaves out 学生6, so everyone after moves up by one: 学生7 becomes number 6 and 学生8 becomes
    // number 7.
    for (const int kept : {1, 2, 3, 4, 5, 7, 8})
        rows.push_back({QStringLiteral("学生%1").arg(kept), QStringLiteral("0")});
    ASSERT_FALSE(m_store.WriteTable(
        ScoringMode::TenPoint, {{QStringLiteral("姓名"), false}, {QStringLiteral("总分"), true}},
        rows));
    const QStringList before = Rows(QStringLiteral("select * from _name_ten"));

    // The first student's number is still in use, but by 学生8; the second has neither a matching
    // number nor name. Both must be refused in the same way, and the failure must name the student
    // who was asked for.
    for (const DrawnStudent& gone : {drawn.student, DrawnStudent{42, QStringLiteral("无名")}}) {
        SCOPED_TRACE(qPrintable(gone.name));
        const RosterStatus failure = m_store.RecordPoints(gone, 5);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, RosterErrorKind::StudentGone);
        EXPECT_EQ(failure->sequence, gone.sequence);
        EXPECT_EQ(failure->name, gone.name);
        EXPECT_EQ(failure->rollbackFailure, QString());
    }
    EXPECT_EQ(Rows(QStringLiteral("select * from _name_ten")), before);
    // The draw itself stays in the history, but a refused score must not fill in its result.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from _history where 结果 <> ''")),
              QStringList{"0"});
    // The grade table went through the same: a grade finds nobody under a stale number either.
    ASSERT_FALSE(m_store.ReplaceRoster({QStringLiteral("甲")}));
    // Number 1 exists but belongs to 甲, so the grade for 乙 finds nobody and the row below stays
    // unchanged.
    EXPECT_EQ(m_store.RecordGrade({1, QStringLiteral("乙")}, QStringLiteral("A"))->kind,
              RosterErrorKind::StudentGone);
    EXPECT_EQ(Rows(QStringLiteral("select A, 今日 from _name_abc")), QStringList{"0|"});
}

TEST_F(DrawRecordsTest, AClosedStoreRefusesEveryOperationWithoutEngineText) {
    m_store.Close();
    const DrawnStudent student{1, QStringLiteral("学生1")};
    // All five calls run while the list is being built, before the first check, so one refusal
    // must not alter how the next call answers.
    for (const RosterStatus& failure :
         {m_store.RecordPoints(student, 5), m_store.RecordGrade(student, QStringLiteral("A")),
          m_store.SetAbsent(kMonday.date(), {1}), m_store.ReplaceRoster({}),
          m_store.ResetTodayMarks()}) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, RosterErrorKind::Closed);
        EXPECT_EQ(failure->detail, QString());
    }
    // These two return a value or an error instead of a bare status, so the reason is read from
    // error.
    EXPECT_EQ(m_store.TenPointRanking(RankingPeriod::AllTime).error.kind, RosterErrorKind::Closed);
    EXPECT_EQ(Draw(ScoringMode::TenPoint, DrawMode::Random).error.kind, RosterErrorKind::Closed);
}

TEST_F(DrawRecordsTest, HistoryPagesRunNewestFirstAndTodayStopsAtItsStart) {
    // The given names match nobody in the roster, yet they come back unchanged: the history keeps
    // the name it is handed and does not look it up by number.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(m_store.RecordDraw(
            {kMonday.addSecs(i), ScoringMode::Grade, 1, QStringLiteral("周一%1").arg(i)}));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_store.RecordDraw(
            {kTuesday.addSecs(i), ScoringMode::Grade, 1, QStringLiteral("周二%1").arg(i)}));
    const auto names = [](const std::vector<HistoryEvent>& events) {
        QStringList list;
        for (const HistoryEvent& event : events)
            list << event.name;
        return list;
    };
    // Row 0 asks for the newest page. The row of a page's last event then serves as the starting
    // point for the next one, which continues with older events and does not repeat that event.
    const auto all = *m_store.HistoryPage(HistoryPeriod::All, kTuesday.date(), 0, 3);
    EXPECT_EQ(names(all), (QStringList{"周二2", "周二1", "周二0"}));
    EXPECT_EQ(names(*m_store.HistoryPage(HistoryPeriod::All, kTuesday.date(), all.back().row, 3)),
              (QStringList{"周一4", "周一3", "周一2"}));
    // The limit of 10 leaves room for Monday's events, so only the day's start can have stopped
    // the page at three.
    EXPECT_EQ(names(*m_store.HistoryPage(HistoryPeriod::Today, kTuesday.date(), 0, 10)),
              (QStringList{"周二2", "周二1", "周二0"}));
    // Tuesday's third draw was made two seconds after 9:30:00. Times are stored as text in this
    // form.
    EXPECT_EQ(all.front().time, QStringLiteral("2024-03-05 09:30:02"));
}

}  // namespace
