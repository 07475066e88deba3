/*
 * Reads prepared workbooks through WorkbookEditor and compares cell texts with what the importer
 * expects. The roster tests run once on an .xls and once on an .xlsx file with the same
 * expectations, so both formats must read alike. Each opens the book in SetUp, picks a sheet with
 * Select and then walks row 1 or column 1 until an empty cell. The XlsxReader tests cover features
 * of the .xlsx format alone and the conversion of number text.
 */
#include "excel/WorkbookEditor.h"
#include "excel/XlsxReader.h"

#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>

namespace {

QString Fixture(const char* name) {
    return TestPaths::Data() + QStringLiteral("/excel/") + QString::fromUtf8(name);
}

// Row 1 from column 1 up to the first empty cell, as the importer reads field names.
QStringList Fields(const WorkbookEditor& book) {
    // Cell numbers count from the selected range, so the caller must have selected the whole sheet
    // for row 1 to be the sheet's first row. An empty A1 gives an empty list.
    QStringList fields;
    for (int column = 1;; ++column) {
        const QString text = book.GetCellText(1, column);
        if (text.isEmpty())
            return fields;
        fields << text;
    }
}

// Column 1 from row 2 down to the first empty cell, as the importer reads rows.
QStringList FirstColumn(const WorkbookEditor& book) {
    // An empty cell ends the list for good: rows below a gap are not returned, even when they hold
    // text.
    QStringList rows;
    for (int row = 2;; ++row) {
        const QString text = book.GetCellText(row, 1);
        if (text.isEmpty())
            return rows;
        rows << text;
    }
}

// The same class list written by two other programs, as .xls and as .xlsx.
class RosterReaderTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_book.OpenBook(Fixture(GetParam()));
        EXPECT_EQ(m_book.Path(), Fixture(GetParam()));
    }

    // Selecting all cells makes the range start at A1, so the row and column numbers in the tests
    // are those of the sheet. A failed ASSERT leaves only this helper; the calling test goes on.
    void Select(const QString& name) {
        ASSERT_TRUE(m_book.SelectSheet(name)) << name.toStdString();
        m_book.SelectAllCells();
    }

    WorkbookEditor m_book;
};

TEST_P(RosterReaderTest, ListsTheSheetsInOrder) {
    EXPECT_EQ(m_book.Book()->SheetNames(),
              (QStringList{QStringLiteral("名单"), QStringLiteral("空白"), QStringLiteral("仅表头"),
                           QStringLiteral("Gaps"), QStringLiteral("数字")}));
    // The search moves the current sheet as it goes, so a name that isn't found still changes
    // Sheet().
    EXPECT_FALSE(m_book.SelectSheet(QStringLiteral("none")));
    EXPECT_EQ(m_book.Sheet()->Name(), QStringLiteral("数字")) << "a miss ends on the last sheet";
}

