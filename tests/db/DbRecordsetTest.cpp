/*
 * Checks how a DbRecordset moves over a result, converts values, and writes changes back to the
 * score tables. Put calls only hold a change in the current row; Update or moving off the row
 * saves it, and Close drops it. The fixture opens one encrypted roster for each test, and most
 * results are verified through Exec and Rows, which use the raw SQLite handle and so see only what
 * reached the database.
 */
#include "DbTestSupport.h"
#include "support/TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbRecordset.h"
#include "db/RosterSchema.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kSequence = QStringLiteral("序号");
const QString kName = QStringLiteral("姓名");
const QString kTotal = QStringLiteral("总分");
const QString kToday = QStringLiteral("今日");

// A keyed roster file with the two score tables, open on m_connection.
class DbRecordsetTest : public testing::Test {
protected:
    // The column lists come from Roster, so the width limits and types under test are those of the
    // schema itself. The password has to equal the default of RosterConnectionString, or the Open
    // fails.
    void SetUp() override {
        const QString provider = QString::fromUtf8(Roster::kProvider);
        const QString file = QString::fromUtf8(Roster::kFileName);
        m_connection.CreateDatabase(provider, file, QStringLiteral("ptkz"));
        ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
        Exec(m_connection, QStringLiteral("CREATE TABLE _name_ten ( %1 )")
                               .arg(QString::fromUtf8(Roster::kTenColumns)));
        Exec(m_connection, QStringLiteral("CREATE TABLE _name_abc ( %1 )")
                               .arg(QString::fromUtf8(Roster::kGradeColumns)));
    }

    // The parameters are bound to ?1 and onwards, and their number has to match the statement.
    void OpenSelect(const QString& sql, const QStringList& parameters = {}) {
        m_recordset.Open(sql, m_connection, parameters);
    }

    // Three students 甲 乙 丙 with 序号 1..3, 总分 10, 20, 30 and a mark for today.
    void AddThreeStudents() {
        Exec(m_connection, QStringLiteral("INSERT INTO _name_ten VALUES (1, '甲', 10, 1);"
                                          "INSERT INTO _name_ten VALUES (2, '乙', 20, 2);"
                                          "INSERT INTO _name_ten VALUES (3, '丙', 30, 3)"));
    }

    // Rowid order is insertion order here, so expected lists can be written in the order the rows
    // were added. A pending change of m_recordset doesn't show up.
    QStringList TenTable() {
        return Rows(m_connection, QStringLiteral("select * from _name_ten order by rowid"));
    }

    // Members are destroyed in reverse order: first the recordset, then the connection it uses,
    // then the folder that holds the file.
    ScopedWorkDir m_dir;
    DbConnection m_connection;
    DbRecordset m_recordset;
};

// Where the cursor stands: a name, or "BOF", "EOF", "BOF+EOF".
QString Position(const DbRecordset& recordset) {
    // An empty result is at both ends at once, which is how it differs from having run off one
    // end. The read is tried first because GetString has to raise in all three states.
    if (recordset.IsBOF() || recordset.IsEOF()) {
        EXPECT_THROW(recordset.GetString(kName), DbError) << "a read at BOF/EOF must raise";
        return QString::fromLatin1(recordset.IsBOF() && recordset.IsEOF() ? "BOF+EOF"
                                   : recordset.IsBOF()                    ? "BOF"
                                                                          : "EOF");
    }
    return recordset.GetString(kName);
}

