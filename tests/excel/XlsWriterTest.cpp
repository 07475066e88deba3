/*
 * Checks the bytes written for .xls workbooks by reading them back with two readers that share no
 * code with the writer: FreeXL, called in this process, and xlrd, run by a Python script that
 * prints JSON. A typical test builds a book through WorkbookEditor or Workbook, saves it into the
 * fixture's work directory, then compares cells or styles by row and column counted from 1. FreeXL
 * checks come before the xlrd ones, because a machine without xlrd leaves the test at that point.
 * Further tests pin hashes of whole files and exercise the compound file container without a
 * workbook.
 */
#include "excel/CompoundFile.h"
#include "excel/WorkbookEditor.h"
#include "excel/XlsWriter.h"

#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

#include <freexl.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// The skip message in XLRD_OR_SKIP spells this path out again, so the two have to change together.
const QString kPython = QStringLiteral("/usr/bin/python3");

// What FreeXL, a reader independent of our writer, finds in a file.
struct FreeXlSheet {
    QString name;
    // Both sizes are counts, one past the last index in FreeXL's numbering from 0, so they serve
    // directly as loop bounds. A last used cell D5 gives 5 rows and 4 columns.
    unsigned rows = 0;
    unsigned short columns = 0;
    std::map<std::pair<int, int>, QString> cells;  // (row, column) from 1 -> text or number
};

// A file that does not open records a failure and gives an empty vector, so callers assert the
// number of sheets before they index into it. Cells that are neither number nor text are left out,
// which makes a formatted but empty cell look the same as no cell.
std::vector<FreeXlSheet> ReadWithFreeXl(const QString& path) {
    std::vector<FreeXlSheet> sheets;
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    EXPECT_EQ(opened, FREEXL_OK);
    unsigned count = 0;
    if (opened == FREEXL_OK &&
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK)
        for (unsigned short i = 0; i < count; ++i) {
            FreeXlSheet sheet;
            const char* name = nullptr;
            freexl_get_worksheet_name(handle, i, &name);
            sheet.name = QString::fromUtf8(name);
            // The dimension and cell calls take no sheet argument; they work on the sheet chosen
            // here, so this has to come first in each round.
            freexl_select_active_worksheet(handle, i);
            freexl_worksheet_dimensions(handle, &sheet.rows, &sheet.columns);
            for (unsigned r = 0; r < sheet.rows; ++r)
                for (unsigned short c = 0; c < sheet.columns; ++c) {
                    FreeXL_CellValue value;
                    if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                        continue;
                    // Numbers become text with up to 17 significant digits, enough to tell any two
                    // doubles apart: 42.0 gives "42" and 1e20 gives "1e+20". Texts are copied into
                    // a QString here because FreeXL's pointers belong to the handle, which is
                    // closed before the result is returned.
                    QString text;
                    if (value.type == FREEXL_CELL_INT)
                        text = QString::number(value.value.int_value);
                    else if (value.type == FREEXL_CELL_DOUBLE)
                        text = QString::number(value.value.double_value, 'g', 17);
                    else if (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT)
                        text = QString::fromUtf8(value.value.text_value);
                    else
                        continue;
                    sheet.cells[{int(r) + 1, int(c) + 1}] = text;
                }
            sheets.push_back(std::move(sheet));
        }
    freexl_close(handle);
    return sheets;
}

// Runs xlrd_dump.py; nothing when this machine's Python has no xlrd.
std::optional<QJsonObject> RunXlrd(const QStringList& arguments) {
    // There are three outcomes. Exit code 2 means xlrd is missing and gives nothing without a
    // failure; a process that does not start or finish within two minutes gives nothing but
    // records one; any other error records a failure and gives an empty object, so the caller's
    // checks still run. GoogleTest reports a test with a recorded failure as failed even if it
    // then skips.
    QProcess python;
    python.start(
        kPython,
        QStringList{TestPaths::Source() + QStringLiteral("/tests/excel/xlrd_dump.py")} + arguments);
    if (!python.waitForFinished(120000)) {
        ADD_FAILURE() << "xlrd_dump.py did not finish: " << python.errorString().toStdString();
        return std::nullopt;
    }
    // This comes before the output is parsed, since a missing module is a reason to skip and not a
    // broken workbook.
    if (python.exitCode() == 2)
        return std::nullopt;
    const QByteArray output = python.readAllStandardOutput();
    const QJsonDocument json = QJsonDocument::fromJson(output);
    if (python.exitCode() != 0 || !json.isObject()) {
        ADD_FAILURE() << "xlrd could not read it:\n" << python.readAllStandardError().toStdString();
        return QJsonObject();
    }
    return json.object();
}

// This is a macro because GTEST_SKIP returns from the function it stands in, which a helper
// function could not do for its caller. It therefore fits only in functions that return void. The
// arguments are variadic since the preprocessor would split a braced list such as {a, b, c} at its
// commas. It declares two variables in the surrounding scope, and the last statement takes its
// semicolon from the caller.
#define XLRD_OR_SKIP(result, ...)                                                     \
    const auto result##Found = RunXlrd(__VA_ARGS__);                                  \
    if (!result##Found) {                                                             \
        GTEST_SKIP() << "/usr/bin/python3 has no xlrd (Debian package python3-xlrd)"; \
    }                                                                                 \
    const QJsonObject result = *result##Found

