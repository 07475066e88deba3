/*
 * Runs the statements built by the Roster functions on a small bootstrapped roster and compares
 * the rows and their order. Column carries nearly all of it: it opens a statement with its
 * parameters, collects one column and closes the recordset for the next call. The verse lookups
 * are tested with awkward search texts, the others with rows whose ties and empty marks make the
 * order visible.
 */
#include "DbTestSupport.h"
#include "support/TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterBootstrap.h"
#include "db/RosterSchema.h"

#include <gtest/gtest.h>

namespace {

// A bootstrapped roster with a few students and verse lines.
class RosterSchemaTest : public testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(Roster::Bootstrap(m_connection, m_recordset, QStringLiteral("student.mdb"),
                                      QStringLiteral("ptkz"), &error))
            << qPrintable(error);
        // 甲 and 丙 tie on the total 30, and 乙 and 丙 on their grade counters, so the rankings must
        // look beyond these columns. The doubled quotes store single ones. The NULL verse must not
        // turn up in any lookup.
        Exec(m_connection, QStringLiteral("INSERT INTO _name_ten VALUES (1, '甲', 30, 0);"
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

    // The values of column in result order.
    QStringList Column(const QString& statement, const QString& column,
                       const QStringList& parameters = {}) {
        // The texts are handed over as parameters and not pasted into the statement, which is how
        // a lone quote can be searched for.
        m_recordset.Open(statement, m_connection, parameters);
        QStringList values;
        for (; !m_recordset.IsEOF(); m_recordset.MoveNext())
            values << m_recordset.GetString(column);
        m_recordset.Close();
        return values;
    }

    ScopedWorkDir m_dir;
    DbConnection m_connection;
    DbRecordset m_recordset;
};

TEST_F(RosterSchemaTest, VerseLookupsTestPlainContainmentInStoredOrder) {
    const QString verse = QString::fromUtf8(Roster::kVerseColumn);
    struct Case {
        bool both;
        const char* last;
        const char* prev;
        QStringList lines;
    };
    // An empty second text counts as contained in every stored line. The lookup for both then
    // depends on the first text alone, while the lookup for either returns all four lines, even
    // for 雪, which none contains. % and _ match nothing here; under LIKE they would be wildcards.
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
        EXPECT_EQ(Column(c.both ? Roster::VerseWithBoth() : Roster::VerseWithEither(), verse,
                         {QString::fromUtf8(c.last), QString::fromUtf8(c.prev)}),
                  c.lines);
    }
}

TEST_F(RosterSchemaTest, StatementsSelectTheRowsTheirCallersExpect) {
    const QString ten = QString::fromUtf8(Roster::kTenTable);
    const QString abc = QString::fromUtf8(Roster::kGradeTable);
    const QString name = QString::fromUtf8(Roster::kNameColumn);
    EXPECT_EQ(Column(Roster::SelectAll(ten), name), (QStringList{"甲", "乙", "丙"}));
    // The bounds are exclusive: below 3 gives 1 and 2, above 1 gives 2 and 3.
    EXPECT_EQ(Column(Roster::SelectBelow(ten, 3), name), (QStringList{"甲", "乙"}));
    EXPECT_EQ(Column(Roster::SelectAbove(ten, 1), name), (QStringList{"乙", "丙"}));
    EXPECT_EQ(Column(Roster::SelectBySequence(abc, 2), name), QStringList{"乙"});
    // 乙 leads with 50; of the two with 30, 丙 with today's 8 comes before 甲 with 0.
    EXPECT_EQ(Column(Roster::TotalRankingTen(), name), (QStringList{"乙", "丙", "甲"}));
    // 乙 and 丙 both have one A and two B; 丙, marked A today, comes before 乙 with B. 甲 has no B and
    // is last.
    EXPECT_EQ(Column(Roster::TotalRankingGrade(), name), (QStringList{"丙", "乙", "甲"}));
    EXPECT_EQ(Column(Roster::TodayRankingTen(), name), (QStringList{"乙", "丙", "甲"}));
    // The empty mark sorts before A and B, so 甲, not yet graded today, comes first.
    EXPECT_EQ(Column(Roster::TodayRankingGrade(), name), (QStringList{"甲", "丙", "乙"}));

    // Open also carries out a statement that returns no rows. The grade table must keep its three
    // students.
    m_recordset.Open(Roster::DeleteAll(ten), m_connection);
    EXPECT_TRUE(Column(Roster::SelectAll(ten), name).isEmpty());
    EXPECT_EQ(Column(Roster::SelectAll(abc), name).size(), 3);
}

}  // namespace