TEST_F(DbRecordsetTest, NavigationStopsAtBOFAndEOF) {
    AddThreeStudents();
    struct Case {
        const char* where;  // selects all three students, or none
        const char* moves;  // N MoveNext, P MovePrevious, L MoveLast
        const char* expected;
    };
    // Each end is one step beyond the rows, and further steps stay there. In "LPPPP" the cursor
    // goes to 丙, 乙, 甲, then BOF, and the fourth P changes nothing; in "NNNP" one step back from
    // EOF lands on 丙 again.
    const Case cases[] = {
        {"", "", "甲"},
        {"", "N", "乙"},
        {"", "NNN", "EOF"},
        {"", "NNNN", "EOF"},
        {"", "NNNP", "丙"},
        {"", "L", "丙"},
        {"", "LPP", "甲"},
        {"", "LPPP", "BOF"},
        {"", "LPPPP", "BOF"},
        {"", "LPPPN", "甲"},
        {"", "P", "BOF"},
        {"", "PL", "丙"},
        {"where 序号 > 9", "", "BOF+EOF"},
        {"where 序号 > 9", "N", "BOF+EOF"},
        {"where 序号 > 9", "P", "BOF+EOF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " / " + c.moves);
        OpenSelect(QStringLiteral("select * from _name_ten ") + QString::fromUtf8(c.where));
        for (const char move : std::string(c.moves)) {
            if (move == 'N')
                m_recordset.MoveNext();
            else if (move == 'P')
                m_recordset.MovePrevious();
            else
                m_recordset.MoveLast();
        }
        // Read before Close, since a closed recordset raises when asked for its position.
        EXPECT_EQ(Position(m_recordset), QString::fromUtf8(c.expected));
        m_recordset.Close();
    }
}

TEST_F(DbRecordsetTest, CountAndFieldsOfAResult) {
    AddThreeStudents();
    OpenSelect(Roster::SelectAll(QStringLiteral("_name_ten")));
    // The count is complete right after opening, without moving to the last row first.
    EXPECT_EQ(m_recordset.GetRecordCount(), 3);
    ASSERT_EQ(m_recordset.GetFieldCount(), 4);
    EXPECT_EQ(m_recordset.GetFieldName(0), kSequence);
    EXPECT_EQ(m_recordset.GetFieldName(1), kName);
    EXPECT_EQ(m_recordset.GetFieldName(2), kTotal);
    EXPECT_EQ(m_recordset.GetFieldName(3), kToday);
    // Four fields have the indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(m_recordset.GetFieldName(4), DbError);
    EXPECT_THROW(m_recordset.GetString(QStringLiteral("不存在")), DbError);

    OpenSelect(QStringLiteral("select * from _name_ten where 序号 > 9"));
    EXPECT_EQ(m_recordset.GetRecordCount(), 0);
    // MoveLast needs a row to stand on and raises on an empty result, whereas MoveNext and
    // MovePrevious just stay where they are.
    EXPECT_THROW(m_recordset.MoveLast(), DbError);
}

TEST_F(DbRecordsetTest, ValueRulesOfTheReaders) {
    // One computed row supplies every kind of SQLite value: integers, reals, texts, a null and a
    // blob.
    OpenSelect(QStringLiteral(
        "select 5 as i, -5 as n, 40000 as big, -32768 as lo, 32767 as hi, 32768 as over, "
        "2.5 as r, 3.5 as r2, 1.0/3 as third, 'abc' as t, ' 12 ' as nt, '' as e, "
        "'张三' as 名字, NULL as z, x'00ff' as b"));
    // An empty optional under a telling name, so the table can mark the fields where GetInt has to
    // raise.
    const std::optional<int> raises;
    struct Case {
        const char* field;
        std::optional<QString> string;  // GetString, or nothing when it raises
        std::optional<int> integer;     // GetInt, or nothing when it raises
        QString valueText;
    };
    // GetInt takes the 16-bit range only: 32767 passes and 32768 raises. Reals are rounded, with
    // halves going to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The two text readers
    // differ as well: a third has 15 decimals in GetString but 8 in GetValueText, and a null is an
    // empty string in the first and "NULL" in the second.
    const Case cases[] = {
        {"i", QStringLiteral("5"), 5, QStringLiteral("5")},
        {"N", QStringLiteral("-5"), -5, QStringLiteral("-5")},  // names match in any case
        {"big", QStringLiteral("40000"), raises, QStringLiteral("40000")},
        {"lo", QStringLiteral("-32768"), -32768, QStringLiteral("-32768")},
        {"hi", QStringLiteral("32767"), 32767, QStringLiteral("32767")},
        {"over", QStringLiteral("32768"), raises, QStringLiteral("32768")},
        {"r", QStringLiteral("2.5"), 2, QStringLiteral("2.50000000")},  // half to even
        {"r2", QStringLiteral("3.5"), 4, QStringLiteral("3.50000000")},
        {"third", QStringLiteral("0.333333333333333"), 0, QStringLiteral("0.33333333")},
        {"t", QStringLiteral("abc"), raises, QStringLiteral("abc")},
        {"nt", QStringLiteral(" 12 "), 12, QStringLiteral(" 12 ")},
        {"e", QString(), raises, QString()},
        {"名字", QStringLiteral("张三"), raises, QStringLiteral("张三")},
        {"z", QString(), raises, QStringLiteral("NULL")},
        {"b", std::nullopt, raises, QStringLiteral("UN_KNOW")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const QString field = QString::fromUtf8(c.field);
        // A blob is the one value here that GetString can't give, while GetValueText has a fixed
        // text for it.
        if (c.string)
            EXPECT_EQ(m_recordset.GetString(field), *c.string);
        else
            EXPECT_THROW(m_recordset.GetString(field), DbError);
        if (c.integer)
            EXPECT_EQ(m_recordset.GetInt(field), *c.integer);
        else
            EXPECT_THROW(m_recordset.GetInt(field), DbError);
        EXPECT_EQ(m_recordset.GetValueText(field), c.valueText);
    }
    // A computed result has no table to write to.
    EXPECT_THROW(m_recordset.PutInt(QStringLiteral("i"), 1), DbError);
}

TEST_F(DbRecordsetTest, ChangedRowsAreSavedWhenTheCursorMovesOn) {
    AddThreeStudents();
    OpenSelect(Roster::SelectAll(QStringLiteral("_name_ten")));
    while (!m_recordset.IsEOF()) {
        // No Update follows: MoveNext saves the row it leaves, and the step from the last row to
        // EOF saves 丙.
        m_recordset.PutInt(kToday, 0);
        m_recordset.MoveNext();
    }
    m_recordset.Close();
    EXPECT_EQ(TenTable(), (QStringList{"1|甲|10|0", "2|乙|20|0", "3|丙|30|0"}));
    // A single distinct type shows that no zero was stored as text, which the joined rows above
    // couldn't reveal.
    EXPECT_EQ(Rows(m_connection, QStringLiteral("select distinct typeof(今日) from _name_ten")),
              QStringList{"integer"});
}

TEST_F(DbRecordsetTest, WritesFindTheirRowEvenWhenSequenceNumbersRepeat) {
    // The two rows agree in every column, so a write that looked for its row by value would hit
    // both or the wrong one.
    Exec(m_connection, QStringLiteral("INSERT INTO _name_ten VALUES (1, '甲', 10, 0);"
                                      "INSERT INTO _name_ten VALUES (1, '甲', 10, 0)"));
    OpenSelect(QStringLiteral("select * from _name_ten order by 总分 desc"));
    m_recordset.MoveLast();
    // 10 + 7 = 17 may appear in one row only; the other has to keep its 10.
    m_recordset.PutInt(kTotal, m_recordset.GetInt(kTotal) + 7);
    m_recordset.PutString(kToday, QStringLiteral("7"));  // a number's text in an INTEGER column
    m_recordset.Update();
    EXPECT_EQ(m_recordset.GetInt(kTotal), 17);
    // Text that isn't a number is refused for an INTEGER column. The earlier changes are already
    // saved by Update, so the Close below can't lose them.
    EXPECT_THROW(m_recordset.PutString(kToday, QStringLiteral("seven")), DbError);
    m_recordset.Close();
    EXPECT_EQ(TenTable(), (QStringList{"1|甲|10|0", "1|甲|17|7"}));
    EXPECT_EQ(Rows(m_connection, QStringLiteral("select typeof(今日) from _name_ten")),
              (QStringList{"integer", "integer"}));
}

TEST_F(DbRecordsetTest, CloseDropsAChangeThatWasNeitherUpdatedNorLeft) {
    AddThreeStudents();
    // Picks the row of 乙, whose total is 20.
    OpenSelect(Roster::SelectBySequence(QStringLiteral("_name_ten"), 2));
    m_recordset.PutInt(kTotal, 99);
    EXPECT_EQ(m_recordset.GetInt(kTotal), 99);  // the pending value reads back
    EXPECT_TRUE(m_recordset.Close());
    // 乙 still has 20, so the 99 lived only in the recordset.
    EXPECT_EQ(TenTable(), (QStringList{"1|甲|10|1", "2|乙|20|2", "3|丙|30|3"}));
}

TEST_F(DbRecordsetTest, AddNewAppendsARowThatCanBeChangedAgain) {
    OpenSelect(Roster::SelectAll(QStringLiteral("_name_abc")));
    // The table is empty, so the cursor was at EOF; AddNew puts it on the new row, where fields
    // can be set and read before anything is saved.
    m_recordset.AddNew();
    EXPECT_FALSE(m_recordset.IsEOF());
    EXPECT_EQ(m_recordset.GetValueText(kName), QString());  // no value yet
    m_recordset.PutInt(kSequence, 1);
    // The apostrophe would end a quoted SQL literal, so the name survives only if it is passed as
    // a value.
    m_recordset.PutString(kName, QStringLiteral("O'Neil 张"));
    m_recordset.PutInt(QStringLiteral("A"), 0);
    m_recordset.PutString(kToday, QString());
    m_recordset.Update();
    EXPECT_EQ(m_recordset.GetRecordCount(), 1);
    EXPECT_EQ(m_recordset.GetString(kName), QStringLiteral("O'Neil 张"));
    // Once saved, a field that was never set reads as a real null, where before Update it gave an
    // empty text.
    EXPECT_EQ(m_recordset.GetValueText(QStringLiteral("B")), QStringLiteral("NULL"));

    // After Update the cursor is still on the added row, so these changes go into it and don't
    // append another.
    m_recordset.PutString(kToday, QStringLiteral("B"));
    m_recordset.PutInt(QStringLiteral("B"), 1);
    m_recordset.Update();

    m_recordset.AddNew();  // saved by moving off it
    m_recordset.PutInt(kSequence, 2);
    // The added row is the last one, so moving off it saves it and ends at EOF.
    m_recordset.MoveNext();
    EXPECT_TRUE(m_recordset.IsEOF());
    EXPECT_EQ(m_recordset.GetRecordCount(), 2);
    m_recordset.Close();

    EXPECT_EQ(Rows(m_connection, QStringLiteral("select * from _name_abc order by rowid")),
              (QStringList{"1|O'Neil 张|0|1|NULL|NULL|B", "2|NULL|NULL|NULL|NULL|NULL|NULL"}));
}

TEST_F(DbRecordsetTest, TextsWiderThanTheirColumnAreRefusedAndNothingIsWritten) {
    AddThreeStudents();
    Exec(m_connection, QStringLiteral("INSERT INTO _name_abc VALUES (1, '甲', 0, 0, 0, 0, '')"));
    const QStringList ten = TenTable();
    // Twenty characters are exactly what the name column holds.
    const QString twenty = QString(20, QChar(0x5f20));
    QString twentyWide;  // 20 characters outside the basic plane: 40 UTF-16 units
    for (int i = 0; i < 20; ++i)
        twentyWide += QString::fromUcs4(U"\U00020000", 1);

    OpenSelect(Roster::SelectAll(QStringLiteral("_name_ten")));
    // The exception is caught by hand because its description has to name both the column and the
    // limit of 20.
    try {
        m_recordset.PutString(kName, twenty + QStringLiteral("李"));
        ADD_FAILURE() << "a 21-character name was taken";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.Description().contains(kName));
        EXPECT_TRUE(error.Description().contains(QStringLiteral("20")));
    }
    EXPECT_EQ(m_recordset.GetString(kName), QStringLiteral("甲"));
    // The refused text left nothing pending, so this move has no change to save.
    m_recordset.MoveNext();
    m_recordset.AddNew();
    m_recordset.PutInt(kSequence, 4);
    // 21 characters, one too many. The 20 wide ones alone are accepted further down, though they
    // take 40 UTF-16 units, so the limit counts characters and not units.
    EXPECT_THROW(m_recordset.PutString(kName, twentyWide + QStringLiteral("x")), DbError);
    // Drops the half-filled new row with its sequence number 4, and the table is as it was.
    m_recordset.Close();
    EXPECT_EQ(TenTable(), ten);

    OpenSelect(Roster::SelectAll(QStringLiteral("_name_abc")));
    EXPECT_THROW(m_recordset.PutString(kToday, QStringLiteral("AB")), DbError);
    // A number is measured by its text: 10 needs two characters, and this column holds one.
    EXPECT_THROW(m_recordset.PutInt(kToday, 10), DbError);
    // Moving on would save a pending change, so the empty mark read below proves that neither
    // refused value was kept.
    m_recordset.MoveNext();
    m_recordset.Close();
    EXPECT_EQ(Rows(m_connection, QStringLiteral("select 今日 from _name_abc")), QStringList{""});

    OpenSelect(Roster::SelectAll(QStringLiteral("_name_ten")));
    // The longest allowed names are saved both ways, this one by moving on and the next by Update.
    m_recordset.PutString(kName, twenty);
    m_recordset.MoveNext();
    m_recordset.PutString(kName, twentyWide);
    m_recordset.Update();
    m_recordset.Close();
    EXPECT_EQ(Rows(m_connection, QStringLiteral("select 姓名 from _name_ten where 序号 < 3")),
              (QStringList{twenty, twentyWide}));
}

TEST_F(DbRecordsetTest, AStatementWithoutRowsRunsAndLeavesTheRecordsetClosed) {
    AddThreeStudents();
    OpenSelect(QStringLiteral("delete from _name_ten where 姓名 = ?1"), {QStringLiteral("乙")});
    // A delete yields no result to stand in, so even asking for the position raises, yet closing
    // succeeds however often it is done.
    EXPECT_THROW(m_recordset.IsEOF(), DbError);
    EXPECT_TRUE(m_recordset.Close());
    EXPECT_TRUE(m_recordset.Close());
    EXPECT_EQ(TenTable(), (QStringList{"1|甲|10|1", "3|丙|30|3"}));
}

TEST_F(DbRecordsetTest, StatementTextsCannotCarryMoreThanTheyShould) {
    AddThreeStudents();
    // The text is refused as a whole: the final count of three rows shows that the delete behind
    // the semicolon never ran.
    EXPECT_THROW(OpenSelect(QStringLiteral("select * from _name_ten; delete from _name_ten")),
                 DbError);
    EXPECT_THROW(OpenSelect(QStringLiteral("select * from _name_ten where 姓名 = ?1")),
                 DbError);  // a parameter missing
    EXPECT_THROW(OpenSelect(QStringLiteral("select * from _name_ten"), {QStringLiteral("x")}),
                 DbError);  // one too many
    // Bound as a value, the whole text is compared with the names. Pasted into the statement it
    // would make the condition true for every row.
    OpenSelect(QStringLiteral("select * from _name_ten where 姓名 = ?1"),
               {QStringLiteral("x' or '1'='1")});
    EXPECT_EQ(m_recordset.GetRecordCount(), 0);
    EXPECT_EQ(TenTable().size(), 3);
}

TEST_F(DbRecordsetTest, ARecordsetNeedsAnOpenConnectionAndAnObject) {
    AddThreeStudents();
    OpenSelect(Roster::SelectAll(QStringLiteral("_name_ten")));
    m_recordset.PutInt(kToday, 5);
    // Closing the connection succeeds although the recordset is still open on it with an unsaved
    // change.
    ASSERT_TRUE(m_connection.Close());
    EXPECT_THROW(m_recordset.MoveNext(), DbError);  // nowhere to save the change
    EXPECT_THROW(OpenSelect(Roster::SelectAll(QStringLiteral("_name_ten"))), DbError);

    m_recordset.Release();
    EXPECT_TRUE(m_recordset.Close());
    // After Release, Close still returns true and reports the missing object only through the
    // error text, whereas GetRecordCount raises.
    EXPECT_EQ(m_recordset.GetErrorText(), QStringLiteral("Recordset is not available!"));
    EXPECT_THROW(m_recordset.GetRecordCount(), DbError);
}

}  // namespace
