/*
 * Operates the page that imports a roster from a workbook the way a teacher would: choose a file,
 * a sheet and a field, then press the import button. The fixture replaces the file dialog with a
 * hook that returns a queued path, and starts from three students with scores, whose rows it keeps
 * for comparison. Each test then checks messages, preview and both score tables, which have to
 * change together or not at all. The last test leaves the hook out and answers the real file
 * dialog.
 */
#include "settings/SettingsTestSupport.h"

#include "app/DialogUnits.h"
#include "roster/RosterSchema.h"
#include "settings/ImportPage.h"
#include "settings/SettingsWindow.h"
#include "support/SqlTestSupport.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kTen = QString::fromUtf8(Roster::kTenTable);
const QString kGrade = QString::fromUtf8(Roster::kGradeTable);
const QString kDone = QStringLiteral("导入完成！");
const QString kNoField = QStringLiteral("导入字段未选择！");
const QString kScoresQuestion = QStringLiteral("名学生已有成绩");

QString Fixture(const char* folder, const char* name) {
    return TestPaths::Data() + QStringLiteral("/") + QString::fromUtf8(folder) + QLatin1Char('/') +
           QString::fromUtf8(name);
}

QStringList Items(QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// The preview as text: the header, then every row with its cells joined by "|".
QStringList PreviewRows(const QTableView* grid) {
    // An empty sheet has neither header texts nor rows and so gives a list with one empty string,
    // not an empty list.
    return QStringList{HeaderTexts(grid).join(QLatin1Char('|'))} + GridRows(grid);
}

// The rows an import of names writes into the ten-point and the grade table.
QStringList TenRows(const QStringList& names) {
    // Numbering starts again at 1, and total and today's mark are 0: 甲 and 乙 give "1|甲|0|0" and
    // "2|乙|0|0". The name is filled in last, so a percent sign in it could not be taken for a
    // place marker.
    QStringList rows;
    for (int i = 0; i < names.size(); ++i)
        rows << QStringLiteral("%1|%2|0|0").arg(i + 1).arg(names[i]);
    return rows;
}

QStringList GradeRows(const QStringList& names) {
    QStringList rows;
    // Four grade counts of 0 and then today's grade, which is empty, hence the bar at the end.
    for (int i = 0; i < names.size(); ++i)
        rows << QStringLiteral("%1|%2|0|0|0|0|").arg(i + 1).arg(names[i]);
    return rows;
}

// A page on a roster that already holds three scored students; the file dialog answers with
// the paths the test queues.
class ImportPageTest : public ::testing::Test {
protected:
    ImportPageTest() {
        m_roster.AddStudent(1, QStringLiteral("旧一"));
        m_roster.AddStudent(2, QStringLiteral("旧二"));
        m_roster.AddStudent(3, QStringLiteral("旧三"));
        // The snapshots are taken after the students are added. ExpectRosterUnchanged compares
        // with them, so a test that changes the roster itself has to take them anew.
        m_tenBefore = m_roster.Rows(kTen);
        m_gradeBefore = m_roster.Rows(kGrade);
        // The hook is static and shared by all pages. This one counts its calls and notes whether
        // the page still had a workbook open at the moment of asking.
        ImportPage::s_chooseWorkbook = [this](QWidget*) {
            ++m_dialogs;
            m_openWhenAsked = m_page->Workbook().IsOpen();
            return m_nextFile;
        };
        m_page =
            std::make_unique<ImportPage>(m_environment.App().store, m_environment.App().rollCall);
        // The question before the scores are wiped is answered 导入 here, and checked on its own.
        Messages().AnswerWith(0);
    }
    // The page is destroyed first, while the store it works on still exists. The hook captures
    // this fixture, so it has to be put back before the fixture is gone, or the next page to ask
    // would call into a destroyed object.
    ~ImportPageTest() override {
        m_page.reset();
        ImportPage::s_chooseWorkbook = &ImportPage::AskForWorkbook;
    }

    // The lists and the preview are found by object name, so renaming them in the page makes these
    // return null.
    QComboBox* SheetList() { return m_page->findChild<QComboBox*>(QStringLiteral("sheetList")); }
    QComboBox* FieldList() { return m_page->findChild<QComboBox*>(QStringLiteral("fieldList")); }
    QTableView* Preview() { return m_page->findChild<QTableView*>(QStringLiteral("preview")); }
    QPushButton* Button(const QString& text) {
        return qobject_cast<QPushButton*>(FindButton(m_page.get(), text));
    }

    // The path has to be queued before the click, because the hook runs inside it.
    void ChooseWorkbook(const QString& path) {
        m_nextFile = path;
        Button(QStringLiteral("选择要导入的EXECL文件..."))->click();
    }
    // A failed ASSERT leaves only this helper. The calling test goes on with the selection as it
    // was, so look at the first failure when several are reported.
    void ChooseSheet(const QString& name) {
        const int index = SheetList()->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        SheetList()->setCurrentIndex(index);
    }
    // The teacher's whole way: workbook, sheet, field, "导入"; the messages shown.
    QStringList Import(const QString& path, const QString& sheet, int field) {
        ChooseWorkbook(path);
        ChooseSheet(sheet);
        // Index -1 leaves the field unselected, which the case of the blank sheet uses.
        FieldList()->setCurrentIndex(field);
        Messages().Clear();
        Button(QStringLiteral("导入"))->click();
        QStringList texts = Messages().Texts();
        // The fixture's roster has scores, so most imports ask first whether to overwrite them.
        // The question is dropped from the result to let tests compare the outcome alone; it is
        // still in Messages() for those that want it.
        if (!texts.isEmpty() && texts.front().contains(kScoresQuestion))
            texts.removeFirst();
        return texts;
    }
    RecordingMessageSink& Messages() { return m_environment.Messages(); }
    void ExpectRosterUnchanged() {
        EXPECT_EQ(m_roster.Rows(kTen), m_tenBefore);
        EXPECT_EQ(m_roster.Rows(kGrade), m_gradeBefore);
    }

    SettingsEnvironment m_environment;
    ScopedRoster m_roster{m_environment.App().store};
    QStringList m_tenBefore;
    QStringList m_gradeBefore;
    QString m_nextFile;
    int m_dialogs = 0;
    bool m_openWhenAsked = false;
    // Declared last, so it is the first to go if it is still alive when the members are destroyed.
    std::unique_ptr<ImportPage> m_page;
};

// A workbook from the test data and the scoring mode in force during the import.
struct ImportCase {
    const char* file;
    int mode;
};

class ImportPageImports : public ImportPageTest,
                          public ::testing::WithParamInterface<ImportCase> {};

// The import fills the ten-point and the grade table in every mode, including none at all. The
// button is pressed twice: once without a field, which must change nothing, and once with the name
// column.
TEST_P(ImportPageImports, ChosenColumnReplacesBothTablesWhateverTheMode) {
    m_environment.App().config.SetScoring(static_cast<ScoringMode>(GetParam().mode));
    ChooseWorkbook(Fixture("excel", GetParam().file));
    EXPECT_EQ(Items(SheetList()),
              (QStringList{QStringLiteral("名单"), QStringLiteral("空白"), QStringLiteral("仅表头"),
                           QStringLiteral("Gaps"), QStringLiteral("数字")}));
    EXPECT_EQ(SheetList()->currentIndex(), -1) << "no sheet is chosen for the teacher";
    EXPECT_EQ(FieldList()->count(), 0);

    ChooseSheet(QStringLiteral("名单"));
    EXPECT_EQ(Items(FieldList()), (QStringList{QStringLiteral("序号"), QStringLiteral("姓名"),
                                               QStringLiteral("性别")}));
    EXPECT_EQ(FieldList()->currentIndex(), -1);
    const QStringList preview{"序号|姓名|性别", "1|张三|男", "2|李四|女", "3|欧阳修|男",
                              "4|Zoë O'Neil|女"};
    EXPECT_EQ(PreviewRows(Preview()), preview);

    Messages().Clear();
    // No field is selected yet. The reminder has to come alone, without the question about
    // existing scores.
    Button(QStringLiteral("导入"))->click();
    EXPECT_EQ(Messages().Texts(), QStringList{kNoField});
    ExpectRosterUnchanged();

    // Field 1 is 姓名, the second column of the sheet.
    FieldList()->setCurrentIndex(1);
    Button(QStringLiteral("导入"))->click();
    const QStringList texts = Messages().Texts();
    // The messages were not cleared between the two clicks, so the list holds the reminder of the
    // first, then the question and the completion of the second.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], kNoField);
    EXPECT_TRUE(texts[1].contains(kScoresQuestion));
    EXPECT_EQ(texts[2], kDone);
    // Four names replace three students, so a row left over from the old roster would show.
    const QStringList names{"张三", "李四", "欧阳修", "Zoë O'Neil"};
    EXPECT_EQ(m_roster.Rows(kTen), TenRows(names));
    EXPECT_EQ(m_roster.Rows(kGrade), GradeRows(names));
    // The stored kinds as well: whole numbers, texts, and today's grade an empty text, not NULL.
    for (const auto& [sql, kinds] :
         {std::pair{"select distinct typeof(序号) || typeof(姓名) || typeof(总分) || typeof(今日) "
                    "from _name_ten",
                    "integertextintegerinteger"},
          std::pair{"select distinct typeof(序号) || typeof(姓名) || typeof(A) || typeof(B) || "
                    "typeof(C) || typeof(D) || typeof(今日) from _name_abc",
                    "integertextintegerintegerintegerintegertext"}}) {
        // The kinds of all columns are joined into one word per row, and distinct folds equal
        // rows. A single result therefore says that every row has these kinds; for the ten-point
        // table it reads integer, text, integer, integer.
        EXPECT_EQ(Rows(m_environment.App().store.Connection(), QString::fromUtf8(sql)),
                  QStringList{QLatin1String(kinds)})
            << sql;
    }
    EXPECT_EQ(PreviewRows(Preview()), preview) << "the page stays as it was";
}

INSTANTIATE_TEST_SUITE_P(XlsAndXlsx, ImportPageImports,
                         ::testing::Values(ImportCase{"roster.xls", 1},
                                           ImportCase{"roster.xlsx", 2},
                                           ImportCase{"roster.xlsx", 0}),
                         [](const ::testing::TestParamInfo<ImportCase>& info) {
                             // substr(7) cuts off "roster." because a dot is not allowed in a test
                             // name: roster.xls with mode 1 becomes xls_mode1.
                             return std::string(info.param.file).substr(7) + "_mode" +
                                    std::to_string(info.param.mode);
                         });

// Runs four kinds of sheet from both file formats through the same import, so xls and xlsx have to
// give the same texts.
TEST_F(ImportPageTest, SheetsOfEveryShape) {
    // The numbers of 数字 show how cells become names: whole numbers have no decimal point even with
    // 13 digits, a very large one keeps its exponent, and 0042 keeps its zeros. A sheet with only
    // a header has a field to choose, so it can be imported although it brings no names.
    const struct {
        const char* sheet;
        int field;  // -1: none can be chosen
        QStringList preview;
        QStringList message;
        QStringList names;  // imported; for no message the roster stays as it was
    } cases[] = {
        {"空白", -1, {""}, {kNoField}, {}},
        {"仅表头", 0, {"姓名|学号"}, {kDone}, {}},
        {"Gaps", 0, {"姓名", "甲", "乙"}, {kDone}, {"甲", "乙"}},
        {"数字",
         0,
         {"值", "1", "2.5", "-3", "1234567890123", "0.1", "1E+20", "0042"},
         {kDone},
         {"1", "2.5", "-3", "1234567890123", "0.1", "1E+20", "0042"}},
    };
    for (const char* file : {"roster.xls", "roster.xlsx"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << file << " " << c.sheet);
            // Taken anew for each case, since the cases before it have already replaced the
            // roster.
            const QStringList tenBefore = m_roster.Rows(kTen);
            const QStringList gradeBefore = m_roster.Rows(kGrade);
            EXPECT_EQ(Import(Fixture("excel", file), QString::fromUtf8(c.sheet), c.field),
                      c.message);
            EXPECT_EQ(PreviewRows(Preview()), c.preview);
            if (c.message == QStringList{kNoField}) {
                EXPECT_EQ(FieldList()->count(), 0);
                EXPECT_EQ(m_roster.Rows(kTen), tenBefore);
                EXPECT_EQ(m_roster.Rows(kGrade), gradeBefore);
            } else {
                // For the sheet with only a header the names are empty, so both tables have to be
                // empty afterwards.
                EXPECT_EQ(m_roster.Rows(kTen), TenRows(c.names));
                EXPECT_EQ(m_roster.Rows(kGrade), GradeRows(c.names));
            }
        }
    }
}