QJsonObject Sheet(const QJsonObject& dump, const QString& name) {
    for (const QJsonValue& sheet : dump[QStringLiteral("sheets")].toArray())
        if (sheet[QStringLiteral("name")].toString() == name)
            return sheet.toObject();
    // The failure does not stop the test. Lookups in the empty object returned here give default
    // values, and a following Cell call reports its own failure too.
    ADD_FAILURE() << "xlrd found no sheet " << name.toStdString();
    return {};
}

// The cell at (row, column) counted from 1, as xlrd described it.
QJsonObject Cell(const QJsonObject& sheet, int row, int column) {
    // xlrd counts rows and columns from 0, hence the subtraction: Cell(sheet, 1, 1) looks for row
    // 0, col 0. The list is searched from the start on each call.
    for (const QJsonValue& cell : sheet[QStringLiteral("cells")].toArray())
        if (cell[QStringLiteral("row")].toInt() == row - 1 &&
            cell[QStringLiteral("col")].toInt() == column - 1)
            return cell.toObject();
    ADD_FAILURE() << "xlrd found no cell " << row << "," << column;
    return {};
}

// A side that is absent from the dump gives -1, so it cannot pass for 0, the stored kind for no
// line.
int BorderAt(const QJsonObject& sheet, int row, int column, const char* side) {
    return Cell(sheet, row, column)[QStringLiteral("border")][QLatin1String(side)].toInt(-1);
}

// The dump gives colours as arrays in the order red, green, blue, while the editor's colour
// numbers keep red in the lowest byte.
QJsonArray Rgb(int red, int green, int blue) {
    return QJsonArray{red, green, blue};
}

// Stored line kinds as the file format numbers them.
constexpr int kThin = 1;
constexpr int kDotted = 4;

// GoogleTest builds a new fixture object for each test, so each has its own m_dir and may use a
// file name such as report.xls again.
class XlsWriterTest : public ::testing::Test {
protected:
    QString Save(Workbook& book, const char* name) {
        const QString path = m_dir.FilePath(QString::fromUtf8(name));
        book.SaveAs(path);
        return path;
    }

    ScopedWorkDir m_dir;
};

// The score report, written the way the export writes it.
QString WriteReport(WorkbookEditor& excel, const QString& path) {
    // A sheet added later goes in front of the earlier ones and becomes the one the following
    // calls work on. The report sheet is thus added last, yet it is the first tab and the active
    // one when read back.
    excel.NewBook();
    excel.AddSheet(QStringLiteral("备注"));
    excel.AddSheet(QStringLiteral("成绩报表"));
    const CellAlignment align{ExcelCode::kCentre, ExcelCode::kVerticalTop};
    CellNumberFormat text;
    // Text() fills in the code of the text format, which xlrd reads back as "@". The figures in
    // the report are passed as strings too, so they stay texts in the file.
    text.Text();
    CellFont font;
    font.name = QStringLiteral("黑体");
    font.size = 16;
    // Red is the lowest byte: 0xC83737 is red 0x37, green 0x37 and blue 0xC8, which is the Rgb(55,
    // 55, 200) that the xlrd test expects.
    font.colour = 0xC83737;
    font.bold = 1;
    font.shadow = 1;
    // Left at its defaults, a border is a thin continuous black line; the xlrd test relies on both
    // the line kind and the colour.
    const CellBorder line;
    // The selection is the state that the calls after it share. Formatting goes to the selected
    // range, and SetCellText counts its row and column from the range's top left cell, so every
    // block below selects before it writes.
    excel.SelectRange(QStringLiteral("A1"), QStringLiteral("D1"));
    excel.MergeCells(1);
    excel.SetAlignment(align);
    excel.SetNumberFormat(text.code);
    excel.SetCellText(1, 1, QStringLiteral("十分制成绩表单"));
    excel.SetFont(font);
    for (int index : {9, 7, 10, 8, 12, 11})
        excel.SetBorder(index, line);
    const QStringList header{QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("总分"),
                             QStringLiteral("今日")};
    excel.SelectRange(QStringLiteral("A2"), QStringLiteral("D2"));
    excel.SetAlignment(align);
    excel.SetNumberFormat(text.code);
    // With A2:D2 selected, row 1 means sheet row 2: the third header goes to (1, 3) and ends up in
    // C2.
    for (int i = 0; i < header.size(); ++i)
        excel.SetCellText(1, i + 1, header[i]);
    const QStringList names{QStringLiteral("张三"), QStringLiteral("欧阳修文"),
                            QStringLiteral("Li")};
    // Students start in sheet row 3, below the title and the header. For k = 1 the range is A4:D4,
    // and the cells get "2", "欧阳修文", "10" and "NULL".
    for (int k = 0; k < names.size(); ++k) {
        const int row = k + 3;
        excel.SelectRange(QStringLiteral("A%1").arg(row), QStringLiteral("D%1").arg(row));
        excel.SetAlignment(align);
        excel.SetNumberFormat(text.code);
        excel.SetCellText(1, 1, QString::number(k + 1));
        excel.SetCellText(1, 2, names[k]);
        excel.SetCellText(1, 3, QString::number(10 * k));
        excel.SetCellText(1, 4, QStringLiteral("NULL"));
    }
    // The range ends at row 5 because there are three names in rows 3 to 5. A longer list needs a
    // new end here and new row numbers in both report tests.
    excel.SelectRange(QStringLiteral("A2"), QStringLiteral("D5"));
    // Indexes 9, 7, 10 and 8 draw the outer frame of the selection; 12 and 11 below draw the lines
    // between its rows and between its columns.
    for (int index : {9, 7, 10, 8})
        excel.SetBorder(index, line);
    const CellBorder dotted{ExcelCode::kLineDotted, ExcelCode::kWeightThin, 0};
    excel.SetBorder(12, dotted);
    excel.SetBorder(11, dotted);
    // Fitting comes after the last text is set, since the widths are taken from what the cells
    // hold.
    excel.SelectAllCells();
    excel.AutoFitColumns();
    excel.SaveAs(path);
    return path;
}

