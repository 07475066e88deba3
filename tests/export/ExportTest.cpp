/*
 * Runs the score export from the command to the finished .xls and checks what the teacher sees and
 * what lies on disk. The fixture builds a controller with fakes, a temporary program folder and a
 * clock the test can set. A test chooses the scoring mode, runs the command, and compares the
 * recorded messages with the path it expects. Written reports are read back by FreeXL for their
 * texts and, in the layout tests, by xlrd for fonts, borders and merges. Expected paths are
 * computed from m_now when asked for, so the clock has to be moved before the path is built.
 */
#include "IndependentReaders.h"
#include "platform/FakeHotKeys.h"
#include "settings/SettingsTestSupport.h"
#include "support/FakeNameSpeaker.h"

#include "app/AppController.h"
#include "app/ContextMenu.h"
#include "excel/WorkbookEditor.h"
#include "export/ScoreReport.h"
#include "support/SqlTestSupport.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The first line of the message only. Done() adds a line break and the full path, so a report
// written to the wrong folder also fails the comparison of messages.
const QString kDone = QStringLiteral("导出完成！");
const QString kNoMode = QStringLiteral("当前无打分模式，\r\n不能生成报表。");
const QString kSheet = QStringLiteral("成绩报表");

// Takes UTF-8 because the column names are Chinese. One string may hold several statements
// separated by semicolons, as the test of both modes uses it.
void Sql(RosterStore& store, const char* statement) {
    Exec(store.Connection(), QString::fromUtf8(statement));
}

// Hidden entries and folders are listed too, so a leftover temporary file with a leading dot would
// show up. Sorting by name lets the result be compared with a literal list.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// The controller with its report prepared as at start-up; the moment of the command and the
// program's folder are the test's.
class ExportTest : public ::testing::Test {
protected:
    // The clock lambda reads m_now at each call, so assigning m_now later in a test changes the
    // name of the next report. PrepareAhead leaves the report's workbook open, which is the state
    // in which every test of this fixture starts.
    ExportTest() {
        m_controller.SetReportClock([this] { return m_now; });
        m_controller.SetProgramFolder(m_programFolder.path());
        ScoreReport::PrepareAhead(m_controller.ReportBook());
    }
    // A test that never exports still has the prepared workbook open. The body of the destructor
    // runs before the members are destroyed, so the controller is still there to close it.
    ~ExportTest() override { m_controller.ReportBook().CloseBook(); }

    // Runs the command; the messages it showed.
    QStringList Export() {
        // Earlier messages are dropped, so the returned list holds those of this one command and
        // can be compared as a whole.
        m_environment.Messages().Clear();
        m_controller.ExportScores();
        return m_environment.Messages().Texts();
    }
    // The name is built from m_now as it is now, not as it was at the last export. After moving
    // the clock, this no longer gives the path of the earlier report.
    QString ReportPath(const QString& folder) const {
        return folder + QLatin1Char('/') + ScoreReport::FileName(m_now);
    }
    // The message of a report written to folder.
    QString Done(const QString& folder) const { return kDone + "\r\n" + ReportPath(folder); }
    // The expected rows of both modes rest on the scores that come with these numbers: student 1
    // has a total of 10 and student 3 one of 30, while the grade counts equal the number itself.
    // The third name brings an accented letter and an apostrophe, which wrong encoding or quoting
    // would spoil.
    void AddThreeStudents() {
        m_roster.AddStudent(1, QStringLiteral("张三"));
        m_roster.AddStudent(2, QStringLiteral("欧阳修文"));
        m_roster.AddStudent(3, QStringLiteral("Zoë O'Neil"));
    }
    // Nothing of an export is left open behind it.
    void ExpectAllClosed() { EXPECT_FALSE(m_controller.ReportBook().IsOpen()); }

    // The order of the members matters. The environment is built before the controller and
    // outlives it, and the roster comes last because it takes the controller's store, so it is
    // destroyed while that store still exists.
    SettingsEnvironment m_environment;
    QTemporaryDir m_programFolder;
    // Month, day, minute and second have one digit here, so the file name shows whether they are
    // padded: 2022年03月05日14时07分09秒_成绩.xls.
    QDateTime m_now{QDate(2022, 3, 5), QTime(14, 7, 9)};
    AppController m_controller{std::make_unique<FakeHotKeys>(),
                               std::make_unique<FakeNameSpeaker>()};
    ScopedRoster m_roster{m_controller.Store()};
};