// The limit is 20 characters. One name too long refuses the whole import, including the names that
// would fit.
TEST_F(ImportPageTest, TooLongNameIsRefusedBeforeEitherTableIsTouched) {
    const QStringList messages =
        Import(Fixture("import", "overlong.xlsx"), QStringLiteral("超长"), 1);
    ASSERT_EQ(messages.size(), 1);
    // Ten times two characters and one more make 21, just over the limit.
    const QString longName = QString(QStringLiteral("欧阳")).repeated(10) + QStringLiteral("娜");
    EXPECT_TRUE(messages[0].contains(longName)) << messages[0].toStdString();
    // The message tells the teacher which row to correct.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("第3行"))) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(kDone));
    ExpectRosterUnchanged();

    // 19 characters and one more make 20, the longest name that is taken. Its last character
    // differs from the rest, so a name cut short would be noticed.
    const QString twenty = QString(QStringLiteral("阿")).repeated(19) + QStringLiteral("名");
    EXPECT_EQ(Import(Fixture("import", "overlong.xlsx"), QStringLiteral("二十字"), 0),
              QStringList{kDone});
    EXPECT_EQ(m_roster.Rows(kGrade), GradeRows({QStringLiteral("王五"), twenty}));
}

// The temporary trigger belongs to this connection and is not stored in the roster file. ABORT
// undoes only the failing insert, so the rows written before it disappear only if the import rolls
// back its whole transaction.
TEST_F(ImportPageTest, DatabaseFailureRollsBothTablesBack) {
    // The engine refuses the third grade row, after both tables were emptied and two rows of
    // each written.
    Exec(m_environment.App().store.Connection(),
         QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON _name_abc "
                        "WHEN NEW.序号 = 3 BEGIN SELECT RAISE(ABORT, 'refused in test'); END"));
    const QStringList messages = Import(Fixture("excel", "roster.xlsx"), QStringLiteral("名单"), 1);
    ASSERT_EQ(messages.size(), 1);
    // This refers into the recorder's own list, so it has to be read before the messages are
    // cleared further down.
    const RecordingMessageSink::Message& failure = Messages().Messages().back();
    EXPECT_TRUE(failure.text.contains(QStringLiteral("花名册数据库出错")))
        << failure.text.toStdString();
    // The engine's text belongs in the details, where it helps with support, and not in the
    // message the teacher reads.
    EXPECT_FALSE(failure.text.contains(QStringLiteral("refused in test")));
    EXPECT_TRUE(failure.details.contains(QStringLiteral("refused in test")))
        << failure.details.toStdString();
    EXPECT_EQ(failure.icon, MessageIcon::Error);
    ExpectRosterUnchanged();

    // The connection takes the next import.
    Exec(m_environment.App().store.Connection(), QStringLiteral("DROP TRIGGER refuse"));
    Messages().Clear();
    // Workbook, sheet and field are still selected after the failure, so the button alone repeats
    // the import.
    Button(QStringLiteral("导入"))->click();
    // The roster was restored with its scores, so the question comes first and the completion is
    // the last message.
    EXPECT_EQ(Messages().Texts().last(), kDone);
    EXPECT_EQ(m_roster.Rows(kTen).size(), 4);
}