TEST_F(XlsWriterTest, ReportReadsBackInFreeXl) {
    WorkbookEditor excel;
    const QString path = WriteReport(excel, m_dir.FilePath(QStringLiteral("report.xls")));
    const auto sheets = ReadWithFreeXl(path);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("成绩报表"));
    EXPECT_EQ(sheets[1].name, QStringLiteral("备注"));
    EXPECT_TRUE(sheets[1].cells.empty());
    // The whole map is compared below, so a surplus cell fails the test as surely as a missing
    // one. B1:D1 have formatting but no text, and ReadWithFreeXl drops them.
    const std::map<std::pair<int, int>, QString> expected = {
        {{1, 1}, QStringLiteral("十分制成绩表单")},
        {{2, 1}, QStringLiteral("序号")},
        {{2, 2}, QStringLiteral("姓名")},
        {{2, 3}, QStringLiteral("总分")},
        {{2, 4}, QStringLiteral("今日")},
        {{3, 1}, QStringLiteral("1")},
        {{3, 2}, QStringLiteral("张三")},
        {{3, 3}, QStringLiteral("0")},
        {{3, 4}, QStringLiteral("NULL")},
        {{4, 1}, QStringLiteral("2")},
        {{4, 2}, QStringLiteral("欧阳修文")},
        {{4, 3}, QStringLiteral("10")},
        {{4, 4}, QStringLiteral("NULL")},
        {{5, 1}, QStringLiteral("3")},
        {{5, 2}, QStringLiteral("Li")},
        {{5, 3}, QStringLiteral("20")},
        {{5, 4}, QStringLiteral("NULL")},
    };
    EXPECT_EQ(sheets[0].cells, expected);
    EXPECT_EQ(sheets[0].rows, 5u);
    EXPECT_EQ(sheets[0].columns, 4);
}

TEST_F(XlsWriterTest, ReportFormattingAsXlrdSeesIt) {
    WorkbookEditor excel;
    const QString path = WriteReport(excel, m_dir.FilePath(QStringLiteral("report.xls")));
    XLRD_OR_SKIP(dump, {path});
    EXPECT_EQ(dump[QStringLiteral("extsst")].toString(), QStringLiteral("ok"));
    const QJsonObject report = Sheet(dump, QStringLiteral("成绩报表"));
    const QJsonObject notes = Sheet(dump, QStringLiteral("备注"));
    EXPECT_EQ(report[QStringLiteral("selected")].toInt(), 1);
    EXPECT_EQ(report[QStringLiteral("shown")].toInt(), 1);
    EXPECT_EQ(notes[QStringLiteral("selected")].toInt(), 0);
    EXPECT_EQ(notes[QStringLiteral("shown")].toInt(), 0);
    // The end row and end column are exclusive: rows 0 up to 1 and columns 0 up to 4 are A1:D1.
    EXPECT_EQ(report[QStringLiteral("merged")].toArray(), (QJsonArray{QJsonArray{0, 1, 0, 4}}));

    const QJsonObject title = Cell(report, 1, 1);
    EXPECT_EQ(title[QStringLiteral("value")].toString(), QStringLiteral("十分制成绩表单"));
    const QJsonObject titleFont = title[QStringLiteral("font")].toObject();
    EXPECT_EQ(titleFont[QStringLiteral("name")].toString(), QStringLiteral("黑体"));
    // The file keeps font heights in twentieths of a point, so 16 points are stored as 320. The
    // weight 700 below is bold; 400 is normal.
    EXPECT_EQ(titleFont[QStringLiteral("height")].toInt(), 16 * 20);
    EXPECT_EQ(titleFont[QStringLiteral("weight")].toInt(), 700);
    EXPECT_EQ(titleFont[QStringLiteral("shadow")].toInt(), 1);
    EXPECT_EQ(titleFont[QStringLiteral("italic")].toInt(), 0);
    EXPECT_EQ(titleFont[QStringLiteral("colour")].toArray(), Rgb(55, 55, 200));

    // The empty cells B1:D1 of the merged title are included: they must exist in the file as
    // formatted cells, or Cell reports a failure.
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 4; ++column) {
            const QJsonObject cell = Cell(report, row, column);
            EXPECT_EQ(cell[QStringLiteral("format")].toString(), QStringLiteral("@"))
                << row << "," << column;
            EXPECT_EQ(cell[QStringLiteral("align")][QStringLiteral("h")].toInt(), 2);  // centre
            EXPECT_EQ(cell[QStringLiteral("align")][QStringLiteral("v")].toInt(), 0);  // top
            if (row >= 2) {
                EXPECT_EQ(cell[QStringLiteral("font")][QStringLiteral("name")].toString(),
                          QStringLiteral("宋体"))
                    << "header and student rows keep the standard font";
            }
        }

    // Continuous outline round the title and round A2:D5, dotted lines inside the frame.
    for (int column = 1; column <= 4; ++column) {
        // A line between two rows can be read from the cell on either side of it. The top of row 3
        // stands for the line under the header, and the bottom of row 4 for the one above the last
        // student.
        EXPECT_EQ(BorderAt(report, 1, column, "top"), kThin);
        EXPECT_EQ(BorderAt(report, 2, column, "top"), kThin);
        EXPECT_EQ(BorderAt(report, 5, column, "bottom"), kThin);
        EXPECT_EQ(BorderAt(report, 3, column, "top"), kDotted);
        EXPECT_EQ(BorderAt(report, 4, column, "bottom"), kDotted);
    }
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(BorderAt(report, row, 1, "left"), kThin);
        EXPECT_EQ(BorderAt(report, row, 4, "right"), kThin);
        EXPECT_EQ(BorderAt(report, row, 2, "left"), kDotted);
        EXPECT_EQ(BorderAt(report, row, 3, "right"), kDotted);
    }
    EXPECT_EQ(Cell(report, 5, 1)[QStringLiteral("border")][QStringLiteral("leftColour")].toArray(),
              Rgb(0, 0, 0));

    // Fitted widths: the names column is the widest; the merged title widens nothing.
    const QJsonObject widths = report[QStringLiteral("widths")].toObject();
    // Keys are column numbers from 0, so "1" is column B with the names. Widths are in 1/256 of a
    // character; column A has to stay below ten characters although the seven wide characters of
    // the title are stored in A1.
    const int nameWidth = widths[QStringLiteral("1")].toInt();
    EXPECT_GT(nameWidth, widths[QStringLiteral("0")].toInt());
    EXPECT_GT(nameWidth, widths[QStringLiteral("3")].toInt());
    EXPECT_LT(widths[QStringLiteral("0")].toInt(), 10 * 256);
}

