/*
 * Drives WorkbookEditor through the life of a workbook: starting, adding and selecting sheets,
 * filling and formatting ranges, saving, reading back and opening in the desktop's viewer. The
 * editor holds a current book, sheet and range. Most operations act on the range, so the tests
 * select one first and then give cell numbers relative to its top left cell. Results are mostly
 * checked on the Worksheet itself, by sheet position, so an error in the range arithmetic can't
 * hide itself. Refused calls must raise ExcelError, and several tests then check that nothing was
 * changed.
 */
#include "excel/WorkbookEditor.h"

#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Each test starts with an open, unsaved workbook holding one sheet, whose range is all its cells.
// Sheets added later go in front, so this first one stays last.
class WorkbookEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_book.NewBook();
        m_book.AddSheet(QStringLiteral("成绩报表"));
    }

    // Takes sheet positions, unlike GetCellText, whose numbers count from the range. With A3:D3
    // selected, At(3, 2) and GetCellText(1, 2) are the same cell, B3.
    QString At(int row, int column) { return CellValueText(m_book.Sheet()->Value(row, column)); }

    const CellFormat& FormatAt(int row, int column) { return m_book.Sheet()->Format(row, column); }

    ScopedWorkDir m_dir;
    WorkbookEditor m_book;
};

TEST(WorkbookEditorLifecycle, StartsEmptyAndClosesTwiceHarmlessly) {
    ScopedWorkDir dir;
    WorkbookEditor book;
    EXPECT_FALSE(book.IsOpen() || book.Book() || book.Sheet() || book.Range());
    EXPECT_TRUE(book.Path().isEmpty());

    book.NewBook();
    ASSERT_TRUE(book.IsOpen());
    // A new workbook has no sheet, and without a sheet there is no range either; AddSheet supplies
    // both.
    EXPECT_FALSE(book.Sheet() || book.Range());
    EXPECT_EQ(book.Book()->Count(), 0);

    const QString kept = dir.FilePath(QStringLiteral("kept.xls"));
    book.SaveAs(kept);
    book.CloseBook();
    EXPECT_FALSE(book.IsOpen() || book.Book() || book.Sheet() || book.Range());
    // Closing drops the book, sheet and range but keeps the path, so the file can still be found
    // afterwards.
    EXPECT_EQ(book.Path(), kept);
    book.CloseBook();
    EXPECT_FALSE(book.IsOpen());

    // A new workbook can be started after closing, and a new one drops the current sheet.
    book.NewBook();
    book.AddSheet(QStringLiteral("x"));
    book.NewBook();
    EXPECT_TRUE(book.IsOpen());
    EXPECT_FALSE(book.Sheet() || book.Range());
    EXPECT_EQ(book.Book()->Count(), 0);
}

TEST_F(WorkbookEditorTest, AddedSheetsGoFirstAndBecomeActive) {
    EXPECT_EQ(m_book.GetRowCount(), kSheetMaxRows);  // the range is every cell of the new sheet
    EXPECT_EQ(m_book.GetColumnCount(), kSheetMaxColumns);
    m_book.AddSheet(QStringLiteral("Second"));
    m_book.AddSheet(QStringLiteral("Third"));
    EXPECT_EQ(m_book.Sheet()->Name(), QStringLiteral("Third"));
    EXPECT_EQ(m_book.Book()->SheetNames(),
              (QStringList{QStringLiteral("Third"), QStringLiteral("Second"),
                           QStringLiteral("成绩报表")}));
    EXPECT_EQ(m_book.Book()->ActiveIndex(), 0);
    EXPECT_EQ(m_book.Sheet()->Name(), QStringLiteral("Third")) << "listing selects nothing";
}

