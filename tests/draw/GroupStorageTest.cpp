/*
 * Tests groupings and draws against a real roster database of eight numbered students. A grouping
 * is stored through GroupStore; GroupDraw chooses from it and RollCallDraw from the roster, and
 * recording a choice writes the history and, in rounds mode, the round. Stored rows are read back
 * by SQL or through the stores, so the checks show what was written and not just what was
 * returned. Absences belong to one day, and the dates hang on the fixed kNow, so results do not
 * depend on the clock.
 */
#include "draw/GroupCandidates.h"
#include "draw/GroupDraw.h"
#include "draw/RollCallDraw.h"
#include "roster/GroupStore.h"
#include "roster/RecentCalls.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteStatement.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// The other times are relative to this one: 60 seconds later is the 09:31:00 expected of the
// second grouping, and 60 days earlier lies outside the recent calls.
const QDateTime kNow(QDate(2027, 1, 4), QTime(9, 30));

// A class of eight in a fresh folder; 学生N has 序号 N.
class GroupStorageTest : public testing::Test {
protected:
    void SetUp() override {
        // A roster status is true when it holds an error, hence ASSERT_FALSE for success here and
        // below.
        ASSERT_FALSE(m_store.Open(QStringLiteral("ptkz")));
        ASSERT_FALSE(m_store.ReplaceRoster(NumberedStudents(8)));
    }

    // Gives a number from 1 to count, both included. The lambda draws from the fixture's
    // generator, so it must not outlive the test, and successive callables continue one sequence
    // instead of restarting it.
    RoundPicker::RandomIndex Seeded() {
        return
            [this](int count) { return std::uniform_int_distribution<int>(1, count)(m_generator); };
    }

    // Returns the first column of the first row, or -1 without a row, so an expected 0 cannot be
    // met by a missing result.
    int Count(const QString& sql) {
        SqliteStatement& statement = m_store.Connection().Prepared(sql);
        // The statement may have been used before; the reset makes Step() begin at the first row.
        statement.Reset();
        return statement.Step() ? int(statement.Integer(0)) : -1;
    }

    ScopedWorkDir m_dir;
    RosterStore m_store;
    std::mt19937 m_generator{29};
};

TEST_F(GroupStorageTest, CandidatesAreThePresentWithTheModesScores) {
    m_store.Connection().Execute(QStringLiteral(
        "update _name_ten set 总分 = 序号 * 10; update _name_abc set A = 1, B = 2, D = 序号"));
    ASSERT_FALSE(m_store.SetAbsent(kNow.date(), {2, 5}));
    for (const ScoringMode mode : {ScoringMode::TenPoint, ScoringMode::Grade}) {
        const RosterResult<std::vector<GroupCandidate>> present =
            GroupCandidates::Present(m_store, mode, kNow.date());
        ASSERT_TRUE(present);
        std::vector<int> sequences;
        for (const GroupCandidate& student : *present) {
            sequences.push_back(student.sequence);
            // Grades weigh A as 4, B as 3 and D as 1: student 3, with A = 1, B = 2 and D = 3,
            // scores 4 + 6 + 3 = 13, against 30 in ten-point mode.
            const int expected = mode == ScoringMode::TenPoint ? student.sequence * 10
                                                               : 4 + 2 * 3 + student.sequence;
            EXPECT_EQ(student.score, expected) << student.name.toStdString();
        }
        EXPECT_EQ(sequences, (std::vector<int>{1, 3, 4, 6, 7, 8}));
    }
    // The marks are today's: tomorrow everyone is present again.
    EXPECT_EQ(
        GroupCandidates::Present(m_store, ScoringMode::TenPoint, kNow.date().addDays(1))->size(),
        8u);
}