TEST_F(ImportPageTest, DuringARollCallTheImportIsRefused) {
    // Only this state differs from an ordinary import. Once it is taken back below, the same
    // selection goes through without choosing anything again.
    m_environment.App().rollCall.SetOnScreen(true);
    const QStringList refused = Import(Fixture("excel", "roster.xlsx"), QStringLiteral("名单"), 1);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].contains(QStringLiteral("正在点名，现在不能导入名单")))
        << qPrintable(refused[0]);
    ExpectRosterUnchanged();

    m_environment.App().rollCall.SetOnScreen(false);
    Messages().Clear();
    Button(QStringLiteral("导入"))->click();
    EXPECT_EQ(Messages().Texts().last(), kDone);
    EXPECT_EQ(m_roster.Rows(kTen).size(), 4);
}

TEST_F(ImportPageTest, AScoredRosterIsImportedOverOnlyAfterTheTeacherSaysSo) {
    // 旧一 .. 旧三 hold totals; 旧二 also holds grades and a mark of today.
    ASSERT_FALSE(
        m_environment.App().store.RecordGrade({2, QStringLiteral("旧二")}, QStringLiteral("B")));
    // The grade recorded above changed the table, so the fixture's snapshot no longer fits.
    m_gradeBefore = m_roster.Rows(kGrade);
    const QString backups = QStringLiteral("backups");
    // The path is relative to the working directory. A folder that does not exist counts as 0, so
    // the test need not know whether a backup was made before; it compares counts only.
    const auto backupCount = [&] { return QDir(backups).entryList(QDir::Files).size(); };
    const qsizetype backupsBefore = backupCount();

    // No answer is 取消, the default: nothing changes and no copy is made.
    Messages().AnswerWith(1);
    // Import() drops the question, so an empty list means that nothing followed it, neither a
    // completion nor an error.
    EXPECT_TRUE(Import(Fixture("excel", "roster.xlsx"), QStringLiteral("名单"), 1).isEmpty());
    ASSERT_EQ(Messages().Messages().size(), 1u);
    const RecordingMessageSink::Message& question = Messages().Messages()[0];
    // 旧二 has scores in both tables but is one student, so the number is 3 and not 4.
    EXPECT_TRUE(question.text.contains(QStringLiteral("有 3 名学生已有成绩")))
        << qPrintable(question.text);
    EXPECT_TRUE(question.text.contains(QStringLiteral("备份")));
    EXPECT_EQ(question.buttons, (QStringList{QStringLiteral("导入"), QStringLiteral("取消")}));
    // Button 1 is 取消, so pressing Enter without reading does not wipe the scores.
    EXPECT_EQ(question.defaultButton, 1);
    ExpectRosterUnchanged();
    EXPECT_EQ(backupCount(), backupsBefore);

    // 导入: the names come in after a backup.
    Messages().AnswerWith(0);
    Messages().Clear();
    Button(QStringLiteral("导入"))->click();
    // The question and the completion. The backup is not announced with a message of its own.
    EXPECT_EQ(Messages().Texts().size(), 2);
    EXPECT_EQ(Messages().Texts().last(), kDone);
    EXPECT_EQ(m_roster.Rows(kTen).size(), 4);
    // Exactly one copy for one import.
    EXPECT_EQ(backupCount(), backupsBefore + 1);

    // The roster it made holds no score: the next import asks nothing.
    Messages().Clear();
    Button(QStringLiteral("导入"))->click();
    EXPECT_EQ(Messages().Texts(), QStringList{kDone});
}