TEST_F(WorkbookEditorTest, RefusedSheetNamesRaiseAndAddNothing) {
    // In order: no name, one character over the limit of 31, four names with characters that are
    // not allowed in that place, and the name of the sheet the fixture added.
    const QString refused[] = {
        QString(),
        QString(32, u'x'),
        QStringLiteral("a/b"),
        QStringLiteral("x[1]"),
        QStringLiteral("what?"),
        QStringLiteral("'quoted"),
        QStringLiteral("成绩报表"),
    };
    m_book.AddSheet(QStringLiteral("Names"));
    for (const QString& name : refused) {
        try {
            m_book.AddSheet(name);
            // Caught by hand instead of with EXPECT_THROW so that the error's description can be
            // checked too. Reaching this line means the name was accepted.
            ADD_FAILURE() << "accepted " << name.toStdString();
        } catch (const ExcelError& error) {
            EXPECT_FALSE(error.Description().isEmpty());
        }
    }
    EXPECT_THROW(m_book.AddSheet(QStringLiteral("names")), ExcelError) << "names ignore case";
    // The count is the fixture's sheet plus "Names". The current sheet must also be unchanged, so
    // a refused name has no effect on the selection.
    EXPECT_EQ(m_book.Book()->Count(), 2);
    EXPECT_EQ(m_book.Sheet()->Name(), QStringLiteral("Names"));
    m_book.AddSheet(QString(31, u'y'));  // the longest name allowed
}

// Selecting respects case although adding does not: "roster" can't be added beside "Roster", yet
// it doesn't find it either. After the miss the range still belongs to Roster while Sheet() is
// already the last sheet, so callers must check the result before they rely on the two matching.
TEST_F(WorkbookEditorTest, SelectSheetMatchesExactlyAndLeavesTheRangeOnAMiss) {
    m_book.AddSheet(QStringLiteral("Roster"));
    m_book.SelectRange(QStringLiteral("B2"), QStringLiteral("C3"));
    const Worksheet* roster = m_book.Sheet();

    EXPECT_FALSE(m_book.SelectSheet(QStringLiteral("roster")));
    ASSERT_TRUE(m_book.Range());
    EXPECT_EQ(m_book.Range()->Sheet().get(), roster);
    EXPECT_EQ(m_book.Range()->Area(), (CellRect{2, 2, 3, 3}));
    EXPECT_EQ(m_book.Sheet()->Name(), QStringLiteral("成绩报表")) << "left on the last sheet";

    EXPECT_TRUE(m_book.SelectSheet(QStringLiteral("Roster")));
    EXPECT_EQ(m_book.Sheet()->Name(), QStringLiteral("Roster"));
    // A hit, unlike a miss, replaces the range: B2:C3 gives way to all cells of the sheet.
    EXPECT_EQ(m_book.GetRowCount(), kSheetMaxRows);
}

TEST_F(WorkbookEditorTest, CellsCountFromTheRangesTopLeftCell) {
    m_book.SelectRange(QStringLiteral("A3"), QStringLiteral("D3"));
    EXPECT_EQ(m_book.GetRowCount(), 1);
    EXPECT_EQ(m_book.GetColumnCount(), 4);
    m_book.SetCellText(1, 2, QStringLiteral("x"));
    EXPECT_EQ(At(3, 2), QStringLiteral("x"));
    EXPECT_EQ(m_book.GetCellText(1, 2), QStringLiteral("x"));
    EXPECT_EQ(m_book.GetCellText(1, 1), QString());

    // The corners may come in either order, with dollar signs and in lower case. D5 and b2 make
    // B2:D5, which is four rows by three columns, and its cell (2, 1) is B3, where the x was put.
    m_book.SelectRange(QStringLiteral("$D$5"), QStringLiteral("b2"));
    EXPECT_EQ(m_book.GetRowCount(), 4);
    EXPECT_EQ(m_book.GetColumnCount(), 3);
    EXPECT_EQ(m_book.GetCellText(2, 1), QStringLiteral("x"));

    m_book.SelectAllCells();
    EXPECT_EQ(m_book.GetCellText(3, 2), QStringLiteral("x"));
    m_book.SetCellText(3, 2, QString());
    EXPECT_EQ(m_book.GetCellText(3, 2), QString());
    EXPECT_TRUE(m_book.Sheet()->Cells().empty()) << "an emptied cell holds nothing";

    // A0 has no row, 1A is the wrong way round, and A1048577 and XFE1 lie one row and one column
    // beyond the largest sheet.
    for (const char* bad : {"A0", "1A", "ZZZZ1", "", "A1048577", "XFE1"})
        EXPECT_THROW(m_book.SelectRange(QString::fromLatin1(bad), QStringLiteral("A1")), ExcelError)
            << bad;
    // The range starts at A1 here, so row 0 would fall above the sheet. The next call is one
    // character over the longest text a cell may hold.
    EXPECT_THROW(m_book.SetCellText(0, 1, QStringLiteral("above the sheet")), ExcelError);
    EXPECT_THROW(m_book.SetCellText(1, 1, QString(CellRange::kMaxTextLength + 1, u'x')),
                 ExcelError);
}