TEST_F(GroupStorageTest, AKeptGroupingReplacesTheLastAndOutlivesARestart) {
    GroupStore groups(m_store.Connection());
    EXPECT_TRUE(groups.Kept()->groups.empty());
    const std::vector<StudentGroup> first = {{{1, QStringLiteral("学生1"), 0}},
                                             {{2, QStringLiteral("学生2"), 0}}};
    ASSERT_FALSE(groups.Keep(first, kNow));
    const std::vector<StudentGroup> second = {
        {{3, QStringLiteral("学生3"), 0}, {1, QStringLiteral("学生1"), 0}},
        {{2, QStringLiteral("学生2"), 0}},
        {{8, QStringLiteral("学生8"), 0}, {5, QStringLiteral("学生5"), 0}}};
    ASSERT_FALSE(groups.Keep(second, kNow.addSecs(60)));
    // Marks group 2 as called in the present round, without any student's call.
    ASSERT_FALSE(groups.RecordDraw(2, true, false, {}));

    // Closing the store makes the next checks read what was stored; groups, bound to the old
    // connection, is not used again.
    m_store.Close();
    ASSERT_FALSE(m_store.Open(QStringLiteral("ptkz")));
    GroupStore reopened(m_store.Connection());
    const RosterResult<KeptGrouping> kept = reopened.Kept();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->time, QStringLiteral("2027-01-04 09:31:00"));
    ASSERT_EQ(kept->groups.size(), 3u);
    std::vector<std::vector<int>> members;
    for (const StudentGroup& group : kept->groups) {
        members.emplace_back();
        for (const GroupCandidate& member : group)
            members.back().push_back(member.sequence);
    }
    // Members keep the order they were given in: {3, 1} is not sorted.
    EXPECT_EQ(members, (std::vector<std::vector<int>>{{3, 1}, {2}, {8, 5}}));
    EXPECT_EQ(*reopened.CalledInRound(), (std::set<int>{2}));
    // A new grouping starts a new round of groups.
    ASSERT_FALSE(reopened.Keep(first, kNow));
    EXPECT_TRUE(reopened.CalledInRound()->empty());
}

TEST_F(GroupStorageTest, GroupDrawsInRoundsTakeEachGroupOnceAndCallEveryMember) {
    const std::vector<StudentGroup> kept = {
        {{1, QStringLiteral("学生1"), 0}, {2, QStringLiteral("学生2"), 0}},
        {{3, QStringLiteral("学生3"), 0}, {4, QStringLiteral("学生4"), 0}},
        {{5, QStringLiteral("学生5"), 0}, {6, QStringLiteral("学生6"), 0}}};
    ASSERT_FALSE(GroupStore(m_store.Connection()).Keep(kept, kNow));
    GroupDraw draw(m_store, Seeded());
    std::multiset<int> drawn;
    for (int call = 0; call < 4; ++call) {
        const RosterResult<GroupDrawOutcome> outcome =
            draw.Choose(ScoringMode::TenPoint, DrawMode::Rounds, kNow.date());
        ASSERT_TRUE(outcome);
        ASSERT_EQ(outcome->kind, GroupDrawOutcome::Kind::Drawn);
        EXPECT_EQ(outcome->rollingNames.last(), StudentGroups::GroupName(outcome->group));
        EXPECT_EQ(outcome->members.size(), 2u);
        EXPECT_EQ(outcome->newRound, call == 3);
        // Left after this draw: 2, 1, 0 for the three groups, then the fourth draw opens a new
        // round and leaves 2 again.
        EXPECT_EQ(*outcome->leftInRound, call == 3 ? 2 : 2 - call);
        // Choose() only picks; the next call knows the group as taken because this line records
        // it.
        ASSERT_FALSE(draw.Record(*outcome, DrawMode::Rounds, ScoringMode::TenPoint, kNow));
        drawn.insert(outcome->group);
    }
    // The first three draws took each group once.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from _history")), 8);
    // A group's call leaves the students' own round alone.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from _round")), 0);
}

TEST_F(GroupStorageTest, AGroupDrawWithoutAGroupingSaysSo) {
    const RosterResult<GroupDrawOutcome> outcome =
        GroupDraw(m_store, Seeded()).Choose(ScoringMode::TenPoint, DrawMode::Random, kNow.date());
    // No grouping is an ordinary outcome and not an error, so the result itself is valid.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, GroupDrawOutcome::Kind::NoGrouping);
}