// The generator state belongs to the caller and moves on with each character, so later calls give
// other texts while the whole sequence stays the same in every run. Unsigned overflow wraps, which
// the generator needs. The top four bits pick the alphabet, 4 values of 16 or about a quarter
// being Chinese, and the middle bits pick the character.
QString Mixed(quint32& seed, int length) {
    QString text;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Mostly Latin with runs of Chinese, so strings switch between one and two bytes.
        text += (seed >> 28) < 4 ? QChar(char16_t(0x4E00 + (seed >> 8) % 2000))
                                 : QChar(char16_t(u'a' + (seed >> 8) % 26));
    }
    return text;
}

std::vector<QString> ManyTexts() {
    // A fixed seed makes a failing text reproducible under the same index.
    quint32 seed = 7;
    std::vector<QString> texts;
    for (int i = 0; i < 1500; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Every 97th text, from index 0 on, has 9,000 characters or more, too long for one record
        // of at most 8,224 bytes. The others draw a length from 0 to 699, so that record ends fall
        // at many different places inside and between texts.
        const int length = i % 97 == 0 ? 9000 + i : int(seed >> 20) % 700;
        texts.push_back(i % 3 == 0 ? Mixed(seed, length)
                                   : QString(length, QChar(u'a' + i % 26)) + QString::number(i));
    }
    // The longest text a cell may hold, once with two bytes for each character and once with one.
    texts.push_back(QString(CellRange::kMaxTextLength, u'长'));
    texts.push_back(QString(CellRange::kMaxTextLength, u'z'));
    return texts;
}

QString SaveTexts(const std::vector<QString>& texts, const QString& path) {
    Workbook book;
    auto sheet = book.AddSheet(QStringLiteral("Strings"));
    // Text i goes to row i + 1 and column 1 + i % 3, so index 4 is B5. Both tests below repeat
    // this formula to find the texts again.
    for (std::size_t i = 0; i < texts.size(); ++i)
        sheet->SetValue(int(i) + 1, 1 + int(i % 3), texts[i]);
    sheet->SetValue(int(texts.size()) + 1, 1, texts[5]);  // the same text twice is stored once
    book.SaveAs(path);
    return path;
}

TEST_F(XlsWriterTest, SharedStringsSurviveContinueRecordsInFreeXl) {
    // FreeXL (1.0.6) fails on any workbook holding a text spread over three records (from
    // about 8,200 two-byte or 16,400 one-byte characters), whoever wrote it; the xlrd test
    // below covers those.
    std::vector<QString> texts = ManyTexts();
    for (QString& text : texts) {
        // A single character from U+0100 up puts a text in the two-byte group. Both limits come to
        // the same 16,400 bytes of characters: 8,200 x 2 or 16,400 x 1.
        const bool twoByte =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x100; });
        text.truncate(twoByte ? 8200 : 16400);
    }
    const QString path = SaveTexts(texts, m_dir.FilePath(QStringLiteral("strings.xls")));
    const auto sheets = ReadWithFreeXl(path);
    ASSERT_EQ(sheets.size(), 1u);
    // One cell more than there are texts, for the repeated one in the last row. The loop uses
    // ASSERT so that one misplaced record does not print a thousand long strings.
    ASSERT_EQ(sheets[0].cells.size(), texts.size() + 1);
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(sheets[0].cells.at({int(i) + 1, 1 + int(i % 3)}), texts[i]) << "string " << i;
    EXPECT_EQ(sheets[0].cells.at({int(texts.size()) + 1, 1}), texts[5]);
}