// A workbook is first chosen and previewed, then one bad file after another is picked. Each has to
// give one error naming the file, close the workbook and empty the sheet list, while the preview
// and the roster stay.
TEST_F(ImportPageTest, UnreadableWorkbookIsToldAndChangesNothing) {
    ChooseWorkbook(Fixture("excel", "roster.xlsx"));
    ChooseSheet(QStringLiteral("名单"));
    FieldList()->setCurrentIndex(1);
    const QStringList preview = PreviewRows(Preview());
    // Damaged files of both formats, one that is no workbook at all and one that does not exist.
    const char* files[] = {"not-a-workbook.xls", "truncated.xls",    "truncated.xlsx",
                           "corrupt.xlsx",       "no-workbook.xlsx", "no-such-file.xlsx"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        Messages().Clear();
        ChooseWorkbook(Fixture("excel", file));
        ASSERT_EQ(Messages().Messages().size(), 1u);
        EXPECT_EQ(Messages().Messages()[0].icon, MessageIcon::Error);
        EXPECT_TRUE(Messages().Texts()[0].contains(QString::fromUtf8(file)))
            << Messages().Texts()[0].toStdString();
        EXPECT_FALSE(m_page->Workbook().IsOpen()) << "nothing is left running";
        EXPECT_EQ(SheetList()->count(), 0);
        EXPECT_EQ(PreviewRows(Preview()), preview) << "the preview stays until a sheet is chosen";
        ExpectRosterUnchanged();
    }
    // A cancelled dialog changes nothing either.
    Messages().Clear();
    // An empty path is what the dialog returns when it is cancelled.
    ChooseWorkbook(QString());
    EXPECT_TRUE(Messages().Texts().isEmpty());
    EXPECT_EQ(PreviewRows(Preview()), preview);
}

