/*
 * Drives a workbook object the way its callers do: start or open a book, add or select a sheet,
 * select a range, then read, write or format through that range and save. Results are mostly
 * checked on the sheet itself, in absolute coordinates, so that a mistake in the range's own
 * counting cannot hide. The order of calls matters: a range needs a sheet and a sheet needs a
 * started book, and breaking that order raises ExcelError. Other tests cover what must survive a
 * refusal, a failed save or a shutdown, and how a saved file is handed to the desktop.
 */
#include "excel/ExcelBook.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Starts with a new book of one sheet. Adding a sheet also selects all its cells, so a test may
// write at once without choosing a range.
class ExcelBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_book.StartNewBook());
        m_book.AddSheet(QStringLiteral("成绩报表"));
    }

    // Reads by sheet row and column, whatever range is selected.
    QString At(int row, int column) { return CellValueText(m_book.m_sheet->Value(row, column)); }

    const CellFormat& FormatAt(int row, int column) { return m_book.m_sheet->Format(row, column); }

    // Declared first so that it outlives the book, which may save files there.
    ScopedWorkDir m_dir;
    // Collects the messages shown, so tests can check their text and icon, or that there were
    // none.
    RecordingMessageSink m_messages;
    ExcelBook m_book;
};

// Uses no fixture because the state before StartNewBook is part of what is checked.
TEST(ExcelBookLifecycle, StartsEmptyAndClosesTwiceHarmlessly) {
    ExcelBook book;
    EXPECT_FALSE(book.m_app || book.m_book || book.m_sheet || book.m_books || book.m_sheets ||
                 book.m_range);
    EXPECT_TRUE(book.m_path.isEmpty());

    ASSERT_TRUE(book.StartNewBook());
    EXPECT_TRUE(book.m_app && book.m_books && book.m_book && book.m_sheets);
    // A new book has no sheets, so there is nothing to select until AddSheet is called.
    EXPECT_FALSE(book.m_sheet || book.m_range);
    EXPECT_EQ(book.m_sheets->Count(), 0);

    // Closing drops the objects but keeps the path, which OpenInShell relies on being known after
    // the book is closed.
    book.m_path = QStringLiteral("kept.xls");
    book.CloseExcel();
    EXPECT_FALSE(book.m_app || book.m_book || book.m_sheet || book.m_books || book.m_sheets ||
                 book.m_range);
    EXPECT_EQ(book.m_path, QStringLiteral("kept.xls"));
    // The second call finds nothing left to release and must simply return.
    book.CloseExcel();
    EXPECT_FALSE(book.m_app);

    // A new instance can be started after a shutdown.
    EXPECT_TRUE(book.StartNewBook());
    EXPECT_TRUE(book.m_app);
}

TEST_F(ExcelBookTest, AddedSheetsGoFirstAndBecomeActive) {
    EXPECT_EQ(m_book.GetRowCount(), kSheetMaxRows);  // the range is every cell of the new sheet
    EXPECT_EQ(m_book.GetColumnCount(), kSheetMaxColumns);
    m_book.AddSheet(QStringLiteral("Second"));
    m_book.AddSheet(QStringLiteral("Third"));
    EXPECT_EQ(m_book.m_sheet->Name(), QStringLiteral("Third"));

    // The importer's walk through the public members.
    QStringList names;
    // Items count from one, unlike ActiveIndex, which counts from zero.
    for (int i = 1; i <= m_book.m_sheets->Count(); ++i) {
        m_book.m_sheet = m_book.m_sheets->Item(i);
        names << m_book.m_sheet->Name();
    }
    // Newest first, since each sheet is put in front of the others.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Third"), QStringLiteral("Second"),
                                  QStringLiteral("成绩报表")}));
    // Assigning m_sheet during the walk moved only this member, which is left on the last item;
    // the workbook's own active sheet is still the first.
    EXPECT_EQ(m_book.m_sheet->Name(), QStringLiteral("成绩报表"));
    EXPECT_EQ(m_book.m_book->ActiveIndex(), 0);
    EXPECT_THROW(m_book.m_sheets->Item(4), ExcelError);
}