TEST_F(XlsWriterTest, SharedStringsSurviveContinueRecordsInXlrd) {
    // The texts are used uncut here, including the two of the greatest length.
    const std::vector<QString> texts = ManyTexts();
    const QString path = SaveTexts(texts, m_dir.FilePath(QStringLiteral("strings.xls")));
    XLRD_OR_SKIP(dump, {path});
    EXPECT_EQ(dump[QStringLiteral("extsst")].toString(), QStringLiteral("ok"));
    const QJsonObject read = Sheet(dump, QStringLiteral("Strings"));
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(Cell(read, int(i) + 1, 1 + int(i % 3))[QStringLiteral("value")].toString(),
                  texts[i])
            << "string " << i;
}

TEST_F(XlsWriterTest, NumbersAndTruthValuesKeepTheirType) {
    Workbook book;
    auto sheet = book.AddSheet(QStringLiteral("Values"));
    sheet->SetValue(1, 1, 42.0);
    sheet->SetValue(2, 1, -2.5);
    sheet->SetValue(3, 1, 1e20);
    sheet->SetValue(4, 1, true);
    sheet->SetValue(5, 1, QStringLiteral("42"));
    const QString path = Save(book, "values.xls");

    // ReadWithFreeXl turns numbers into text, so the number 42 and the text "42" look alike in its
    // result. The types are therefore checked through xlrd below.
    const auto sheets = ReadWithFreeXl(path);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cells.at({1, 1}), QStringLiteral("42"));
    EXPECT_EQ(sheets[0].cells.at({2, 1}), QStringLiteral("-2.5"));
    EXPECT_EQ(sheets[0].cells.at({3, 1}), QStringLiteral("1e+20"));

    XLRD_OR_SKIP(dump, {path});
    const QJsonObject values = Sheet(dump, QStringLiteral("Values"));
    // These are xlrd's own numbers for cell types.
    constexpr int kText = 1, kNumber = 2, kTruth = 4;
    EXPECT_EQ(Cell(values, 1, 1)[QStringLiteral("type")].toInt(), kNumber);
    EXPECT_EQ(Cell(values, 1, 1)[QStringLiteral("value")].toDouble(), 42.0);
    EXPECT_EQ(Cell(values, 4, 1)[QStringLiteral("type")].toInt(), kTruth);
    EXPECT_EQ(Cell(values, 4, 1)[QStringLiteral("value")].toInt(), 1);
    EXPECT_EQ(Cell(values, 5, 1)[QStringLiteral("type")].toInt(), kText);
}