TEST_F(ImportPageTest, ChoosingAnotherWorkbookClosesTheFirstBeforeAsking) {
    ChooseWorkbook(Fixture("excel", "roster.xlsx"));
    // Nothing was open before the first choice. The same check after the second choice is the one
    // that shows the order of closing and asking.
    EXPECT_FALSE(m_openWhenAsked);
    ASSERT_TRUE(m_page->Workbook().IsOpen());
    EXPECT_EQ(m_page->Workbook().Path(), Fixture("excel", "roster.xlsx"));

    ChooseWorkbook(Fixture("import", "overlong.xlsx"));
    EXPECT_EQ(m_dialogs, 2);
    EXPECT_FALSE(m_openWhenAsked) << "the first workbook was closed before the dialog";
    EXPECT_EQ(m_page->Workbook().Path(), Fixture("import", "overlong.xlsx"));
    EXPECT_EQ(Items(SheetList()), (QStringList{QStringLiteral("超长"), QStringLiteral("二十字")}));
}

// The cancel button and the Escape key have to do the same: close the workbook and ask the window
// to close.
TEST_F(ImportPageTest, CancelAndDestructionCloseWorkbookAndRecordset) {
    // The page only emits the signal; closing is left to the window around it. One request for
    // each of the two ways makes 2.
    QSignalSpy closeRequested(m_page.get(), &SettingsPage::CloseRequested);
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "取消");
        ChooseWorkbook(Fixture("excel", "roster.xls"));
        if (byKey) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent straight to the page, so the test needs neither a visible window nor the
            // keyboard focus.
            QApplication::sendEvent(m_page.get(), &escape);
        } else {
            Button(QStringLiteral("取消"))->click();
        }
        EXPECT_FALSE(m_page->Workbook().IsOpen());
    }
    EXPECT_EQ(closeRequested.count(), 2);

    ChooseWorkbook(Fixture("excel", "roster.xls"));
    // Destroys the page while its workbook is open, without cancelling first.
    m_page.reset();
    ExpectRosterUnchanged();
}