// The names fail for different reasons: empty, 32 characters where 31 is the limit, characters a
// sheet name may not hold, a leading apostrophe, and a name already in use.
TEST_F(ExcelBookTest, RefusedSheetNamesRaiseAndAddNothing) {
    const QString refused[] = {
        QString(),
        QString(32, u'x'),
        QStringLiteral("a/b"),
        QStringLiteral("x[1]"),
        QStringLiteral("what?"),
        QStringLiteral("'quoted"),
        QStringLiteral("成绩报表"),
    };
    // Added first, so that the checks below can tell that the selected sheet did not move.
    m_book.AddSheet(QStringLiteral("Names"));
    for (const QString& name : refused) {
        try {
            m_book.AddSheet(name);
            ADD_FAILURE() << "accepted " << name.toStdString();
        } catch (const ExcelError& error) {
            EXPECT_FALSE(error.Description().isEmpty());
        }
    }
    // Duplicates are found without regard to case, although SelectSheet does regard it.
    EXPECT_THROW(m_book.AddSheet(QStringLiteral("names")), ExcelError) << "names ignore case";
    // The fixture's sheet and "Names": none of the refused calls left a sheet behind.
    EXPECT_EQ(m_book.m_sheets->Count(), 2);
    EXPECT_EQ(m_book.m_sheet->Name(), QStringLiteral("Names"));
    m_book.AddSheet(QString(31, u'y'));  // the longest name allowed
}

TEST_F(ExcelBookTest, SelectSheetMatchesExactlyAndLeavesTheRangeOnAMiss) {
    m_book.AddSheet(QStringLiteral("Roster"));
    m_book.SelectRange(QStringLiteral("B2"), QStringLiteral("C3"));
    // Kept for comparison with the range after the failed search.
    const auto range = m_book.m_range;

    // The search moves m_sheet from sheet to sheet and a miss leaves it on the last one, while
    // m_range is still the one chosen on "Roster". After false, the two no longer belong together,
    // so callers must check the result before going on.
    EXPECT_FALSE(m_book.SelectSheet(QStringLiteral("roster")));
    EXPECT_EQ(m_book.m_range, range);
    EXPECT_EQ(m_book.m_sheet->Name(), QStringLiteral("成绩报表")) << "left on the last sheet";

    EXPECT_TRUE(m_book.SelectSheet(QStringLiteral("Roster")));
    EXPECT_EQ(m_book.m_sheet->Name(), QStringLiteral("Roster"));
    // A hit replaces B2:C3 with the whole sheet.
    EXPECT_EQ(m_book.GetRowCount(), kSheetMaxRows);
}