TEST_F(WorkbookEditorTest, CellsSetInAnyOrderLandWhereTheyBelong) {
    // In order, backwards, again, emptied (the cell set last goes) and set beside the emptied one,
    // and among cells a format made first.
    const std::tuple<int, int, const char*> steps[] = {
        {1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}, {1, 3, "d"}, {1, 2, "B"}, {3, 3, "e"},
        {3, 3, ""},  {3, 2, "f"}, {3, 4, "g"}, {1, 1, ""},  {1, 1, "A"}, {5, 1, "h"},
        {4, 2, "i"}, {4, 1, "j"}, {4, 3, ""},  {4, 4, "k"},
    };
    // Formatting creates the four cells of row 4 before they have any text, so later texts must
    // find these cells and not add new ones.
    m_book.SelectRange(QStringLiteral("A4"), QStringLiteral("D4"));
    m_book.SetWrapText(1);
    m_book.SelectAllCells();
    for (const auto& [row, column, text] : steps)
        m_book.SetCellText(row, column, QString::fromUtf8(text));
    QStringList cells;
    // The cells come out row by row and by column within a row, whatever order they were set in.
    // Cell 3,3 is gone because it was emptied and had no format, while 4,3 stays as an empty cell
    // because its format must be kept.
    for (const auto& [key, cell] : m_book.Sheet()->Cells())
        cells << QStringLiteral("%1,%2:%3")
                     .arg(Worksheet::PosOf(key).row)
                     .arg(Worksheet::PosOf(key).column)
                     .arg(CellValueText(cell.value));
    // Row 4 keeps its formatted cells, emptied or not.
    EXPECT_EQ(cells, (QStringList{"1,1:A", "1,2:B", "1,3:d", "2,1:c", "3,2:f", "3,4:g", "4,1:j",
                                  "4,2:i", "4,3:", "4,4:k", "5,1:h"}));
}

TEST_F(WorkbookEditorTest, MergingEmptiesAllButTheTopLeftCell) {
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("D2"));
    m_book.SetCellText(1, 1, QStringLiteral("title"));
    m_book.SetCellText(1, 2, QStringLiteral("B1"));
    m_book.SetCellText(1, 4, QStringLiteral("D1"));
    m_book.SetCellText(2, 1, QStringLiteral("A2"));
    // Row 3 lies below the selected A1:D2. Cell numbers may reach past the range; they are only
    // offsets from its corner.
    m_book.SetCellText(3, 1, QStringLiteral("A3 lies outside"));
    // Only row 1 is merged, so B1 and D1 lose their text while A2, which was inside the earlier
    // range, keeps it.
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("D1"));
    m_book.MergeCells(1);
    EXPECT_EQ(At(1, 1), QStringLiteral("title"));
    EXPECT_EQ(At(1, 2), QString());
    EXPECT_EQ(At(1, 4), QString());
    EXPECT_EQ(At(2, 1), QStringLiteral("A2"));
    ASSERT_EQ(m_book.Sheet()->MergedAreas().size(), 1u);
    EXPECT_EQ(m_book.Sheet()->MergedAreas()[0], (CellRect{1, 1, 1, 4}));

    // The range to unmerge may be larger than the merged area: A1:D3 covers A1:D1 and dissolves
    // it. Texts are left as they are.
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("D3"));
    m_book.MergeCells(0);
    EXPECT_TRUE(m_book.Sheet()->MergedAreas().empty());
    EXPECT_EQ(At(3, 1), QStringLiteral("A3 lies outside"));

    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("A1"));
    m_book.MergeCells(1);
    EXPECT_TRUE(m_book.Sheet()->MergedAreas().empty()) << "one cell is never merged";
}

