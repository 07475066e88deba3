/*
 * Checks which rows the roster's queries return and in what order, on a small roster that SetUp
 * writes with plain SQL. The verse lookups are run directly as prepared statements through Lines;
 * rankings, the chosen verse and the editor's table go through the methods of RosterStore. No
 * reset of the today marks follows the open, so the marks inserted stay in place for the rankings
 * of today.
 */
#include "support/SqlTestSupport.h"
#include "support/TestSupport.h"

#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"

#include <gtest/gtest.h>

namespace {

// An opened roster with a few students and verse lines.
class RosterSchemaTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_store.Open(QStringLiteral("ptkz")), std::nullopt);
        // The rows are picked for their edge cases: 甲 and 丙 share a total of 30, 乙 and 丙 share
        // their grade counts, one verse holds quotes and the last one is NULL, which no lookup
        // below returns.
        Exec(m_store.Connection(),
             QStringLiteral("INSERT INTO _name_ten VALUES (1, '甲', 30, 0);"
                            "INSERT INTO _name_ten VALUES (2, '乙', 50, 9);"
                            "INSERT INTO _name_ten VALUES (3, '丙', 30, 8);"
                            "INSERT INTO _name_abc VALUES (1, '甲', 1, 0, 0, 0, '');"
                            "INSERT INTO _name_abc VALUES (2, '乙', 1, 2, 0, 0, 'B');"
                            "INSERT INTO _name_abc VALUES (3, '丙', 1, 2, 0, 0, 'A');"
                            "INSERT INTO _form VALUES (1, '床前明月光');"
                            "INSERT INTO _form VALUES (2, 'It''s O''Neil''s line');"
                            "INSERT INTO _form VALUES (3, '举头望明月');"
                            "INSERT INTO _form VALUES (4, '低头思故乡');"
                            "INSERT INTO _form VALUES (5, NULL)"));
    }

    // The lines a verse lookup finds for the two characters, in result order.
    QStringList Lines(const QString& statement, const QString& last, const QString& previous) {
        // Parameters count from 1 and result columns from 0. The later character is bound first,
        // the one before it second.
        SqliteStatement& lookup = m_store.Connection().Prepared(statement);
        lookup.Bind(1, last).Bind(2, previous);
        QStringList lines;
        while (lookup.Step())
            lines << lookup.Text(0);
        // SQLite wants a statement that has been stepped to be reset before it is bound again; the
        // reset also ends its read of the file.
        lookup.Reset();
        return lines;
    }

    template <typename Row>
    static QStringList Names(const RosterResult<std::vector<Row>>& rows) {
        // Reads the value without checking for an error, so the result passed in must be a
        // successful one.
        QStringList names;
        for (const Row& row : *rows)
            names << row.name;
        return names;
    }

    ScopedWorkDir m_dir;
    RosterStore m_store;
};

TEST_F(RosterSchemaTest, VerseLookupsTestPlainContainmentInStoredOrder) {
    struct Case {
        bool both;
        const char* last;
        const char* prev;
        QStringList lines;
    };
    const Case cases[] = {
        {true, "'", "N", {QStringLiteral("It's O'Neil's line")}},  // a name with a quote
        {true, "月", "明", {QStringLiteral("床前明月光"), QStringLiteral("举头望明月")}},
        {true, "月", "", {QStringLiteral("床前明月光"), QStringLiteral("举头望明月")}},
        {true, "月", "乡", {}},
        {true, "%", "", {}},  // no wildcard of a pattern language
        {true, "_", "", {}},
        {false, "'", "乡", {QStringLiteral("It's O'Neil's line"), QStringLiteral("低头思故乡")}},
        {false,
         "雪",
         "",
         {QStringLiteral("床前明月光"), QStringLiteral("It's O'Neil's line"),
          QStringLiteral("举头望明月"), QStringLiteral("低头思故乡")}},
        {false, "雪", "霜", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.both ? "both " : "either ") + c.last + " " + c.prev);
        EXPECT_EQ(Lines(c.both ? Roster::VerseWithBoth() : Roster::VerseWithEither(),
                        QString::fromUtf8(c.last), QString::fromUtf8(c.prev)),
                  c.lines);
    }
}

TEST_F(RosterSchemaTest, RankingsAndTheVerseComeInTheOrderTheWindowsShowThem) {
    // 甲 and 丙 tie at 30; 丙, with 8 points today, is expected ahead of 甲, who has none.
    EXPECT_EQ(Names(m_store.TenPointRanking(RankingPeriod::AllTime)),
              (QStringList{"乙", "丙", "甲"}));
    // 乙 and 丙 tie with one A and two B; 丙, marked A today, comes before 乙, marked B.
    EXPECT_EQ(Names(m_store.GradeRanking(RankingPeriod::AllTime)), (QStringList{"丙", "乙", "甲"}));
    EXPECT_EQ(Names(m_store.TenPointRanking(RankingPeriod::Today)),
              (QStringList{"乙", "丙", "甲"}));
    // A student without a mark today is listed first, then A, then B.
    EXPECT_EQ(Names(m_store.GradeRanking(RankingPeriod::Today)), (QStringList{"甲", "丙", "乙"}));
    EXPECT_EQ(m_store.TenPointRanking(RankingPeriod::AllTime)->front().total, 50);
    EXPECT_EQ(m_store.GradeRanking(RankingPeriod::AllTime)->front().b, 2);
    EXPECT_EQ(**m_store.VerseFor(QStringLiteral("月"), QStringLiteral("明")),
              QStringLiteral("床前明月光"));
    // No line holds both characters, so one that holds either of them is taken.
    EXPECT_EQ(**m_store.VerseFor(QStringLiteral("乡"), QStringLiteral("雪")),
              QStringLiteral("低头思故乡"));
    EXPECT_FALSE(*m_store.VerseFor(QStringLiteral("雪"), QStringLiteral("霜")));
    // A count the format cannot hold is an error, not a wrong number.
    Exec(m_store.Connection(), QStringLiteral("update _name_ten set 总分 = 40000 where 序号 = 1"));
    // 40000 is above 32767, the most a score column takes. The ranking of today still succeeds on
    // the same table.
    EXPECT_EQ(m_store.TenPointRanking(RankingPeriod::AllTime).error.kind, RosterErrorKind::Engine);
    EXPECT_TRUE(m_store.TenPointRanking(RankingPeriod::Today));
    // The read that failed half-way holds no lock: another program can still write the file.
    SqliteConnection other;
    other.Open(QStringLiteral("student.mdb"), QStringLiteral("ptkz"));
    // Execute throws on failure, so a read lock left behind by the failed ranking would show up
    // here.
    EXPECT_NO_THROW(other.Execute(QStringLiteral("update _form set 诗句 = '' where 序号 = 5")));
}

TEST_F(RosterSchemaTest, TheEditorReadsTheColumnsItNamesAndNoOthers) {
    // Cells come back as text, in the order in which the columns were asked for.
    EXPECT_EQ(
        *m_store.ReadTable(ScoringMode::TenPoint, {QStringLiteral("姓名"), QStringLiteral("总分")}),
        (std::vector<QStringList>{{"甲", "30"}, {"乙", "50"}, {"丙", "30"}}));
    // The second name contains a backtick and further SQL. It has to be taken as one unknown
    // column name and end in the same error as the first.
    for (const QString& column : {QStringLiteral("缺少"), QStringLiteral("x` from _form --")}) {
        SCOPED_TRACE(qPrintable(column));
        EXPECT_EQ(m_store.ReadTable(ScoringMode::TenPoint, {column}).error.kind,
                  RosterErrorKind::Engine);
    }
}

}  // namespace