TEST_F(ImportPageTest, UnavailableRosterIsToldAndNotTouched) {
    ChooseWorkbook(Fixture("excel", "roster.xlsx"));
    ChooseSheet(QStringLiteral("名单"));
    FieldList()->setCurrentIndex(1);
    // The store is closed only after everything has been selected, so the click gets as far as the
    // roster and does not stop at a missing field.
    m_environment.App().store.Close();
    const QString roster = m_environment.WorkDir() + QStringLiteral("/student.mdb");
    const QByteArray before = ReadBytes(roster);
    Messages().Clear();
    Button(QStringLiteral("导入"))->click();
    // One message: with no roster to read, the question about scores is not asked.
    ASSERT_EQ(Messages().Texts().size(), 1);
    EXPECT_TRUE(Messages().Texts()[0].contains(QStringLiteral("student.mdb")));
    EXPECT_EQ(ReadBytes(roster), before) << "the roster file is not touched";
}

// The positions are given in dialog units and converted through DialogUnits, so the test does not
// depend on fixed pixel sizes. The second half checks colours and fit of the preview with a sheet
// loaded.
TEST_F(ImportPageTest, ControlsSitAtTheirPlacesAndThePreviewLooksLikeTheEditor) {
    const struct {
        const char* text;
        QRect units;
    } buttons[] = {
        {"导入", {209, 125, 44, 14}},
        {"取消", {209, 145, 44, 14}},
        {"选择要导入的EXECL文件...", {6, 7, 105, 14}},
    };
    for (const auto& b : buttons) {
        const QRect want =
            DialogUnits::ToPixels(b.units.x(), b.units.y(), b.units.width(), b.units.height());
        EXPECT_EQ(Button(QString::fromUtf8(b.text))->geometry(), want) << b.text;
    }
    // Enter on the page starts the import.
    EXPECT_TRUE(Button(QStringLiteral("导入"))->isDefault());
    const struct {
        const char* text;
        QPoint units;
    } labels[] = {{"选择SHEET:", {142, 10}}, {"从字段", {10, 128}}, {"导入姓名", {103, 128}}};
    for (const auto& l : labels) {
        // The labels are found by their text, as the loop compares it. The flag makes a missing
        // label fail instead of passing without any comparison.
        bool found = false;
        for (QLabel* label : m_page->findChildren<QLabel*>()) {
            if (label->text() == QString::fromUtf8(l.text)) {
                found = true;
                EXPECT_EQ(label->pos(),
                          DialogUnits::ToPixels(l.units.x(), l.units.y(), 1, 1).topLeft())
                    << l.text;
            }
        }
        EXPECT_TRUE(found) << l.text;
    }
    EXPECT_EQ(SheetList()->geometry().topLeft(), DialogUnits::ToPixels(188, 8, 1, 1).topLeft());
    // Only position and width of the lists are fixed; their height is left to the style.
    EXPECT_EQ(SheetList()->width(), DialogUnits::ToPixelsX(65));
    EXPECT_EQ(FieldList()->geometry().topLeft(), DialogUnits::ToPixels(38, 125, 1, 1).topLeft());
    EXPECT_EQ(FieldList()->width(), DialogUnits::ToPixelsX(62));
    auto* group = m_page->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("预览"));
    EXPECT_EQ(group->geometry(), DialogUnits::ToPixels(7, 28, 246, 92));
    // The preview lies inside the group box with 3 units to spare at the sides and below: the box
    // ends at 253 and 120, the grid at 10 + 240 = 250 and 39 + 78 = 117.
    EXPECT_EQ(Preview()->geometry(), DialogUnits::ToPixels(10, 39, 240, 78));

    ChooseWorkbook(Fixture("excel", "roster.xlsx"));
    ChooseSheet(QStringLiteral("名单"));
    QTableView* grid = Preview();
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(grid->verticalHeader()->isHidden()) << "no fixed column";
    const QAbstractItemModel* rows = grid->model();
    // Header texts are red and cell texts blue, and both colours come from the model's roles, not
    // from the view.
    EXPECT_EQ(rows->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(200, 55, 55));
    EXPECT_EQ(rows->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(55, 55, 200));
    EXPECT_EQ(rows->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), Qt::white);
    EXPECT_EQ(grid->palette().color(QPalette::AlternateBase), QColor(200, 200, 200));
    // The part of the grid without cells is painted in the alternate colour, so it appears grey
    // beside the white cells.
    EXPECT_EQ(grid->viewport()->backgroundRole(), QPalette::AlternateBase);
    EXPECT_EQ(grid->rowHeight(0), 20);
    EXPECT_EQ(grid->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    EXPECT_EQ(grid->horizontalHeader()->textElideMode(), Qt::ElideRight);
    // The column is wider than its longest name, so the name is shown without being cut.
    EXPECT_GT(grid->columnWidth(1),
              grid->fontMetrics().horizontalAdvance(QStringLiteral("Zoë O'Neil")));

    SettingsWindow setting(m_environment.App().config, m_environment.App().store,
                           m_environment.App().speaker, m_environment.App().rollCall);
    // The import page is the first tab of the settings window.
    EXPECT_NE(qobject_cast<ImportPage*>(setting.TabWidget()->widget(0)), nullptr);
    m_page->resize(DialogUnits::ToPixels(270, 166));
    // Keeps a picture of the page for looking at; nothing is compared with it.
    SaveImage(m_page.get(), QStringLiteral("import-preview"));
}