TEST_F(WorkbookEditorTest, InsideBordersOfOneCellThickRangesAreSkipped) {
    const CellBorder dotted{ExcelCode::kLineDotted, ExcelCode::kWeightThin, 0};
    // One row has no line between rows and one column has none between columns. Both calls must do
    // nothing at all, not even create cells, or the check for an empty sheet fails.
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("D1"));
    m_book.SetBorder(ExcelCode::kInsideHorizontal, dotted);
    m_book.SelectRange(QStringLiteral("A2"), QStringLiteral("A9"));
    m_book.SetBorder(ExcelCode::kInsideVertical, dotted);
    EXPECT_TRUE(m_book.Sheet()->Cells().empty()) << "nothing was formatted";

    m_book.SelectRange(QStringLiteral("A2"), QStringLiteral("D9"));
    m_book.SetBorder(ExcelCode::kInsideHorizontal, dotted);
    m_book.SetBorder(ExcelCode::kInsideVertical, dotted);
    // B3 has neighbours inside A2:D9 on all sides, so the two inside borders give it all four
    // lines. A2 is the corner of the range and gets only the right and bottom ones, because its
    // left and top sides are outer edges.
    const auto& inner = FormatAt(3, 2).borders;
    for (int side = 0; side < kBorderSides; ++side)
        EXPECT_EQ(inner[side], dotted) << "side " << side;
    const auto& corner = FormatAt(2, 1).borders;
    EXPECT_FALSE(corner[kBorderLeft]);
    EXPECT_FALSE(corner[kBorderTop]);
    EXPECT_EQ(corner[kBorderRight], dotted);
    EXPECT_EQ(corner[kBorderBottom], dotted);

    // A default CellBorder is a line to draw, not the absence of one. Taking a line away needs the
    // line style kNone, as in the next call.
    m_book.SetBorder(ExcelCode::kEdgeLeft, CellBorder{});
    EXPECT_EQ(FormatAt(9, 1).borders[kBorderLeft], CellBorder{});
    m_book.SetBorder(ExcelCode::kEdgeLeft, CellBorder{ExcelCode::kNone, 2, 0});
    EXPECT_FALSE(FormatAt(9, 1).borders[kBorderLeft]) << "line style none removes the line";
}

TEST_F(WorkbookEditorTest, FormatsReachEveryCellOfTheRange) {
    m_book.SelectRange(QStringLiteral("B2"), QStringLiteral("C3"));
    const CellAlignment centreTop{ExcelCode::kCentre, ExcelCode::kVerticalTop};
    CellFont font;
    font.name = QStringLiteral("黑体");
    font.size = 16;
    font.bold = 1;
    CellInterior fill;
    fill.colour = 0x00FFFF;
    m_book.SetAlignment(centreTop);
    m_book.SetNumberFormat(QStringLiteral("@"));
    m_book.SetFont(font);
    m_book.SetInterior(fill);
    m_book.SetWrapText(1);
    // All five settings are checked together on each cell, so a setter that overwrote what an
    // earlier one stored would show up.
    for (int row : {2, 3})
        for (int column : {2, 3}) {
            const CellFormat& format = FormatAt(row, column);
            EXPECT_EQ(format.alignment, centreTop);
            EXPECT_EQ(format.numberFormat, QStringLiteral("@"));
            EXPECT_EQ(format.font, font);
            EXPECT_EQ(format.interior, fill);
            EXPECT_TRUE(format.wrap);
        }
    // A1 and C4 lie just outside B2:C3. Cells without formatting compare equal to a default
    // CellFormat.
    EXPECT_EQ(FormatAt(1, 1), CellFormat{});
    EXPECT_EQ(FormatAt(4, 3), CellFormat{});

    m_book.SetInterior(CellInterior{0, 1, 0, 1});
    EXPECT_FALSE(FormatAt(2, 2).interior) << "no-fill flag clears the fill";
}