TEST_F(XlsWriterTest, StylesAsXlrdSeesThem) {
    WorkbookEditor excel;
    excel.NewBook();
    excel.AddSheet(QStringLiteral("Styles"));
    // Each pair is the code given to the editor and the code expected in the file. The Chinese
    // name for the general format must become "General", also in the middle of a longer code; the
    // others must arrive unchanged, quotes, full-width signs and trailing space included.
    const std::pair<const char16_t*, const char16_t*> formats[] = {
        {u"G/通用格式", u"General"},
        {u"@", u"@"},
        {u"#,##0.00_ ", u"#,##0.00_ "},
        {u"￥#,##0.00;￥-#,##0.00", u"￥#,##0.00;￥-#,##0.00"},
        {u"yyyy\"年\"m\"月\"d\"日\";@", u"yyyy\"年\"m\"月\"d\"日\";@"},
        {u"[DBNum1][$-804]G/通用格式", u"[DBNum1][$-804]General"},
        {u"0.E+00", u"0.E+00"},
    };
    for (int i = 0; i < int(std::size(formats)); ++i) {
        excel.SelectRange(QStringLiteral("A%1").arg(i + 1), QStringLiteral("A%1").arg(i + 1));
        excel.SetNumberFormat(QString::fromUtf16(formats[i].first));
        excel.SetCellText(1, 1, QStringLiteral("x"));
    }
    CellFont font;
    font.name = QStringLiteral("Arial");
    font.size = 9;
    font.italic = 1;
    font.strikethrough = 1;
    font.underline = 2;  // single
    font.colour = 0x123456;
    excel.SelectRange(QStringLiteral("B1"), QStringLiteral("B1"));
    excel.SetFont(font);
    // With red in the lowest byte, 0x00FFFF is yellow. For a solid fill the interior colour is the
    // one that xlrd reports as the fill's colour.
    excel.SetInterior(CellInterior{0x00FFFF, ExcelCode::kPatternSolid, 0, 0});
    excel.SetWrapText(1);
    excel.SelectRange(QStringLiteral("B2"), QStringLiteral("B2"));
    // Here the two colours differ on purpose: the interior is blue and the pattern red. The check
    // below expects red, so a mix-up of the two would show.
    excel.SetInterior(CellInterior{0xFF0000, -4125, 0x0000FF, 0});            // 50 % grey pattern
    excel.SetBorder(ExcelCode::kEdgeBottom, CellBorder{1, -4138, 0x00FF00});  // medium
    excel.SelectRange(QStringLiteral("C1"), QStringLiteral("D1"));
    excel.SetColumnWidth(80.8);  // 10 characters
    excel.SelectRange(QStringLiteral("A3"), QStringLiteral("A3"));
    // Heights and widths share one scale here: 161.6 / 20 points and 80.8 / 10 characters both
    // give 8.08.
    excel.SetRowHeight(161.6);  // 20 points
    // More colours than the palette holds: the last ones stand in by the nearest.
    for (int i = 0; i < 80; ++i) {
        CellFont coloured;
        // Each colour is a multiple of red 3, green 2, blue 1. At i = 79 red is 240, still within
        // its byte, so nothing carries over into green.
        coloured.colour = 0x010203 * (i + 1);
        excel.SelectRange(QStringLiteral("E%1").arg(i + 1), QStringLiteral("E%1").arg(i + 1));
        excel.SetFont(coloured);
        excel.SetCellText(1, 1, QString::number(i));
    }
    const QString path = m_dir.FilePath(QStringLiteral("styles.xls"));
    excel.SaveAs(path);

    XLRD_OR_SKIP(dump, {path});
    const QJsonObject sheet = Sheet(dump, QStringLiteral("Styles"));
    for (int i = 0; i < int(std::size(formats)); ++i)
        EXPECT_EQ(Cell(sheet, i + 1, 1)[QStringLiteral("format")].toString(),
                  QString::fromUtf16(formats[i].second));
    const QJsonObject b1 = Cell(sheet, 1, 2);
    const QJsonObject b1Font = b1[QStringLiteral("font")].toObject();
    EXPECT_EQ(b1Font[QStringLiteral("name")].toString(), QStringLiteral("Arial"));
    EXPECT_EQ(b1Font[QStringLiteral("height")].toInt(), 180);
    EXPECT_EQ(b1Font[QStringLiteral("weight")].toInt(), 400);
    EXPECT_EQ(b1Font[QStringLiteral("italic")].toInt(), 1);
    EXPECT_EQ(b1Font[QStringLiteral("struck")].toInt(), 1);
    // Single underline is 2 for the editor but 1 in the file.
    EXPECT_EQ(b1Font[QStringLiteral("underline")].toInt(), 1);
    EXPECT_EQ(b1Font[QStringLiteral("colour")].toArray(), Rgb(0x56, 0x34, 0x12));
    EXPECT_EQ(b1[QStringLiteral("fill")][QStringLiteral("pattern")].toInt(), 1);
    EXPECT_EQ(b1[QStringLiteral("fill")][QStringLiteral("colour")].toArray(), Rgb(255, 255, 0));
    EXPECT_EQ(b1[QStringLiteral("align")][QStringLiteral("wrap")].toInt(), 1);
    const QJsonObject b2 = Cell(sheet, 2, 2);
    EXPECT_EQ(b2[QStringLiteral("fill")][QStringLiteral("pattern")].toInt(), 2);
    EXPECT_EQ(b2[QStringLiteral("fill")][QStringLiteral("colour")].toArray(), Rgb(255, 0, 0))
        << "the pattern's own colour";
    EXPECT_EQ(b2[QStringLiteral("border")][QStringLiteral("bottom")].toInt(), 2);  // medium
    EXPECT_EQ(b2[QStringLiteral("border")][QStringLiteral("bottomColour")].toArray(),
              Rgb(0, 255, 0));
    // Just the first ten are compared exactly, since colours that come after the palette is full
    // may be replaced by similar ones.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Cell(sheet, i + 1, 5)[QStringLiteral("font")][QStringLiteral("colour")].toArray(),
                  Rgb(3 * (i + 1), 2 * (i + 1), i + 1));
    const QJsonObject widths = sheet[QStringLiteral("widths")].toObject();
    EXPECT_EQ(widths[QStringLiteral("2")].toInt(), 2720);  // (10 + 5/8 margin) * 256
    EXPECT_EQ(widths[QStringLiteral("3")].toInt(), 2720);
    // Row heights are stored in twentieths of a point: 20 points give 400. Key "2" is row 3,
    // counted from 0.
    EXPECT_EQ(sheet[QStringLiteral("heights")][QStringLiteral("2")].toInt(), 400);
}

TEST_F(XlsWriterTest, ActiveSheetIsTheSelectedAndShownOne) {
    Workbook book;
    book.AddSheet(QStringLiteral("c"));
    book.AddSheet(QStringLiteral("b"));
    book.AddSheet(QStringLiteral("a"));
    // The index counts tabs in their final order. Each new sheet goes in front, so c, b, a become
    // a, b, c, and index 2 is "c", the sheet added first.
    book.SetActiveIndex(2);
    const QString path = Save(book, "active.xls");
    const auto sheets = ReadWithFreeXl(path);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("a"));
    EXPECT_EQ(sheets[2].name, QStringLiteral("c"));

    XLRD_OR_SKIP(dump, {path});
    for (const char* name : {"a", "b", "c"}) {
        const QJsonObject sheet = Sheet(dump, QString::fromLatin1(name));
        const int expected = name[0] == 'c' ? 1 : 0;
        EXPECT_EQ(sheet[QStringLiteral("selected")].toInt(), expected) << name;
        EXPECT_EQ(sheet[QStringLiteral("shown")].toInt(), expected) << name;
    }
}