TEST_F(ExcelBookTest, CellsCountFromTheRangesTopLeftCell) {
    m_book.SelectRange(QStringLiteral("A3"), QStringLiteral("D3"));
    EXPECT_EQ(m_book.GetRowCount(), 1);
    EXPECT_EQ(m_book.GetColumnCount(), 4);
    // Row 1, column 2 of A3:D3 is B3, which is sheet row 3, column 2.
    m_book.SetCellText(1, 2, QStringLiteral("x"));
    EXPECT_EQ(At(3, 2), QStringLiteral("x"));
    EXPECT_EQ(m_book.GetCellText(1, 2), QStringLiteral("x"));
    EXPECT_EQ(m_book.GetCellText(1, 1), QString());

    // Corners may come in any order, in lower case and with dollar signs. $D$5 and b2 give B2:D5,
    // four rows by three columns, where row 2, column 1 is again B3.
    m_book.SelectRange(QStringLiteral("$D$5"), QStringLiteral("b2"));
    EXPECT_EQ(m_book.GetRowCount(), 4);
    EXPECT_EQ(m_book.GetColumnCount(), 3);
    EXPECT_EQ(m_book.GetCellText(2, 1), QStringLiteral("x"));

    // With the whole sheet selected, range and sheet coordinates are the same.
    m_book.SelectAllCells();
    EXPECT_EQ(m_book.GetCellText(3, 2), QStringLiteral("x"));
    // Empty text removes the cell instead of storing an empty one, so the sheet does not collect
    // blanks.
    m_book.SetCellText(3, 2, QString());
    EXPECT_EQ(m_book.GetCellText(3, 2), QString());
    EXPECT_TRUE(m_book.m_sheet->Cells().empty()) << "an emptied cell holds nothing";

    // The last two are one step outside the sheet: its last row is 1048576 and its last column
    // XFD.
    for (const char* bad : {"A0", "1A", "ZZZZ1", "", "A1048577", "XFE1"})
        EXPECT_THROW(m_book.SelectRange(QString::fromLatin1(bad), QStringLiteral("A1")), ExcelError)
            << bad;
    // The range still starts at A1 because the failed selections did not change it, so row 0 would
    // lie above the sheet.
    EXPECT_THROW(m_book.SetCellText(0, 1, QStringLiteral("above the sheet")), ExcelError);
    EXPECT_THROW(m_book.SetCellText(1, 1, QString(CellRange::kMaxTextLength + 1, u'x')),
                 ExcelError);
}

TEST_F(ExcelBookTest, MergingEmptiesAllButTheTopLeftCell) {
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("D2"));
    m_book.SetCellText(1, 1, QStringLiteral("title"));
    m_book.SetCellText(1, 2, QStringLiteral("B1"));
    m_book.SetCellText(1, 4, QStringLiteral("D1"));
    m_book.SetCellText(2, 1, QStringLiteral("A2"));
    // Row 3 is outside A1:D2, yet the write succeeds: a range sets where counting starts and does
    // not limit which cells can be reached.
    m_book.SetCellText(3, 1, QStringLiteral("A3 lies outside"));
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("D1"));
    // Keeps only A1's text; B1 and D1 are emptied. A2 is outside the range and stays.
    m_book.MergeCells(1);
    EXPECT_EQ(At(1, 1), QStringLiteral("title"));
    EXPECT_EQ(At(1, 2), QString());
    EXPECT_EQ(At(1, 4), QString());
    EXPECT_EQ(At(2, 1), QStringLiteral("A2"));
    ASSERT_EQ(m_book.m_sheet->MergedAreas().size(), 1u);
    EXPECT_EQ(m_book.m_sheet->MergedAreas()[0], (CellRect{1, 1, 1, 4}));

    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("D3"));
    // Zero undoes merges. The range is larger than the merged area, which shows that an area lying
    // inside it is found, and the text is left alone.
    m_book.MergeCells(0);
    EXPECT_TRUE(m_book.m_sheet->MergedAreas().empty());
    EXPECT_EQ(At(3, 1), QStringLiteral("A3 lies outside"));

    // Merging a single cell would record an area with nothing to join.
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("A1"));
    m_book.MergeCells(1);
    EXPECT_TRUE(m_book.m_sheet->MergedAreas().empty()) << "one cell is never merged";
}