// One scoring mode with the whole report expected of it. Both header and rows are in column order,
// and rows[k] belongs to student k + 1, which stands in sheet row k + 3 under the title and the
// header.
struct ModeCase {
    int mode;
    QString title;
    QStringList header;
    std::vector<QStringList> rows;  // students 1 to 3; student 2 has one field without a value
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ModeCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

class ExportModes : public ExportTest, public ::testing::WithParamInterface<ModeCase> {};

// Checks one exported file twice: first every cell text through FreeXL, then the layout through
// the xlrd dump. Both modes run through the same body, and only the title, the columns and the
// values come from the parameter.
TEST_P(ExportModes, ThreeStudentsAsTextInAFramedReport) {
    const ModeCase& c = GetParam();
    AddThreeStudents();
    // Student 2 loses the total in one table and the C count in the other, so each mode meets one
    // NULL. The report is expected to show it as the word NULL, not as an empty cell. Both updates
    // run in both modes, which keeps the body free of a branch.
    Sql(m_controller.Store(),
        "UPDATE _name_ten SET 总分 = NULL WHERE 序号 = 2;"
        "UPDATE _name_abc SET C = NULL WHERE 序号 = 2;");
    m_controller.Config().SetScoring(static_cast<ScoringMode>(c.mode));
    // 4 for the ten-point report and 7 for the grade report. It is the right edge for the merge,
    // the outline and every loop below.
    const int lastColumn = int(c.header.size());

    EXPECT_EQ(Export(), QStringList{Done(m_programFolder.path())});
    const QString path = ReportPath(m_programFolder.path());
    // Stops here when there is no file, since everything after this reads it.
    ASSERT_TRUE(QFileInfo::exists(path));
    ExpectAllClosed();

    // Every value, as FreeXL reads it: all of them text, none a number.
    const std::vector<FreeXlSheet> sheets = ReadWithFreeXl(path);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, kSheet);
    // Keys are row and column, both counted from 1. Row 1 has only the title, row 2 the field
    // names, rows 3 to 5 the students. In mode 1 the cleared total of student 2 (k = 1, column 3)
    // is expected at {4, 3}. Comparing whole maps also catches a cell too many.
    std::map<std::pair<int, int>, QString> expected{{{1, 1}, c.title}};
    for (int column = 1; column <= lastColumn; ++column) {
        expected[{2, column}] = c.header[column - 1];
        for (int k = 0; k < 3; ++k)
            expected[{k + 3, column}] = c.rows[k][column - 1];
    }
    EXPECT_EQ(sheets[0].cells, expected);
    EXPECT_TRUE(sheets[0].numbers.empty());

    // The text checks stand before this line on purpose: they have already run if the xlrd part
    // cannot.
    XLRD_OR_SKIP(dump, path);
    const QJsonObject report = XlrdSheet(dump, kSheet);
    EXPECT_EQ(dump[QStringLiteral("sheets")].toArray().size(), 1);
    EXPECT_EQ(report[QStringLiteral("selected")].toInt(), 1);
    // Title, header and three students.
    EXPECT_EQ(report[QStringLiteral("rows")].toInt(), 5);
    EXPECT_EQ(report[QStringLiteral("cols")].toInt(), lastColumn);
    // xlrd gives a merged range as first row, end row, first column, end column, counted from 0
    // with the ends excluded. {0, 1, 0, 4} is therefore A1:D1, the title over all four columns of
    // mode 1.
    EXPECT_EQ(report[QStringLiteral("merged")].toArray(),
              (QJsonArray{QJsonArray{0, 1, 0, lastColumn}}));