TEST_F(XlsWriterTest, WorkbookWithoutSheetsGetsOneEmptySheet) {
    Workbook book;
    // The book itself stays without sheets; the one found here is supplied on saving, because an
    // .xls workbook has to contain at least one.
    const auto sheets = ReadWithFreeXl(Save(book, "none.xls"));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Sheet1"));
    EXPECT_TRUE(sheets[0].cells.empty());
}

TEST_F(XlsWriterTest, LargestSheetOfTheFormatFillsAnExtendedAllocationTable) {
    Workbook book;
    auto sheet = book.AddSheet(QStringLiteral("Big"));
    // 65,536 is the last row the format can address. With 18 bytes for a NUMBER record, 65,536 x 8
    // cells take about 9.4 million bytes, well over the 109 x 128 x 512 = 7,143,424 bytes that the
    // FAT sectors listed in the header can map.
    constexpr int kRows = 65536;
    constexpr int kColumns = 8;
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            sheet->SetValue(row, column, double(row * 10 + column));
    // No two cells hold the same number, as the column stays below 10: row 65536, column 8 gives
    // 655368. A cell read from the wrong place would thus be noticed.
    const QString path = Save(book, "big.xls");
    EXPECT_GT(QFileInfo(path).size(), 109 * 128 * 512) << "more than the header's FAT list covers";

    const auto sheets = ReadWithFreeXl(path);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].rows, unsigned(kRows));
    EXPECT_EQ(sheets[0].columns, kColumns);
    EXPECT_EQ(sheets[0].cells.size(), std::size_t(kRows) * kColumns);
    EXPECT_EQ(sheets[0].cells.at({kRows, kColumns}), QString::number(kRows * 10 + kColumns));
    EXPECT_EQ(sheets[0].cells.at({1, 1}), QStringLiteral("11"));
}

TEST_F(XlsWriterTest, WhatTheFormatCannotHoldIsRefusedBeforeWriting) {
    // Each function goes past one limit of the format: 65,536 rows, 256 columns, or the number of
    // cell formats.
    const std::function<void(Worksheet&)> tooMuch[] = {
        [](Worksheet& sheet) { sheet.SetValue(65537, 1, QStringLiteral("row")); },
        [](Worksheet& sheet) { sheet.SetValue(1, 257, QStringLiteral("column")); },
        [](Worksheet& sheet) {
            // More distinct looks than the format's 4,050 cell formats.
            for (int i = 0; i < 4100; ++i)
                sheet.ChangeFormat({i + 1, 1, i + 1, 1}, [i](CellFormat& format) {
                    format.numberFormat = QString::number(i);
                });
        },
    };
    for (std::size_t i = 0; i < std::size(tooMuch); ++i) {
        Workbook book;
        // The in-memory workbook accepts the excess; this call stands outside EXPECT_THROW, so the
        // refusal has to come from SaveAs.
        tooMuch[i](*book.AddSheet(QStringLiteral("Sheet")));
        const QString path = m_dir.FilePath(QStringLiteral("refused%1.xls").arg(i));
        EXPECT_THROW(book.SaveAs(path), ExcelError) << "case " << i;
        // The refusal must leave no file behind, not even an empty one.
        EXPECT_FALSE(QFile::exists(path)) << "case " << i;
    }
}

// Values of every kind the writer stores: one-character texts (ASCII and not), texts repeated,
// a text long enough to run over a CONTINUE record, numbers, truth values; with a second sheet
// holding row heights, column widths and a merged area.
void FillEveryKind(Workbook& book) {
    // One of the hashes below depends on everything set in this function, so a changed value or an
    // added cell here needs a new hash.
    auto values = book.AddSheet(QStringLiteral("值"));
    for (int row = 1; row <= 40; ++row) {
        for (int column = 1; column <= 6; ++column) {
            // Six neighbouring columns give six different remainders, so each row holds each kind
            // once. Row 1 runs through the cases 2, 3, 4, 5, 0, 1.
            switch ((row + column) % 6) {
                case 0:
                    values->SetValue(row, column, double(row) / column);
                    break;
                case 1:
                    // The range is '!' to '~', the printable ASCII characters without the space.
                    values->SetValue(row, column, QString(QChar(u'!' + (row * column) % 94)));
                    break;
                case 2:
                    values->SetValue(row, column, QString(QChar(char16_t(0x4E00 + row))));
                    break;
                case 3:
                    values->SetValue(row, column, row % 2 == 0);
                    break;
                case 4:
                    // With row % 7 there are at most seven different texts, so most of these cells
                    // share a string with another one.
                    values->SetValue(row, column, QStringLiteral("第%1组").arg(row % 7));
                    break;
                default:
                    values->SetValue(row, column, QString(row, QChar(u'a' + column)));
                    break;
            }
        }
    }
    // 9,000 characters of two bytes are 18,000 bytes, more than two records can carry.
    values->SetValue(41, 1, QString(9000, u'长'));
    auto layout = book.AddSheet(QStringLiteral("Layout"));
    layout->SetValue(2, 2, QStringLiteral("x"));
    layout->SetRowHeight(3, 30.0);
    // Zero is set for a row here and for a column below, so sizes of nothing are covered beside
    // ordinary ones.
    layout->SetRowHeight(9, 0.0);
    layout->SetColumnWidth(2, 20.0);
    layout->SetColumnWidth(3, 20.0);
    layout->SetColumnWidth(5, 0.0);
    // The order is first row, first column, last row, last column: B2:D3. The area takes in row 3
    // and columns B and C, which have sizes of their own.
    layout->Merge(CellRect{2, 2, 3, 4});
}