// A range one row high has no horizontal line inside it, and one a single column wide has no
// vertical one. Such calls do nothing, and do not even create cells.
TEST_F(ExcelBookTest, InsideBordersOfOneCellThickRangesAreSkipped) {
    const CellBorder dotted{ExcelCode::kLineDotted, ExcelCode::kWeightThin, 0};
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("D1"));
    m_book.SetBorder(ExcelCode::kInsideHorizontal, dotted);
    m_book.SelectRange(QStringLiteral("A2"), QStringLiteral("A9"));
    m_book.SetBorder(ExcelCode::kInsideVertical, dotted);
    EXPECT_TRUE(m_book.m_sheet->Cells().empty()) << "nothing was formatted";

    m_book.SelectRange(QStringLiteral("A2"), QStringLiteral("D9"));
    m_book.SetBorder(ExcelCode::kInsideHorizontal, dotted);
    m_book.SetBorder(ExcelCode::kInsideVertical, dotted);
    // B3 has neighbours within A2:D9 on all four sides, so the two inside borders together give it
    // four lines.
    const auto& inner = FormatAt(3, 2).borders;
    for (int side = 0; side < kBorderSides; ++side)
        EXPECT_EQ(inner[side], dotted) << "side " << side;
    // A2 is the top left corner of the range. Its left and top sides are outer edges, which inside
    // borders leave unset.
    const auto& corner = FormatAt(2, 1).borders;
    EXPECT_FALSE(corner[kBorderLeft]);
    EXPECT_FALSE(corner[kBorderTop]);
    EXPECT_EQ(corner[kBorderRight], dotted);
    EXPECT_EQ(corner[kBorderBottom], dotted);

    // A default CellBorder is itself a line and gets stored; only the style kNone takes the line
    // away, whatever weight comes with it.
    m_book.SetBorder(ExcelCode::kEdgeLeft, CellBorder{});
    EXPECT_EQ(FormatAt(9, 1).borders[kBorderLeft], CellBorder{});
    m_book.SetBorder(ExcelCode::kEdgeLeft, CellBorder{ExcelCode::kNone, 2, 0});
    EXPECT_FALSE(FormatAt(9, 1).borders[kBorderLeft]) << "line style none removes the line";
}

TEST_F(ExcelBookTest, FormatsReachEveryCellOfTheRange) {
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
    for (int row : {2, 3})
        for (int column : {2, 3}) {
            const CellFormat& format = FormatAt(row, column);
            EXPECT_EQ(format.alignment, centreTop);
            EXPECT_EQ(format.numberFormat, QStringLiteral("@"));
            EXPECT_EQ(format.font, font);
            EXPECT_EQ(format.interior, fill);
            EXPECT_TRUE(format.wrap);
        }
    // A1 and C4 touch the range B2:C3 from outside, so formatting one cell too many would show
    // here.
    EXPECT_EQ(FormatAt(1, 1), CellFormat{});
    EXPECT_EQ(FormatAt(4, 3), CellFormat{});

    // The last field set to 1 asks for no fill. The stored fill is cleared and the colour passed
    // along is ignored.
    m_book.SetInterior(CellInterior{0, 1, 0, 1});
    EXPECT_FALSE(FormatAt(2, 2).interior) << "no-fill flag clears the fill";
}

TEST_F(ExcelBookTest, ValuesTheWorkbookRefusesRaiseAndChangeNothing) {
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("B2"));
    // Each font has one bad field and otherwise default values, so that field alone can be the
    // reason for the refusal.
    CellFont tiny;
    tiny.size = 0;
    CellFont badUnderline;
    badUnderline.underline = 3;
    // One more than 0xFFFFFF, the largest value that three bytes of colour can hold.
    CellFont badColour;
    badColour.colour = 0x1000000;
    // Each entry is a single call that must throw. Sizes are divided by 8.08 on the way in, so the
    // last two ask for a width of -1 and a height of 500.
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
    // Checked after all the calls, so a value written to part of A1:B2 before its refusal would
    // still be found.
    EXPECT_TRUE(m_book.m_sheet->Cells().empty());
    EXPECT_TRUE(m_book.m_sheet->ColumnWidths().empty());
    EXPECT_TRUE(m_book.m_sheet->RowHeights().empty());
}