TEST_F(WorkbookEditorTest, FormatsAmongFilledRowsReachOnlyTheirArea) {
    // Rows wider and narrower than the areas and a row without cells: the cells of a row outside
    // an area are passed over, few or many.
    m_book.SelectAllCells();
    // Rows 1, 4 and 5 get 40 cells, row 2 gets 3 and row 3 none. The areas below therefore meet
    // existing cells, missing ones and rows that end before or inside them.
    for (int row : {1, 2, 4, 5})
        for (int column = 1; column <= (row == 2 ? 3 : 40); ++column)
            m_book.SetCellText(row, column, QStringLiteral("x"));
    const std::pair<const char*, const char*> areas[] = {
        {"B1", "B5"}, {"AD2", "AG4"}, {"AM1", "AS5"}};
    for (const auto& [from, to] : areas) {
        m_book.SelectRange(QString::fromLatin1(from), QString::fromLatin1(to));
        m_book.SetWrapText(1);
    }
    // States the three areas again as numbers: B is column 2, AD to AG are 30 to 33 and AM to AS
    // are 39 to 45. The second area covers rows 2 to 4 only, so AD1 must stay unwrapped.
    auto inAreas = [](int row, int column) {
        return (row <= 5 && (column == 2 || (column >= 39 && column <= 45))) ||
               (row >= 2 && row <= 4 && column >= 30 && column <= 33);
    };
    // Goes one row and one column past the areas, to row 6 and column 46, to catch a format that
    // spills over an edge.
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 46; ++column)
            EXPECT_EQ(FormatAt(row, column).wrap, inAreas(row, column)) << row << "," << column;
}

TEST_F(WorkbookEditorTest, ValuesTheWorkbookRefusesRaiseAndChangeNothing) {
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("B2"));
    CellFont tiny;
    tiny.size = 0;
    CellFont badUnderline;
    badUnderline.underline = 3;
    CellFont badColour;
    badColour.colour = 0x1000000;
    // Each call has one value out of range and is otherwise acceptable, so the error can have only
    // that cause. The colour 0x1000000 is one above the largest 24-bit value. The last two are
    // divided by 8.08 first, which gives a column width of -1 and a row height of 500.
    const std::function<void()> refused[] = {
        [&] {
            m_book.SetAlignment({99, ExcelCode::kCentre});
        },
        [&] {
            m_book.SetAlignment({ExcelCode::kCentre, 1});
        },
        [&] { m_book.SetFont(tiny); },
        [&] { m_book.SetFont(badUnderline); },
        [&] { m_book.SetFont(badColour); },
        [&] {
            m_book.SetBorder(ExcelCode::kEdgeLeft, {ExcelCode::kLineContinuous, 7, 0});
        },
        [&] {
            m_book.SetBorder(ExcelCode::kEdgeLeft, {42, ExcelCode::kWeightThin, 0});
        },
        [&] { m_book.SetBorder(5, CellBorder{}); },
        [&] {
            m_book.SetInterior({0xFFFFFF, 99, 0, 0});
        },
        [&] {
            m_book.SetInterior({-5, 1, 0, 0});
        },
        [&] { m_book.SetNumberFormat(QString(256, u'0')); },
        [&] { m_book.SetColumnWidth(-8.08); },
        [&] { m_book.SetRowHeight(8.08 * 500); },
    };
    for (std::size_t i = 0; i < std::size(refused); ++i)
        EXPECT_THROW(refused[i](), ExcelError) << "case " << i;
    // A setter has to check its value before it touches the sheet: creating cells first and
    // raising afterwards would leave some behind here.
    EXPECT_TRUE(m_book.Sheet()->Cells().empty());
    EXPECT_TRUE(m_book.Sheet()->ColumnWidths().empty());
    EXPECT_TRUE(m_book.Sheet()->RowHeights().empty());
}