TEST_F(GroupStorageTest, AGroupDrawLeavesOutTheAbsentAndNeverDrawsAGroupWithNobodyPresent) {
    const std::vector<StudentGroup> kept = {
        {{1, QStringLiteral("学生1"), 0}, {2, QStringLiteral("学生2"), 0}},
        {{3, QStringLiteral("学生3"), 0}, {4, QStringLiteral("学生4"), 0}},
        // Kept before the roster changed: number 5 is now 学生5, not this member.
        {{5, QStringLiteral("旧名"), 0}, {6, QStringLiteral("学生6"), 0}}};
    ASSERT_FALSE(GroupStore(m_store.Connection()).Keep(kept, kNow));
    // Group 1 loses both members and group 2 keeps only 4. The mark on 5 is for today's 学生5, so
    // 旧名, who has the same number in group 3, stays.
    ASSERT_FALSE(m_store.SetAbsent(kNow.date(), {1, 2, 3, 5}));
    GroupDraw draw(m_store, Seeded());
    std::set<int> drawn;
    // Enough random draws for both eligible groups to turn up, which the set checked after the
    // loop requires.
    for (int call = 0; call < 40; ++call) {
        const RosterResult<GroupDrawOutcome> outcome =
            draw.Choose(ScoringMode::TenPoint, DrawMode::Random, kNow.date());
        ASSERT_TRUE(outcome);
        ASSERT_EQ(outcome->kind, GroupDrawOutcome::Kind::Drawn);
        drawn.insert(outcome->group);
        std::vector<int> members;
        for (const GroupCandidate& member : outcome->members)
            members.push_back(member.sequence);
        const std::vector<int> expected =
            outcome->group == 2 ? std::vector<int>{4} : std::vector<int>{5, 6};
        EXPECT_EQ(members, expected);
        // Only the groups with someone present roll by.
        EXPECT_FALSE(outcome->rollingNames.contains(StudentGroups::GroupName(1)));
        if (call == 0) {
            ASSERT_FALSE(draw.Record(*outcome, DrawMode::Random, ScoringMode::TenPoint, kNow));
            EXPECT_EQ(
                Count(QStringLiteral("select count(*) from _history where 序号 in (1, 2, 3)")), 0);
            EXPECT_EQ(Count(QStringLiteral("select count(*) from _history")),
                      int(outcome->members.size()));
        }
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 3}));

    const std::vector<StudentGroup> absentOnly = {{{1, QStringLiteral("学生1"), 0}},
                                                  {{2, QStringLiteral("学生2"), 0}}};
    // Students 1 and 2 are still marked absent, so both new groups have nobody present.
    ASSERT_FALSE(GroupStore(m_store.Connection()).Keep(absentOnly, kNow));
    const RosterResult<GroupDrawOutcome> nobody =
        draw.Choose(ScoringMode::TenPoint, DrawMode::Rounds, kNow.date());
    ASSERT_TRUE(nobody);
    EXPECT_EQ(nobody->kind, GroupDrawOutcome::Kind::NobodyPresent);
}

TEST_F(GroupStorageTest, AGroupDrawsRoundMarkAndItsMembersCallsAreOneTransaction) {
    const std::vector<StudentGroup> kept = {
        {{1, QStringLiteral("学生1"), 0}, {2, QStringLiteral("学生2"), 0}},
        {{3, QStringLiteral("学生3"), 0}}};
    GroupStore groups(m_store.Connection());
    ASSERT_FALSE(groups.Keep(kept, kNow));
    // Gives the round a state worth losing: if the restart below were not rolled back, group 1
    // would be missing from it.
    ASSERT_FALSE(groups.RecordDraw(1, true, false, {}));
    // The second member's row is refused by the engine: the round's restart, the group's mark
    // and the first member's row go back with it.
    m_store.Connection().Execute(
        QStringLiteral("create trigger refuse_second before insert on _history when new.序号 = 2 "
                       "begin select raise(abort, 'refused'); end"));
    GroupDraw draw(m_store, Seeded());
    // Built by hand so that the refused student 2 comes second and there is already a first
    // member's row to take back.
    GroupDrawOutcome outcome;
    outcome.group = 2;
    outcome.newRound = true;
    outcome.members = kept[0];
    const RosterStatus failure =
        draw.Record(outcome, DrawMode::Rounds, ScoringMode::TenPoint, kNow);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, RosterErrorKind::Engine);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from _history")), 0);
    EXPECT_EQ(*groups.CalledInRound(), (std::set<int>{1}));

    m_store.Connection().Execute(QStringLiteral("drop trigger refuse_second"));
    ASSERT_FALSE(draw.Record(outcome, DrawMode::Rounds, ScoringMode::TenPoint, kNow));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from _history")), 2);
    EXPECT_EQ(*groups.CalledInRound(), (std::set<int>{2}));
}