TEST_P(RosterReaderTest, ReadsChineseNamesAndWholeNumbersAsDigits) {
    Select(QStringLiteral("名单"));
    EXPECT_EQ(Fields(m_book), (QStringList{QStringLiteral("序号"), QStringLiteral("姓名"),
                                           QStringLiteral("性别")}));
    EXPECT_EQ(FirstColumn(m_book), (QStringList{QStringLiteral("1"), QStringLiteral("2"),
                                                QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(m_book.GetCellText(4, 2), QStringLiteral("欧阳修"));
    EXPECT_EQ(m_book.GetCellText(5, 2), QStringLiteral("Zoë O'Neil"));
    EXPECT_EQ(m_book.GetCellText(5, 3), QStringLiteral("女"));
    // Row 6 lies just below the last entry; reading there gives an empty string and raises
    // nothing.
    EXPECT_EQ(m_book.GetCellText(6, 2), QString());
}

TEST_P(RosterReaderTest, SheetWithEmptyA1HasNoFields) {
    Select(QStringLiteral("空白"));
    EXPECT_TRUE(Fields(m_book).isEmpty());
    EXPECT_EQ(m_book.GetCellText(2, 2), QStringLiteral("A1 is empty"));
}

TEST_P(RosterReaderTest, HeaderOnlySheetHasFieldsAndNoRows) {
    Select(QStringLiteral("仅表头"));
    EXPECT_EQ(Fields(m_book), (QStringList{QStringLiteral("姓名"), QStringLiteral("学号")}));
    EXPECT_TRUE(FirstColumn(m_book).isEmpty());
}

// A2 and A3 are filled and A4 is empty, so the list stops after two names. B4, A5 and C7 show that
// the reader still loaded what lies beyond the gap.
TEST_P(RosterReaderTest, GapInColumnOneEndsTheRowsButLaterCellsAreThere) {
    Select(QStringLiteral("Gaps"));
    EXPECT_EQ(FirstColumn(m_book), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(m_book.GetCellText(4, 2), QStringLiteral("orphan"));
    EXPECT_EQ(m_book.GetCellText(5, 1), QStringLiteral("丙"));
    EXPECT_EQ(m_book.GetCellText(7, 3), QStringLiteral("far"));
}

TEST_P(RosterReaderTest, NumbersReadAsShortText) {
    Select(QStringLiteral("数字"));
    // Whole numbers carry no decimal point or exponent even at thirteen digits, while 1E+20 keeps
    // its exponent. The last entry must keep its leading zeros, which a number could not.
    EXPECT_EQ(FirstColumn(m_book),
              (QStringList{QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("-3"),
                           QStringLiteral("1234567890123"), QStringLiteral("0.1"),
                           QStringLiteral("1E+20"), QStringLiteral("0042")}));
}

// The suffix of each test name is the file name without its first seven characters, "roster.",
// which leaves xls or xlsx. The dot must go because GoogleTest allows only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(XlsAndXlsx, RosterReaderTest,
                         ::testing::Values("roster.xls", "roster.xlsx"),
                         [](const auto& info) { return std::string(info.param).substr(7); });

TEST(XlsxReader, ReadsInlineAndRichStringsTruthValuesAndUnnumberedCells) {
    WorkbookEditor book;
    book.OpenBook(Fixture("features.xlsx"));
    EXPECT_EQ(book.Book()->SheetNames(),
              (QStringList{QStringLiteral("Second part first"), QStringLiteral("特性")}))
        << "the chart sheet is no worksheet";
    // The index counts from 0, so the active sheet is the second one listed, and the skipped chart
    // sheet takes no number.
    EXPECT_EQ(book.Book()->ActiveIndex(), 1);

    ASSERT_TRUE(book.SelectSheet(QStringLiteral("特性")));
    const std::pair<const char*, const char16_t*> cells[] = {
        {"A1", u"内联"}, {"B1", u"富文本 "},     {"C1", u"TRUE"}, {"D1", u"FALSE"}, {"E1", u"X"},
        {"F1", u"#N/A"}, {"G1", u"line\rbreak"}, {"A2", u"7"},    {"B2", u"共享"},  {"E2", u"0.25"},
        {"F2", u"1000"}, {"B5", u"甲乙"},        {"C5", u""},     {"C2", u""},
    };
    for (const auto& [ref, text] : cells) {
        // A range of one cell makes (1, 1) that very cell, so the table can use plain references.
        // C5 and C2 are expected to read as empty.
        book.SelectRange(QString::fromLatin1(ref), QString::fromLatin1(ref));
        EXPECT_EQ(book.GetCellText(1, 1), QString::fromUtf16(text)) << ref;
    }
    ASSERT_TRUE(book.SelectSheet(QStringLiteral("Second part first")));
    EXPECT_EQ(book.GetCellText(3, 3), QStringLiteral("42"));
}

TEST(XlsxReader, NumberValuesAreWhatQStringToDoubleReads) {
    const char* values[] = {"0",
                            "7",
                            "-3",
                            "-0",
                            "0042",
                            "123456789012345",
                            "-999999999999999",
                            "1234567890123456",
                            "2.5",
                            "1E3",
                            " 12 ",
                            "+5",
                            "1e400",
                            "",
                            "-",
                            "12a",
                            "0x10",
                            "inf",
                            "nan",
                            "１２"};
    for (const char* value : values) {
        const QString text = QString::fromUtf8(value);
        bool ok = false;
        // The expected value comes from Qt itself, not from a written constant. Only this side is
        // trimmed beforehand: NumberValue gets " 12 " with its blanks and must still arrive at 12.
        const double expected = text.trimmed().toDouble(&ok);
        const std::optional<double> number = XlsxReader::NumberValue(text);
        ASSERT_EQ(number.has_value(), ok) << value;
        if (number) {
            // Bit for bit: -0 and NaN too.
            EXPECT_EQ(std::bit_cast<quint64>(*number), std::bit_cast<quint64>(expected)) << value;
        }
    }
}

}  // namespace