TEST(WorkbookEditorWithoutRange, RangeOperationsRaiseInsteadOfCrashing) {
    WorkbookEditor book;
    EXPECT_THROW(book.SetCellText(1, 1, QStringLiteral("x")), ExcelError);
    EXPECT_THROW(book.GetCellText(1, 1), ExcelError);
    EXPECT_THROW(book.SelectRange(QStringLiteral("A1"), QStringLiteral("B1")), ExcelError);
    EXPECT_THROW(book.AddSheet(QStringLiteral("x")), ExcelError);
    EXPECT_THROW(book.SaveAs(QStringLiteral("x.xls")), ExcelError);
    // Looking for a sheet when no workbook is open is an ordinary miss, not an error, unlike the
    // calls above.
    EXPECT_FALSE(book.SelectSheet(QStringLiteral("x")));
    book.NewBook();
    // An open workbook alone is not enough: until a sheet is added there is nothing to merge or
    // select.
    EXPECT_THROW(book.MergeCells(1), ExcelError);
    EXPECT_THROW(book.SelectAllCells(), ExcelError);
}

TEST_F(WorkbookEditorTest, AutoFitCountsWideCharactersTwiceAndSkipsMergedCells) {
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("E1"));
    m_book.SetCellText(1, 1, QStringLiteral("a title far wider than any column below it"));
    // The title now spans A1:E1. Counting it would make column A the widest of all, so the fit
    // must leave merged cells out.
    m_book.MergeCells(1);
    m_book.SelectRange(QStringLiteral("A2"), QStringLiteral("E2"));
    m_book.SetCellText(1, 1, QStringLiteral("abc"));
    m_book.SetCellText(1, 2, QStringLiteral("张三丰"));
    m_book.SetCellText(1, 3, QStringLiteral("abcdef"));
    m_book.SetCellText(1, 4, QStringLiteral("张三丰"));
    CellFont big;
    big.size = 24;
    m_book.SelectRange(QStringLiteral("D2"), QStringLiteral("D2"));
    m_book.SetFont(big);
    m_book.SelectRange(QStringLiteral("E1"), QStringLiteral("E1"));
    // Gives column E a width that the fit has to remove. A column whose only cell is part of a
    // merge counts as one without text.
    m_book.SetColumnWidth(8.08 * 30);  // column E has no text of its own
    EXPECT_DOUBLE_EQ(*m_book.Sheet()->ColumnWidth(5), 30.0);

    m_book.SelectAllCells();
    m_book.AutoFitColumns();
    const auto width = [&](int column) { return m_book.Sheet()->ColumnWidth(column).value_or(0); };
    EXPECT_DOUBLE_EQ(width(2), width(3)) << "three CJK characters are as wide as six Latin ones";
    EXPECT_LT(width(1), width(3));
    EXPECT_LT(width(1), 10) << "the merged title does not widen column A";
    // The fitted width is the text's width plus 1 for padding, and only the text grows with the
    // type size. That is why 1 is taken off both sides before comparing: if column B came to 7,
    // column D would be 2 * 6 + 1 = 13.
    EXPECT_NEAR(width(4) - 1, 2 * (width(2) - 1), 1e-9) << "24-point type is twice as wide";
    EXPECT_FALSE(m_book.Sheet()->ColumnWidth(5)) << "a column without text goes back to standard";
}

TEST_F(WorkbookEditorTest, AutoFitRowsFollowsLinesAndFontSize) {
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("A3"));
    m_book.SetCellText(1, 1, QStringLiteral("one line"));
    m_book.SetCellText(2, 1, QStringLiteral("two\nlines"));
    // Sets all three rows to a height of 50, so the checks show that the fit replaces heights set
    // by hand and doesn't merely fill in missing ones.
    m_book.SetRowHeight(8.08 * 50);
    m_book.AutoFitRows();
    // A row that needs no more than the standard height stores none, so rows 1 and 3 lose their
    // entries. Row 2 has a line break and needs two standard heights.
    EXPECT_FALSE(m_book.Sheet()->RowHeight(1)) << "one line of standard type is the standard";
    EXPECT_DOUBLE_EQ(m_book.Sheet()->RowHeight(2).value_or(0), 2 * StandardRowHeight());
    EXPECT_FALSE(m_book.Sheet()->RowHeight(3));
}