QByteArray Sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The files the writer writes, byte for byte, as they were before its speed was worked on: a
// faster writer must write the same files. Only a deliberate change of what is written may
// change these hashes.
TEST_F(XlsWriterTest, WritesTheSameBytesAsBefore) {
    // The report goes through the editor and a saved file, the second book straight through
    // XlsWriter::Write. The hashes hold only while the output depends on nothing but the workbook:
    // a time stamp, a random id or an unstable order of strings or styles would break them.
    WorkbookEditor excel;
    QFile report(WriteReport(excel, m_dir.FilePath(QStringLiteral("report.xls"))));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(Sha256(report.readAll()),
              "8ecc9d06fac206030a704f06b591c31a32f2c8416f1af235a8debcf888a4af0f");
    Workbook book;
    FillEveryKind(book);
    EXPECT_EQ(Sha256(XlsWriter::Write(book)),
              "978431d95e98a3b1836bc10012e463f663932d39b75962405e8ef3a528c02d01");
}

TEST_F(XlsWriterTest, CompoundFileHoldsStreamsOfEverySize) {
    // Below the mini stream cutoff, at it, and beyond what the header's FAT list covers.
    for (const qsizetype size : {qsizetype(1), qsizetype(100), qsizetype(4095), qsizetype(4096),
                                 qsizetype(4097), qsizetype(8 * 1024 * 1024 + 3)}) {
        QByteArray stream(size, '\0');
        // The second term shifts the pattern every 251 bytes. Without it the bytes would repeat
        // every 256, all full 512-byte sectors would be equal, and sectors put in the wrong order
        // would go unnoticed.
        for (qsizetype i = 0; i < size; ++i)
            stream[i] = char(i * 7 + i / 251);
        const QString container = m_dir.FilePath(QStringLiteral("container.bin"));
        const QString expected = m_dir.FilePath(QStringLiteral("expected.bin"));
        QFile out(container);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(CompoundFile::Build(QStringLiteral("Workbook"), stream));
        // Both files are closed before the script starts, so that buffered bytes have reached the
        // disk when the other process reads them.
        out.close();
        QFile expectedFile(expected);
        ASSERT_TRUE(expectedFile.open(QIODevice::WriteOnly));
        expectedFile.write(stream);
        expectedFile.close();
        // The stream is stored as "Workbook" and asked for as "workbook": names are matched
        // without regard to case.
        EXPECT_EQ(CompoundFile::ReadStream(CompoundFile::Build(QStringLiteral("Workbook"), stream),
                                           {QStringLiteral("workbook")}),
                  stream)
            << "size " << size;
        XLRD_OR_SKIP(result, {QStringLiteral("--stream"), container, expected});
        EXPECT_TRUE(result[QStringLiteral("equal")].toBool())
            << "size " << size << " read back as " << result[QStringLiteral("size")].toInt();
    }
}

TEST(CompoundFileReader, FindsTheWorkbookOfOtherWritersAndRefusesDamage) {
    QFile file(TestPaths::Data() + QStringLiteral("/excel/roster.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto stream = CompoundFile::ReadStream(bytes, {QStringLiteral("Workbook")});
    ASSERT_TRUE(stream);
    // The length is given because the bytes contain zeros; without it the array would end after
    // the third byte.
    EXPECT_TRUE(stream->startsWith(QByteArray("\x09\x08\x10\x00\x00\x06\x05\x00", 8)))
        << "a BIFF8 workbook BOF";
    EXPECT_FALSE(CompoundFile::ReadStream(bytes, {QStringLiteral("Book")}));
    // A cut file must give nothing, not the part of the stream that is still there. The last cut
    // leaves just the 512-byte header.
    EXPECT_FALSE(
        CompoundFile::ReadStream(bytes.left(bytes.size() / 2), {QStringLiteral("Workbook")}));
    EXPECT_FALSE(CompoundFile::ReadStream(bytes.left(512), {QStringLiteral("Workbook")}));

    // A FAT whose chains run in a circle ends in nothing rather than a loop.
    QByteArray circular = CompoundFile::Build(QStringLiteral("Workbook"), QByteArray(20000, 'x'));
    // Offset 76 of the header starts the list of FAT sectors. Sector n begins at 512 x (n + 1)
    // because the header takes the first 512 bytes. Each entry is then set to its own number, so a
    // chain never leaves its first sector.
    const int fatSector = qFromLittleEndian<quint32>(circular.constData() + 76);
    for (int i = 0; i < 128; ++i)
        qToLittleEndian<quint32>(quint32(i), circular.data() + 512 * (fatSector + 1) + 4 * i);
    EXPECT_FALSE(CompoundFile::ReadStream(circular, {QStringLiteral("Workbook")}));
}

}  // namespace