// Callers get an ExcelError they can catch where a missing object would otherwise be used.
TEST(ExcelBookWithoutRange, RangeOperationsRaiseInsteadOfCrashing) {
    ExcelBook book;
    EXPECT_THROW(book.SetCellText(1, 1, QStringLiteral("x")), ExcelError);
    EXPECT_THROW(book.GetCellText(1, 1), ExcelError);
    EXPECT_THROW(book.SelectRange(QStringLiteral("A1"), QStringLiteral("B1")), ExcelError);
    EXPECT_THROW(book.AddSheet(QStringLiteral("x")), ExcelError);
    EXPECT_THROW(book.SaveAs(QStringLiteral("x.xls")), ExcelError);
    // The exception here: with no book there is simply no such sheet, so it answers false.
    EXPECT_FALSE(book.SelectSheet(QStringLiteral("x")));
    // A started book still has no sheet and therefore no range, so range calls go on raising.
    book.StartNewBook();
    EXPECT_THROW(book.MergeCells(1), ExcelError);
    EXPECT_THROW(book.SelectAllCells(), ExcelError);
}

TEST_F(ExcelBookTest, AutoFitCountsWideCharactersTwiceAndSkipsMergedCells) {
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("E1"));
    // Row 1 becomes one merged title, far longer than the texts in row 2 from which the widths
    // should come.
    m_book.SetCellText(1, 1, QStringLiteral("a title far wider than any column below it"));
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
    // Gives column E a width of 30, so that its removal by the fit can be seen.
    m_book.SetColumnWidth(8.08 * 30);  // column E has no text of its own
    EXPECT_DOUBLE_EQ(*m_book.m_sheet->ColumnWidth(5), 30.0);

    m_book.SelectAllCells();
    m_book.AutoFitColumns();
    // A column without a width of its own counts as 0, which makes the comparisons fail instead of
    // reading an empty value.
    const auto width = [&](int column) { return m_book.m_sheet->ColumnWidth(column).value_or(0); };
    // Each wide character counts as two: 3 x 2 equals the six letters of "abcdef".
    EXPECT_DOUBLE_EQ(width(2), width(3)) << "three CJK characters are as wide as six Latin ones";
    EXPECT_LT(width(1), width(3));
    EXPECT_LT(width(1), 10) << "the merged title does not widen column A";
    // One unit of each width is padding that does not grow with the type. It is taken off both
    // sides before the text widths are compared.
    EXPECT_NEAR(width(4) - 1, 2 * (width(2) - 1), 1e-9) << "24-point type is twice as wide";
    // Fitting does not keep an old width: without text to measure, the 30 set above is dropped.
    EXPECT_FALSE(m_book.m_sheet->ColumnWidth(5)) << "a column without text goes back to standard";
}

TEST_F(ExcelBookTest, AutoFitRowsFollowsLinesAndFontSize) {
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("A3"));
    m_book.SetCellText(1, 1, QStringLiteral("one line"));
    m_book.SetCellText(2, 1, QStringLiteral("two\nlines"));
    // Sets all three rows to 50 first, so the fit has to lower or clear heights and not just add
    // them.
    m_book.SetRowHeight(8.08 * 50);
    m_book.AutoFitRows();
    EXPECT_FALSE(m_book.m_sheet->RowHeight(1)) << "one line of standard type is the standard";
    // Two lines separated by a newline need twice the standard height; rows 1 and 3 need no height
    // of their own and lose the 50.
    EXPECT_DOUBLE_EQ(m_book.m_sheet->RowHeight(2).value_or(0), 2 * StandardRowHeight());
    EXPECT_FALSE(m_book.m_sheet->RowHeight(3));
}

// 80.8 / 8.08 = 10 and 161.6 / 8.08 = 20. The range B1:C4 covers columns 2 and 3 and rows 1 to 4,
// so column 4 and row 5 must stay without a size.
TEST_F(ExcelBookTest, SizesAreDividedBy808) {
    m_book.SelectRange(QStringLiteral("B1"), QStringLiteral("C4"));
    m_book.SetColumnWidth(80.8);
    m_book.SetRowHeight(161.6);
    EXPECT_DOUBLE_EQ(m_book.m_sheet->ColumnWidth(2).value_or(0), 10.0);
    EXPECT_DOUBLE_EQ(m_book.m_sheet->ColumnWidth(3).value_or(0), 10.0);
    EXPECT_FALSE(m_book.m_sheet->ColumnWidth(4));
    EXPECT_DOUBLE_EQ(m_book.m_sheet->RowHeight(4).value_or(0), 20.0);
    EXPECT_FALSE(m_book.m_sheet->RowHeight(5));
}