    const QJsonObject titleFont = XlrdCell(report, 1, 1)[QStringLiteral("font")].toObject();
    EXPECT_EQ(titleFont[QStringLiteral("name")].toString(), QStringLiteral("黑体"));
    // The xls format stores font heights in twentieths of a point, so 16 points are 320.
    EXPECT_EQ(titleFont[QStringLiteral("height")].toInt(), 16 * 20);
    // In the xls format 400 is normal weight and 700 is bold.
    EXPECT_EQ(titleFont[QStringLiteral("weight")].toInt(), 700);
    EXPECT_EQ(titleFont[QStringLiteral("shadow")].toInt(), 1);
    EXPECT_EQ(titleFont[QStringLiteral("italic")].toInt(), 0);
    EXPECT_EQ(titleFont[QStringLiteral("struck")].toInt(), 0);
    EXPECT_EQ(titleFont[QStringLiteral("underline")].toInt(), 0);
    EXPECT_EQ(titleFont[QStringLiteral("colour")].toArray(), (QJsonArray{55, 55, 200}));

    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= lastColumn; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
            const QJsonObject cell = XlrdCell(report, row, column);
            // In row 1 only the first cell holds a value, as the others are covered by the merge.
            // They still exist with a format, so the checks of format and alignment below apply to
            // them as well. Type 1 is xlrd's code for a text cell.
            if (row > 1 || column == 1) {
                EXPECT_EQ(cell[QStringLiteral("type")].toInt(), 1) << "stored as text";
            }
            // The format @ is Excel's text format. With it a value such as 10 stays text when the
            // teacher edits the cell.
            EXPECT_EQ(cell[QStringLiteral("format")].toString(), QStringLiteral("@"));
            EXPECT_EQ(cell[QStringLiteral("align")][QStringLiteral("h")].toInt(), 2);  // centre
            EXPECT_EQ(cell[QStringLiteral("align")][QStringLiteral("v")].toInt(), 0);  // top
            // Only the title may have its typeface. Which font the other rows have is left open,
            // so a different default font does not fail the test.
            if (row > 1) {
                EXPECT_NE(cell[QStringLiteral("font")][QStringLiteral("name")].toString(),
                          QStringLiteral("黑体"));
            }
        }
    }

    // Continuous outline round the title and round A2 to the last student's row, dotted lines
    // between all cells inside.
    for (int column = 1; column <= lastColumn; ++column) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        // The bottom of row 1 and the top of row 2 are the same line on the sheet but are stored
        // in two cells, so both are checked. The same goes for the lines between other rows, of
        // which one side is enough.
        EXPECT_EQ(XlrdBorder(report, 1, column, "top"), kXlsThin);
        EXPECT_EQ(XlrdBorder(report, 1, column, "bottom"), kXlsThin);
        EXPECT_EQ(XlrdBorder(report, 2, column, "top"), kXlsThin);
        EXPECT_EQ(XlrdBorder(report, 3, column, "top"), kXlsDotted);
        EXPECT_EQ(XlrdBorder(report, 4, column, "bottom"), kXlsDotted);
        EXPECT_EQ(XlrdBorder(report, 5, column, "bottom"), kXlsThin);
    }
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_EQ(XlrdBorder(report, row, 1, "left"), kXlsThin);
        EXPECT_EQ(XlrdBorder(report, row, lastColumn, "right"), kXlsThin);
        // The title is one merged cell without inner lines, so the dotted line between columns 1
        // and 2 is looked for from the header row down.
        if (row >= 2) {
            EXPECT_EQ(XlrdBorder(report, row, 2, "left"), kXlsDotted);
        }
    }
    EXPECT_EQ(
        XlrdCell(report, 5, 1)[QStringLiteral("border")][QStringLiteral("bottomColour")].toArray(),
        (QJsonArray{0, 0, 0}));

    // Fitted columns: the name column takes the width of its longest name.
    const QJsonObject widths = report[QStringLiteral("widths")].toObject();
    // The keys are column numbers from 0 written as text: "1" is the name column and "0" the
    // column of the numbers.
    EXPECT_GT(widths[QStringLiteral("1")].toInt(), widths[QStringLiteral("0")].toInt());
}

// The same three students appear in both cases. The last column differs in kind: in mode 1 today's
// mark is the number 0, in mode 2 the letter B.
INSTANTIATE_TEST_SUITE_P(BothModes, ExportModes,
                         ::testing::Values(ModeCase{1,
                                                    QStringLiteral("十分制成绩表单"),
                                                    {"序号", "姓名", "总分", "今日"},
                                                    {{"1", "张三", "10", "0"},
                                                     {"2", "欧阳修文", "NULL", "0"},
                                                     {"3", "Zoë O'Neil", "30", "0"}}},
                                           ModeCase{
                                               2,
                                               QStringLiteral("等级制成绩表单"),
                                               {"序号", "姓名", "A", "B", "C", "D", "今日"},
                                               {{"1", "张三", "1", "1", "1", "1", "B"},
                                                {"2", "欧阳修文", "2", "2", "NULL", "2", "B"},
                                                {"3", "Zoë O'Neil", "3", "3", "3", "3", "B"}}}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in this
                             // suffix and needs it to be unique, hence Mode1 and Mode2 instead of
                             // the title.
                             return "Mode" + std::to_string(info.param.mode);
                         });