TEST_F(GroupStorageTest, SeveralStudentsAreDifferentPresentAndEachInHistoryAndRound) {
    ASSERT_FALSE(m_store.SetAbsent(kNow.date(), {4}));
    RollCallDraw draw(m_store, Seeded());
    std::set<int> calledInRound;
    for (int call = 0; call < 3; ++call) {
        const RosterResult<DrawOutcome> outcome =
            draw.Draw(ScoringMode::TenPoint, DrawMode::Rounds, kNow, 3);
        ASSERT_TRUE(outcome);
        ASSERT_EQ(outcome->students.size(), 3u);
        std::set<int> these;
        for (const DrawnStudent& student : outcome->students) {
            EXPECT_NE(student.sequence, 4) << "an absent student was drawn";
            EXPECT_GT(student.historyRow, 0);
            these.insert(student.sequence);
        }
        // Holds for the third call too, which spans two rounds: the student who closes the first
        // may not also open the next.
        EXPECT_EQ(these.size(), 3u);
        // Only the first two calls lie wholly in one round; the third may repeat earlier students.
        if (call < 2) {
            for (const int student : these)
                EXPECT_FALSE(calledInRound.contains(student)) << "called twice in a round";
            calledInRound.insert(these.begin(), these.end());
        }
    }
    // Seven present: 3 + 3, then the seventh and two of a new round.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from _history")), 9);
    // Only the new round's two students remain; the first round's marks went when it ended.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from _round")), 2);
}

TEST_F(GroupStorageTest, LeastCalledCountsTheLastThirtyDaysAndNeverDrawsTheAbsent) {
    // 学生1 was called ten times this week, 学生2 ten times two months ago.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(m_store.RecordDraw(
            {kNow.addDays(-2), ScoringMode::TenPoint, 1, QStringLiteral("学生1"), false, false}));
        ASSERT_TRUE(m_store.RecordDraw(
            {kNow.addDays(-60), ScoringMode::Grade, 2, QStringLiteral("学生2"), false, false}));
    }
    // Students without a call in the window have no entry, so 学生2 is missing and not listed with
    // 0.
    const RosterResult<std::map<QString, int>> recent =
        RecentCalls(m_store.Connection()).Since(kNow.addDays(-29));
    ASSERT_TRUE(recent);
    EXPECT_EQ(*recent, (std::map<QString, int>{{QStringLiteral("学生1"), 10}}));

    ASSERT_FALSE(m_store.SetAbsent(kNow.date(), {3}));
    RollCallDraw draw(m_store, Seeded());
    std::map<int, int> drawn;
    for (int call = 0; call < 2000; ++call) {
        // Chosen but not recorded, so the counts and thus the odds are the same in all 2000 draws.
        const RosterResult<DrawOutcome> outcome =
            draw.Choose(ScoringMode::TenPoint, DrawMode::LeastCalled, kNow);
        ASSERT_TRUE(outcome);
        ++drawn[outcome->student.sequence];
        ASSERT_EQ(outcome->recentCalls.size(), 1u);
        // The count includes the draw being made: 10 + 1 for 学生1 and 0 + 1 for the others.
        EXPECT_EQ(outcome->recentCalls[0], outcome->student.sequence == 1 ? 11 : 1);
    }
    // Indexing a map adds a missing key with 0, so this holds when student 3 never came up.
    EXPECT_EQ(drawn[3], 0) << "an absent student was drawn";
    // Weights 1 for 学生1 and 11 for the six others: 2000 / 67 ≈ 30 against ≈ 328 each.
    EXPECT_LT(drawn[1], 70);
    // The bounds leave room for chance: the standard deviation is about 5 around 30 and 17 around
    // 328, so 70 and 250 are both more than four deviations away.
    for (const int student : {2, 4, 5, 6, 7, 8})
        EXPECT_GT(drawn[student], 250) << student;
}

}  // namespace