TEST_F(ExcelBookTest, SaveAsReplacesAnExistingFile) {
    const QString path = m_dir.FilePath(QStringLiteral("report.xls"));
    // Plain text under the target name, so finding a workbook there later proves it was replaced.
    WriteTextFile(path, QStringLiteral("an old file"));
    m_book.SelectRange(QStringLiteral("A1"), QStringLiteral("A1"));
    m_book.SetCellText(1, 1, QStringLiteral("新的"));
    m_book.SaveAs(path);
    EXPECT_EQ(m_book.m_path, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first four bytes of the compound file signature, which an .xls starts with.
    EXPECT_TRUE(file.read(8).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_EQ(QDir(m_dir.Path()).entryList(QDir::Files), QStringList{QStringLiteral("report.xls")})
        << "no temporary file is left behind";

    // Read back through a second instance, so the text must come from the disk and not from the
    // first book's memory.
    ExcelBook reread;
    reread.OpenBook(path);
    ASSERT_TRUE(reread.SelectSheet(QStringLiteral("成绩报表")));
    EXPECT_EQ(reread.GetCellText(1, 1), QStringLiteral("新的"));
}

// Makes two saves fail for different reasons, one from the contents and one from the target. Both
// must leave the old file and the remembered path as they were.
TEST_F(ExcelBookTest, FailedSavesLeaveTheOldFileAndRaise) {
    const QString path = m_dir.FilePath(QStringLiteral("report.xls"));
    WriteTextFile(path, QStringLiteral("keep me"));
    m_book.m_path = QStringLiteral("before");

    // A cell the .xls format has no row for.
    m_book.SelectRange(QStringLiteral("A70000"), QStringLiteral("A70000"));
    // Row 70000 exists on the sheet, which allows 1048576 rows, but an .xls sheet ends at 65536.
    // The write therefore succeeds and only the save fails.
    m_book.SetCellText(1, 1, QStringLiteral("too far down"));
    EXPECT_THROW(m_book.SaveAs(path), ExcelError);
    EXPECT_EQ(ReadTextFile(path), QStringLiteral("keep me"));
    // Removes the cell again; otherwise the next save could fail because of it and not because of
    // the folder.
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
    // The path is updated only by a save that succeeds, so Save and OpenInShell never point to a
    // file that was not written.
    EXPECT_EQ(m_book.m_path, QStringLiteral("before"));
}

TEST_F(ExcelBookTest, SaveWritesBackOnlyToAnXlsFileItKnows) {
    EXPECT_THROW(m_book.Save(), ExcelError) << "never saved: no file to write back to";
    const QString path = m_dir.FilePath(QStringLiteral("book.xls"));
    // A successful SaveAs records the path, which is what allows the plain Save below.
    m_book.SaveAs(path);
    m_book.SelectRange(QStringLiteral("C2"), QStringLiteral("C2"));
    m_book.SetCellText(1, 1, QStringLiteral("later"));
    m_book.Save();
    ExcelBook reread;
    reread.OpenBook(path);
    reread.SelectSheet(QStringLiteral("成绩报表"));
    // The range began at C2, so its first cell is sheet row 2, column 3.
    EXPECT_EQ(reread.GetCellText(2, 3), QStringLiteral("later"));

    // A workbook read from .xlsx is not overwritten with .xls contents.
    ExcelBook fromXlsx;
    fromXlsx.OpenBook(QStringLiteral(KESTOVA_TEST_DATA "/excel/roster.xlsx"));
    EXPECT_THROW(fromXlsx.Save(), ExcelError);
}

TEST_F(ExcelBookTest, OpenInShellReportsWhatIsMissing) {
    // Zero means the file is not to be shown: nothing is opened and no message appears.
    m_book.OpenInShell(0);
    EXPECT_TRUE(m_messages.Messages().empty());

    // No path has been set yet, so the user is asked to save first.
    m_book.OpenInShell(1);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].text, QStringLiteral("请先存文件后,方可打开!"));
    EXPECT_EQ(m_messages.Messages()[0].icon, MessageIcon::Information);

    // A path is known now, but no file is there, which leads to the other message with the path in
    // it.
    m_book.m_path = m_dir.FilePath(QStringLiteral("gone.xls"));
    m_book.OpenInShell(1);
    ASSERT_EQ(m_messages.Messages().size(), 2u);
    EXPECT_EQ(m_messages.Messages()[1].text,
              QStringLiteral("路径") + m_book.m_path + QStringLiteral("错误,不能打开显示!"));
    EXPECT_EQ(m_messages.Messages()[1].icon, MessageIcon::Information);
    EXPECT_TRUE(m_book.m_app) << "neither message shuts the instance down";
}