// With no student the header is also the last row of the table, so its bottom line belongs to the
// outline and is thin. With students that line is dotted.
TEST_F(ExportTest, EmptyTableIsFramedOverTheHeaderRowAlone) {
    m_controller.Config().SetScoring(static_cast<ScoringMode>(1));
    EXPECT_EQ(Export(), QStringList{Done(m_programFolder.path())});
    const QString path = ReportPath(m_programFolder.path());
    const std::vector<FreeXlSheet> sheets = ReadWithFreeXl(path);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cells.size(), 5u) << "the title and four field names";

    XLRD_OR_SKIP(dump, path);
    const QJsonObject report = XlrdSheet(dump, kSheet);
    EXPECT_EQ(report[QStringLiteral("rows")].toInt(), 2);
    EXPECT_EQ(report[QStringLiteral("merged")].toArray(), (QJsonArray{QJsonArray{0, 1, 0, 4}}));
    for (int column = 1; column <= 4; ++column) {
        EXPECT_EQ(XlrdBorder(report, 2, column, "top"), kXlsThin) << column;
        EXPECT_EQ(XlrdBorder(report, 2, column, "bottom"), kXlsThin) << column;
    }
    EXPECT_EQ(XlrdBorder(report, 2, 1, "left"), kXlsThin);
    EXPECT_EQ(XlrdBorder(report, 2, 4, "right"), kXlsThin);
    // Starts at column 2 because the left edge of column 1 is part of the outline.
    for (int column = 2; column <= 4; ++column)
        EXPECT_EQ(XlrdBorder(report, 2, column, "left"), kXlsDotted) << column;
}

// Without a scoring mode the command ends in a message, yet it still has to close the workbook
// that was prepared ahead. Both the program folder and the working directory are searched for a
// stray report.
TEST_F(ExportTest, WithoutScoringModeNothingIsWrittenAndTheWorkbookIsClosed) {
    AddThreeStudents();
    m_controller.Config().SetScoring(static_cast<ScoringMode>(0));
    // If the workbook were not open here, the check at the end that it is closed would prove
    // nothing.
    ASSERT_TRUE(m_controller.ReportBook().IsOpen()) << "prepared ahead as at start-up";
    EXPECT_EQ(Export(), QStringList{kNoMode});
    EXPECT_TRUE(FilesIn(m_programFolder.path()).isEmpty());
    // Finding the roster shows that the listing looks into the right folder. Only then does the
    // absence of an .xls in the next line mean something.
    EXPECT_TRUE(FilesIn(m_environment.WorkDir()).contains(QStringLiteral("student.mdb")));
    EXPECT_FALSE(FilesIn(m_environment.WorkDir()).join(u' ').contains(QStringLiteral(".xls")));
    ExpectAllClosed();
}