// The real file dialog, answered as a teacher would: a path in its file name box and Enter.
TEST(ImportPageDialog, AsksWithTheExcelFiltersAndLeavesTheWorkingDirectory) {
    SettingsEnvironment environment;
    const QString before = QDir::currentPath();
    const QString path = Fixture("excel", "roster.xls");
    QStringList filters;
    QString title;
    QString suffix;
    // Queued before the dialog is opened, because the call below does not return until the dialog
    // is closed. The timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Other top-level widgets may still exist, so only a visible file dialog counts.
            if (auto* found = qobject_cast<QFileDialog*>(widget); found && found->isVisible())
                dialog = found;
        }
        ASSERT_NE(dialog, nullptr) << "no file dialog came up";
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
            if (box->objectName() == QStringLiteral("fileTypeCombo"))
                filters = Items(box);
        }
        // fileNameEdit, like fileTypeCombo above, is an object name inside Qt's own dialog. A
        // native dialog of the desktop has no such child.
        QLineEdit* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!fileName) {
            ADD_FAILURE() << "the dialog has no file name box";
            // The dialog has to be closed even when the check fails, or the test would wait in it
            // for ever.
            return dialog->reject();
        }
        fileName->setText(path);
        QTest::keyClick(fileName, Qt::Key_Return);
    });
    // The lambda fills title, suffix and filters by reference, so they may be compared only after
    // this call has returned.
    EXPECT_EQ(ImportPage::AskForWorkbook(nullptr), path);
    EXPECT_EQ(title, QStringLiteral("打开Excel文件..."));
    EXPECT_EQ(suffix, QStringLiteral("xls"));
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Microsoft Excel Files(*.xls)"),
                                    QStringLiteral("Microsoft Excel Files(*.xlsx)")}));
    // Relative paths, such as that of the backups, depend on the working directory, so browsing to
    // another folder must not change it.
    EXPECT_EQ(QDir::currentPath(), before);
}

}  // namespace