TEST_F(WorkbookEditorTest, SizesAreDividedBy808) {
    m_book.SelectRange(QStringLiteral("B1"), QStringLiteral("C4"));
    // 80.8 / 8.08 is a width of 10, and 161.6 / 8.08 is a height of 20. Column D and row 5, just
    // outside B1:C4, must keep the standard size.
    m_book.SetColumnWidth(80.8);
    m_book.SetRowHeight(161.6);
    EXPECT_DOUBLE_EQ(m_book.Sheet()->ColumnWidth(2).value_or(0), 10.0);
    EXPECT_DOUBLE_EQ(m_book.Sheet()->ColumnWidth(3).value_or(0), 10.0);
    EXPECT_FALSE(m_book.Sheet()->ColumnWidth(4));
    EXPECT_DOUBLE_EQ(m_book.Sheet()->RowHeight(4).value_or(0), 20.0);
    EXPECT_FALSE(m_book.Sheet()->RowHeight(5));
}

TEST_F(WorkbookEditorTest, SaveAsReplacesAnExistingFile) {
    const QString path = m_dir.FilePath(QStringLiteral("report.xls"));
    WriteTextFile(path, QStringLiteral("an old file"));
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("A1"));
    m_book.SetCellText(1, 1, QStringLiteral("新的"));
    m_book.SaveAs(path);
    EXPECT_EQ(m_book.Path(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Looks at the first bytes of the file, since its name would be the same if the old text were
    // still in it.
    EXPECT_TRUE(file.read(8).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_EQ(QDir(m_dir.Path()).entryList(QDir::Files), QStringList{QStringLiteral("report.xls")})
        << "no temporary file is left behind";

    // Reading back with a second editor shows that the text reached the file and not just the
    // first editor's memory.
    WorkbookEditor reread;
    reread.OpenBook(path);
    ASSERT_TRUE(reread.SelectSheet(QStringLiteral("成绩报表")));
    EXPECT_EQ(reread.GetCellText(1, 1), QStringLiteral("新的"));
}

TEST_F(WorkbookEditorTest, FailedSavesLeaveTheOldFileAndRaise) {
    const QString before = m_dir.FilePath(QStringLiteral("before.xls"));
    // A successful save first gives Path() a known value, which the last check uses to show that
    // failed saves don't change it.
    m_book.SaveAs(before);
    const QString path = m_dir.FilePath(QStringLiteral("report.xls"));
    WriteTextFile(path, QStringLiteral("keep me"));

    // A cell the .xls format has no row for.
    m_book.SelectRange(QStringLiteral("A70000"), QStringLiteral("A70000"));
    // The sheet in memory accepts row 70000, but .xls ends at row 65536, so the problem appears
    // only on saving. The existing file must not have been touched by then.
    m_book.SetCellText(1, 1, QStringLiteral("too far down"));
    EXPECT_THROW(m_book.SaveAs(path), ExcelError);
    EXPECT_EQ(ReadTextFile(path), QStringLiteral("keep me"));
    // Emptying the cell removes it, so the next save can fail only because of its path.
    m_book.SetCellText(1, 1, QString());

    // A folder that cannot exist (its parent is a file).
    try {
        m_book.SaveAs(path + QStringLiteral("/inside.xls"));
        ADD_FAILURE() << "saved below a file";
    } catch (const ExcelError& error) {
        EXPECT_TRUE(error.Description().contains(QStringLiteral("inside.xls")))
            << error.Description().toStdString();
    }
    EXPECT_EQ(ReadTextFile(path), QStringLiteral("keep me"));
    EXPECT_EQ(m_book.Path(), before);
}

TEST_F(WorkbookEditorTest, SaveWritesBackOnlyToAnXlsFileItKnows) {
    EXPECT_THROW(m_book.Save(), ExcelError) << "never saved: no file to write back to";
    const QString path = m_dir.FilePath(QStringLiteral("book.xls"));
    m_book.SaveAs(path);
    // The change is made after SaveAs, so only Save can bring it into the file. C2 is read back
    // below as row 2, column 3, because selecting a sheet selects all its cells.
    m_book.SelectRange(QStringLiteral("C2"), QStringLiteral("C2"));
    m_book.SetCellText(1, 1, QStringLiteral("later"));
    m_book.Save();
    WorkbookEditor reread;
    reread.OpenBook(path);
    reread.SelectSheet(QStringLiteral("成绩报表"));
    EXPECT_EQ(reread.GetCellText(2, 3), QStringLiteral("later"));

    // A workbook read from .xlsx is not overwritten with .xls contents.
    WorkbookEditor fromXlsx;
    fromXlsx.OpenBook(TestPaths::Data() + QStringLiteral("/excel/roster.xlsx"));
    // An opened workbook does have a path, so knowing one is not enough for Save; the file must be
    // an .xls as well.
    EXPECT_THROW(fromXlsx.Save(), ExcelError);
}

TEST_F(WorkbookEditorTest, OpenInShellReportsWhatIsMissing) {
    // An argument of 0 asks for nothing to be opened, so a missing path is no error. With 1 the
    // result is a message for the user, and no value means success.
    EXPECT_EQ(m_book.OpenInShell(0), std::nullopt);
    EXPECT_EQ(m_book.OpenInShell(1), QStringLiteral("请先存文件后,方可打开!"));

    const QString gone = m_dir.FilePath(QStringLiteral("gone.xls"));
    m_book.SaveAs(gone);
    // The editor still has a path after this, but no file is there. It must test for the file and
    // name the path in its message.
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_EQ(m_book.OpenInShell(1),
              QStringLiteral("路径") + gone + QStringLiteral("错误,不能打开显示!"));
    EXPECT_TRUE(m_book.IsOpen()) << "neither message closes the workbook";
}

TEST_F(WorkbookEditorTest, OpenInShellHandsThePathToTheOpenerAsOneArgument) {
    // A stand-in opener records its arguments.
    const QString bin = m_dir.FilePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString record = m_dir.FilePath(QStringLiteral("opened.txt"));
    const QString opener = bin + QStringLiteral("/xdg-open");
    // The script writes the number of arguments it got, a bar and the first argument. A path
    // passed on whole therefore gives "1|" and the path.
    WriteTextFile(opener, QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '") + record +
                              QStringLiteral("'\n"));
    // The search along PATH passes over files that can't be executed, so the script needs this
    // permission. Its folder goes first in PATH to be found before an installed xdg-open.
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScopedEnv path("PATH",
                   (bin + QStringLiteral(":") + qEnvironmentVariable("PATH")).toLocal8Bit());

    // Blanks, $(...) and the semicolon all have a meaning in a shell. If the path went through
    // one, it would be split or partly run, and the record would differ.
    const QString file = m_dir.FilePath(QStringLiteral("成绩 $(touch hacked); x.xls"));
    m_book.SaveAs(file);
    EXPECT_EQ(m_book.OpenInShell(1), std::nullopt);
    EXPECT_FALSE(m_book.IsOpen()) << "the workbook is closed before the file is shown";

    QElapsedTimer timer;
    timer.start();
    // The opener may still be running when OpenInShell returns, so the record is polled every 20
    // ms for up to 10 seconds. If it never appears, the comparison below fails instead of the test
    // hanging.
    while (ReadTextFile(record).isEmpty() && timer.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(ReadTextFile(record), QStringLiteral("1|") + file);
    EXPECT_FALSE(QFile::exists(m_dir.FilePath(QStringLiteral("hacked"))));
}

TEST(WorkbookEditorHelpers, ModuleDirIsTheExecutablesFolder) {
    EXPECT_EQ(WorkbookEditor::GetModuleDir(), QCoreApplication::applicationDirPath());
}

TEST(WorkbookEditorHelpers, PathExistsTellsFilesFromFolders) {
    ScopedWorkDir dir;
    const QString file = dir.FilePath(QStringLiteral("a.xls"));
    WriteTextFile(file, QStringLiteral("x"));
    EXPECT_TRUE(WorkbookEditor::PathExists(file, false));
    EXPECT_FALSE(WorkbookEditor::PathExists(file, true));
    EXPECT_TRUE(WorkbookEditor::PathExists(dir.Path(), true));
    // With false any existing path will do, a folder included; with true only a folder counts. So
    // false does not mean that the path must be a file.
    EXPECT_TRUE(WorkbookEditor::PathExists(dir.Path(), false));
    EXPECT_FALSE(WorkbookEditor::PathExists(dir.FilePath(QStringLiteral("none")), false));
    EXPECT_FALSE(WorkbookEditor::PathExists(QString(), false));
}

}  // namespace