// Three exports in one run leave two files: the second has a time and mode of its own, the third
// falls in the same second as the second and replaces it.
TEST_F(ExportTest, FileIsNamedAfterTheMomentOfTheCommandAndEveryExportWorks) {
    AddThreeStudents();
    m_controller.Config().SetScoring(static_cast<ScoringMode>(1));
    m_now = QDateTime(QDate(2022, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(Export(), QStringList{Done(m_programFolder.path())});
    // The second export of the run starts a workbook of its own, in another mode too.
    m_now = QDateTime(QDate(2023, 11, 20), QTime(8, 0, 0));
    m_controller.Config().SetScoring(static_cast<ScoringMode>(2));
    EXPECT_EQ(Export(), QStringList{Done(m_programFolder.path())});
    // And one in the same second replaces the file of that second.
    m_roster.AddStudent(4, QStringLiteral("李四"));
    // The clock has not moved since the previous export, so the message names the same path again.
    EXPECT_EQ(Export(), QStringList{Done(m_programFolder.path())});
    ExpectAllClosed();

    EXPECT_EQ(FilesIn(m_programFolder.path()),
              (QStringList{QStringLiteral("2022年03月05日14时07分09秒_成绩.xls"),
                           QStringLiteral("2023年11月20日08时00分00秒_成绩.xls")}));
    // The counts are the title plus columns times rows including the header. The first report has
    // 1 + 4 * 4 = 17 cells for three students, the second 1 + 7 * 5 = 36 for four. Had the third
    // export not replaced the second, there would be 1 + 7 * 4 = 29.
    const struct {
        const char* file;
        QString title;
        std::size_t cells;
    } files[] = {
        {"2022年03月05日14时07分09秒_成绩.xls", QStringLiteral("十分制成绩表单"), 1 + 4 * 4},
        {"2023年11月20日08时00分00秒_成绩.xls", QStringLiteral("等级制成绩表单"), 1 + 7 * 5},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const auto sheets = ReadWithFreeXl(m_programFolder.filePath(QString::fromUtf8(f.file)));
        ASSERT_EQ(sheets.size(), 1u) << "no sheet is added to an earlier report's workbook";
        EXPECT_EQ(sheets[0].name, kSheet);
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the comma inside the braces.
        EXPECT_EQ((sheets[0].cells.at({1, 1})), f.title);
        EXPECT_EQ(sheets[0].cells.size(), f.cells);
    }
}

// Goes through the menu item instead of calling ExportScores directly, and starts without an open
// workbook, so the command has to get one itself.
TEST_F(ExportTest, ExportWorksFromTheMenuWithoutAPreparedWorkbook) {
    m_roster.AddStudent(1, QStringLiteral("张三"));
    m_controller.Config().SetScoring(static_cast<ScoringMode>(2));
    m_controller.ReportBook()
        .CloseBook();  // as when the workbook could not be prepared at start-up
    QAction* item = m_controller.Menu()->Item(ContextMenu::kExportExcel);
    // A disabled QAction ignores trigger(), and the test would then fail further down with a less
    // telling message.
    ASSERT_TRUE(item->isEnabled());
    // This test does not use Export(), so it has to clear the messages itself.
    m_environment.Messages().Clear();
    item->trigger();
    EXPECT_EQ(m_environment.Messages().Texts(), QStringList{Done(m_programFolder.path())});
    EXPECT_TRUE(QFileInfo::exists(ReportPath(m_programFolder.path())));
}

// The report goes to the documents folder when the program folder refuses a new file, and to the
// home folder when there are no documents either. The message has to name the folder that was
// really used.
TEST_F(ExportTest, ProgramFolderThatCannotTakeAFileFallsBackToDocumentsThenHome) {
    QTemporaryDir home;
    // Moves home into a temporary folder, so the fallback never writes into the home of whoever
    // runs the tests.
    const ScopedEnv homeVariable("HOME", QFile::encodeName(home.path()));
    // The documents folder can be redirected by a user-dirs file in the configuration folder.
    // Pointing that at a folder that is never created leaves the default, Documents under HOME.
    const ScopedEnv noUserDirs("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    // Each of these refuses a new file even to root.
    const QString aFile = m_programFolder.filePath(QStringLiteral("kestova"));
    // This plain file serves as the parent of the first case's folder, and it must be the only
    // entry left in the program folder at the end.
    WriteTextFile(aFile, QStringLiteral("the program"));
    const struct {
        const char* label;
        QString folder;
        bool documentsExist;
    } cases[] = {
        {"a file where the folder should be", aFile + QStringLiteral("/bin"), true},
        {"a folder that does not exist", m_programFolder.filePath(QStringLiteral("gone")), true},
        {"a folder of a read-only file system", QStringLiteral("/proc/self"), true},
        {"no documents folder either", QStringLiteral("/proc/self"), false},
    };
    m_controller.Config().SetScoring(static_cast<ScoringMode>(1));
    AddThreeStudents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case sets up the documents folder for itself, so the cases do not depend on their
        // order.
        if (c.documentsExist)
            ASSERT_TRUE(QDir().mkpath(documents));
        else
            ASSERT_TRUE(QDir(documents).removeRecursively());
        const QString expected = c.documentsExist ? documents : home.path();
        m_controller.SetProgramFolder(c.folder);
        EXPECT_EQ(Export(), QStringList{Done(expected)});
        const QString path = ReportPath(expected);
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(ReadWithFreeXl(path).at(0).cells.size(), 1u + 4 * 4);
        // The clock stands still, so all cases use the same file name. A report left here would
        // let the next case find it and pass without having written anything.
        QFile::remove(path);
    }
    EXPECT_EQ(FilesIn(m_programFolder.path()), QStringList{QStringLiteral("kestova")});
    // The working directory is not one of the fallbacks.
    EXPECT_FALSE(QFileInfo::exists(ReportPath(m_environment.WorkDir())));
}

// Records the addresses the desktop would have opened.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    // The handler is registered by the name of its slot, so Open has to remain a slot under
    // exactly this name. That lookup needs the code moc generates, which is why the .moc file is
    // included at the end.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // Qt keeps a plain pointer to the handler. Without this call a later file address would go to
    // a destroyed object.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public Q_SLOTS:
    void Open(const QUrl& url) { urls << url; }
};

TEST_F(ExportTest, TheCompletionMessageOpensTheReportsFolderWhenAsked) {
    m_controller.Config().SetScoring(static_cast<ScoringMode>(1));
    AddThreeStudents();
    OpenedUrls desktop;
    Export();  // unanswered: the box's default button only closes it
    EXPECT_TRUE(desktop.urls.isEmpty());
    // The order counts as well as the texts, because an answer is given as an index into this
    // list.
    ASSERT_EQ(m_environment.Messages().Messages().back().buttons,
              (QStringList{QStringLiteral("确定"), QStringLiteral("打开所在文件夹")}));

    // Index 1 is the second button, the one that opens the folder.
    m_environment.Messages().AnswerWith(1);
    Export();
    // Exactly one address, and it is the folder, not the report in it.
    EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(m_programFolder.path())});
}