TEST_F(ExcelBookTest, OpenInShellHandsThePathToTheOpenerAsOneArgument) {
    // A stand-in opener records its arguments.
    const QString bin = m_dir.FilePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString record = m_dir.FilePath(QStringLiteral("opened.txt"));
    const QString opener = bin + QStringLiteral("/xdg-open");
    // Writes the number of arguments, a bar and the first argument. A path split at its spaces
    // would give a count above 1.
    WriteTextFile(opener, QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '") + record +
                              QStringLiteral("'\n"));
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The script's folder goes in front, so this xdg-open is found before an installed one; the
    // old entries stay for the other programs.
    ScopedEnv path("PATH",
                   (bin + QStringLiteral(":") + qEnvironmentVariable("PATH")).toLocal8Bit());

    // Contains a space, a command substitution and a semicolon, all of which a shell would act on.
    // The name must arrive unchanged, and no file "hacked" may appear.
    const QString file = m_dir.FilePath(QStringLiteral("成绩 $(touch hacked); x.xls"));
    m_book.SaveAs(file);
    m_book.OpenInShell(1);
    EXPECT_FALSE(m_book.m_app) << "the instance is closed before the file is shown";

    // The opener runs as a separate process and may finish after OpenInShell returns, so the
    // record is polled every 20 ms for up to ten seconds.
    QElapsedTimer timer;
    timer.start();
    while (ReadTextFile(record).isEmpty() && timer.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(ReadTextFile(record), QStringLiteral("1|") + file);
    EXPECT_FALSE(QFile::exists(m_dir.FilePath(QStringLiteral("hacked"))));
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST(ExcelBookHelpers, ModuleDirIsTheExecutablesFolder) {
    EXPECT_EQ(ExcelBook::GetModuleDir(), QCoreApplication::applicationDirPath());
}

// With true as second argument only a folder counts; with false a file or a folder will do. An
// empty path does not exist.
TEST(ExcelBookHelpers, PathExistsTellsFilesFromFolders) {
    ScopedWorkDir dir;
    const QString file = dir.FilePath(QStringLiteral("a.xls"));
    WriteTextFile(file, QStringLiteral("x"));
    EXPECT_TRUE(ExcelBook::PathExists(file, false));
    EXPECT_FALSE(ExcelBook::PathExists(file, true));
    EXPECT_TRUE(ExcelBook::PathExists(dir.Path(), true));
    EXPECT_TRUE(ExcelBook::PathExists(dir.Path(), false));
    EXPECT_FALSE(ExcelBook::PathExists(dir.FilePath(QStringLiteral("none")), false));
    EXPECT_FALSE(ExcelBook::PathExists(QString(), false));
}

}  // namespace