// The save fails at its last step, when the finished report is to take its name. The test then
// looks for what such a failure could leave behind: a temporary file, a damaged target or an open
// workbook.
TEST_F(ExportTest, FailedSaveLeavesNoFileAndTheNextExportWorks) {
    AddThreeStudents();
    m_controller.Config().SetScoring(static_cast<ScoringMode>(2));
    // A folder under the report's name: the finished file cannot take its place, even for root.
    const QString path = ReportPath(m_programFolder.path());
    // mkpath creates the report's own path as a folder and another folder inside it, so the name
    // is taken by a folder that is not empty.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));

    const QStringList messages = Export();
    // The checks below index into the list, so its size has to be settled first.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("导出失败"))) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(kDone));
    EXPECT_EQ(m_environment.Messages().Messages()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(FilesIn(m_programFolder.path()), QStringList{QFileInfo(path).fileName()})
        << "no temporary file is left behind";
    ExpectAllClosed();

    // One second later the report has another name, which the folder does not block.
    m_now = m_now.addSecs(1);
    EXPECT_EQ(Export(), QStringList{Done(m_programFolder.path())});
    EXPECT_EQ(ReadWithFreeXl(ReportPath(m_programFolder.path())).at(0).cells.size(), 1u + 7 * 4);
}

TEST_F(ExportTest, DatabaseFailureIsToldAndNothingIsWritten) {
    AddThreeStudents();
    m_controller.Config().SetScoring(static_cast<ScoringMode>(1));
    // Takes away the table that mode 1 reads while the store itself stays open, so the failure
    // comes from the query and not from a missing database.
    Sql(m_controller.Store(), "ALTER TABLE _name_ten RENAME TO _name_ten_gone");
    const QStringList messages = Export();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("导出失败"))) << messages[0].toStdString();
    // In the teacher's words; the engine's ("no such table: _name_ten") is the details.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("花名册数据库出错")))
        << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QStringLiteral("_name_ten"))) << messages[0].toStdString();
    EXPECT_TRUE(
        m_environment.Messages().Messages()[0].details.contains(QStringLiteral("_name_ten")));
    EXPECT_TRUE(FilesIn(m_programFolder.path()).isEmpty());
    ExpectAllClosed();
}

// Here the store is closed before the command, unlike the failing query above. The message has to
// name the roster file.
TEST_F(ExportTest, UnavailableRosterIsToldAndNothingIsWritten) {
    m_controller.Config().SetScoring(static_cast<ScoringMode>(1));
    m_controller.Store().Close();
    const QStringList messages = Export();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("student.mdb"))) << messages[0].toStdString();
    EXPECT_TRUE(FilesIn(m_programFolder.path()).isEmpty());
}

// Looks at the state before any export: one sheet, already bearing the report's name.
TEST_F(ExportTest, TheWorkbookPreparedAheadHoldsTheReportSheet) {
    ASSERT_TRUE(m_controller.ReportBook().IsOpen());
    EXPECT_EQ(m_controller.ReportBook().Book()->Count(), 1);
    EXPECT_EQ(m_controller.ReportBook().Sheet()->Name(), kSheet);
}

}  // namespace

#include "ExportTest.moc"
