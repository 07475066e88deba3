/*
 * Runs the roster editor page on a database and checks the grid, the stored rows and the messages
 * against each other. Students are added first and the scoring mode is set before the page is
 * constructed, because the mode decides which of the two tables it loads. Edits stay in the grid
 * until 保存, which checks the cells and then replaces that whole table with the grid's rows, or
 * leaves it as it was. A save also creates the backup that the restore tests put back.
 */
#include "settings/SettingsTestSupport.h"
#include "support/ModalWatcher.h"

#include "roster/RosterSchema.h"
#include "settings/BackupRestoreDialog.h"
#include "settings/RosterEditorPage.h"
#include "support/SqlTestSupport.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

const QString kTen = QString::fromUtf8(Roster::kTenTable);
const QString kGrade = QString::fromUtf8(Roster::kGradeTable);
const QString kSaved = QStringLiteral("保存成功！");

// Null when the page has no table named "grid"; the tests dereference the result without a check.
QTableWidget* Grid(RosterEditorPage& page) {
    return page.findChild<QTableWidget*>(QStringLiteral("grid"));
}

// Does nothing when the page has no button with this text, so a mistyped caption shows up only as
// a later expectation that fails.
void Press(RosterEditorPage& page, const QString& text) {
    if (QAbstractButton* button = FindButton(&page, text))
        button->click();
}

// Adds the cell to the current selection and does not replace it, so two calls leave two cells
// selected. Row and column count from 0.
void Select(QTableWidget* grid, int row, int column) {
    grid->selectionModel()->select(grid->model()->index(row, column), QItemSelectionModel::Select);
}

// Member order matters: the roster is built on the environment's store, so it has to be declared
// after the environment, which also means it is destroyed first.
class RosterEditorPageTest : public ::testing::Test {
protected:
    SettingsEnvironment m_environment;
    ScopedRoster m_roster{m_environment.App().store};
};

// One scoring mode with the table it edits and the one it must leave alone. The loaded rows carry
// a padded row label, "  3", while the saved rows carry the plain number, "3".
struct ModeCase {
    int mode;
    QString table;
    QString otherTable;
    QStringList header;
    QStringList loaded;  // the grid after loading 序号 1, 2, 5
    QStringList saved;   // the table after saving it unchanged
};

// GoogleTest finds this by argument lookup and uses it in failure output; without it a case would
// be printed as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

class RosterEditorPageModes : public RosterEditorPageTest,
                              public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RosterEditorPageModes, LoadsInStoredOrderAndSavesWithRowNumbers) {
    const ModeCase& c = GetParam();
    // AddStudent fills both tables with values derived from the number: 5 gives a total of 50 in
    // one, and four counts of 5 with today's grade B in the other. That makes it visible when rows
    // or tables are mixed up.
    m_roster.AddStudent(1, QStringLiteral("张三"));
    m_roster.AddStudent(2, QStringLiteral("李四"));
    m_roster.AddStudent(5, QStringLiteral("王五"));
    const QStringList otherBefore = m_roster.Rows(c.otherTable);
    m_environment.App().config.SetScoring(static_cast<ScoringMode>(c.mode));

    RosterEditorPage page(m_environment.App().config, m_environment.App().store,
                          m_environment.App().rollCall);
    EXPECT_EQ(HeaderTexts(Grid(page)), c.header);
    EXPECT_EQ(GridRows(Grid(page)), c.loaded);
    Press(page, QStringLiteral("保存"));

    EXPECT_EQ(m_environment.Messages().Texts(), QStringList{kSaved});
    // The gap in the numbers closes on saving. 王五 was stored as 5 and is the third row, so it
    // becomes 3, while its scores of 5 or 50 stay.
    EXPECT_EQ(m_roster.Rows(c.table), c.saved);
    EXPECT_EQ(m_roster.Rows(c.otherTable), otherBefore) << "only the mode's table changes";
    EXPECT_EQ(GridRows(Grid(page)), c.loaded) << "the grid is not reloaded";
}

// Mode 0 expects the same table and columns as mode 2: with no scoreboard in use, the editor still
// works on the grade table.
INSTANTIATE_TEST_SUITE_P(
    BothTables, RosterEditorPageModes,
    ::testing::Values(ModeCase{1,
                               kTen,
                               kGrade,
                               {"序号", "姓名", "总分", "今日"},
                               {"  1|张三|10|0", "  2|李四|20|0", "  3|王五|50|0"},
                               {"1|张三|10|0", "2|李四|20|0", "3|王五|50|0"}},
                      ModeCase{2,
                               kGrade,
                               kTen,
                               {"序号", "姓名", "A", "B", "C", "D", "今日"},
                               {"  1|张三|1|1|1|1|B", "  2|李四|2|2|2|2|B", "  3|王五|5|5|5|5|B"},
                               {"1|张三|1|1|1|1|B", "2|李四|2|2|2|2|B", "3|王五|5|5|5|5|B"}},
                      ModeCase{0,
                               kGrade,
                               kTen,
                               {"序号", "姓名", "A", "B", "C", "D", "今日"},
                               {"  1|张三|1|1|1|1|B", "  2|李四|2|2|2|2|B", "  3|王五|5|5|5|5|B"},
                               {"1|张三|1|1|1|1|B", "2|李四|2|2|2|2|B", "3|王五|5|5|5|5|B"}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) {
        // The name has to be unique per case and consist of letters, digits or underscores, which
        // the mode number satisfies.
        return "Mode" + std::to_string(info.param.mode);
    });

TEST_F(RosterEditorPageTest, DeletesEveryRowOfTheSelectedRangeAndRelabels) {
    for (int sequence = 1; sequence <= 6; ++sequence)
        m_roster.AddStudent(sequence, QStringLiteral("学生%1").arg(sequence));
    m_environment.App().config.SetScoring(static_cast<ScoringMode>(1));
    RosterEditorPage page(m_environment.App().config, m_environment.App().store,
                          m_environment.App().rollCall);
    QTableWidget* grid = Grid(page);

    // With nothing selected the button must not fall back to some current row.
    Press(page, QStringLiteral("删除"));
    EXPECT_EQ(grid->rowCount(), 6) << "no selection, nothing deleted";

    // Only two cells are selected, yet everything from the first to the last selected row goes, so
    // rows 2, 3, 4 and 5 are deleted. 学生6 moves up, takes the label 2 and keeps its total of 60.
    Select(grid, 1, 1);  // row 2
    Select(grid, 4, 2);  // row 5
    Press(page, QStringLiteral("删除"));
    EXPECT_EQ(GridRows(grid), (QStringList{"  1|学生1|10|0", "  2|学生6|60|0"}));

    Press(page, QStringLiteral("添加"));
    // A new row gets a label and empty cells. The empty score cells need no typing: they are
    // stored as 0, as the saved row 3 shows.
    EXPECT_EQ(GridRows(grid).last(), "  3|||");
    grid->item(2, 1)->setText(QStringLiteral("新同学"));
    Press(page, QStringLiteral("保存"));
    EXPECT_EQ(m_roster.Rows(kTen), (QStringList{"1|学生1|10|0", "2|学生6|60|0", "3|新同学|0|0"}));
}

TEST_F(RosterEditorPageTest, NumberCellsTakeAsciiOrFullWidthDigits) {
    m_roster.AddStudent(1, QStringLiteral("张三"));
    m_environment.App().config.SetScoring(static_cast<ScoringMode>(2));
    RosterEditorPage page(m_environment.App().config, m_environment.App().store,
                          m_environment.App().rollCall);
    QTableWidget* grid = Grid(page);
    // Columns 2 to 5 are the four grade counts. They cover full-width digits, spaces around a
    // number, 32767 as a large value that is still accepted, and an empty cell, which is saved as
    // 0.
    grid->item(0, 2)->setText(QStringLiteral("１２"));
    grid->item(0, 3)->setText(QStringLiteral(" 3 "));
    grid->item(0, 4)->setText(QStringLiteral("32767"));
    grid->item(0, 5)->setText(QString());
    Press(page, QStringLiteral("保存"));
    EXPECT_EQ(m_environment.Messages().Texts(), QStringList{kSaved});
    EXPECT_EQ(m_roster.Rows(kGrade), QStringList{"1|张三|12|3|32767|0|B"});
}

// An empty grid is a valid roster and not an error. It empties the ten-point table, and the two
// rows in the grade table stay.
TEST_F(RosterEditorPageTest, SavingAnEmptyGridEmptiesTheTable) {
    m_roster.AddStudent(1, QStringLiteral("张三"));
    m_roster.AddStudent(2, QStringLiteral("李四"));
    m_environment.App().config.SetScoring(static_cast<ScoringMode>(1));
    RosterEditorPage page(m_environment.App().config, m_environment.App().store,
                          m_environment.App().rollCall);
    Grid(page)->selectAll();
    Press(page, QStringLiteral("删除"));
    EXPECT_EQ(Grid(page)->rowCount(), 0);
    Press(page, QStringLiteral("保存"));
    EXPECT_EQ(m_environment.Messages().Texts(), QStringList{kSaved});
    EXPECT_TRUE(m_roster.Rows(kTen).isEmpty());
    EXPECT_EQ(m_roster.Rows(kGrade).size(), 2);
}

TEST_F(RosterEditorPageTest, CellsTheRosterCannotHoldAreRefusedBeforeAnythingChanges) {
    // The column index depends on the mode: 今日 is column 3 in the ten-point grid and column 6 in
    // the grade grid. The name cases sit one character above the limit of 20, and 40000 is above
    // the 32767 that another test saves.
    const struct {
        const char* label;
        int mode;
        int column;
        QString text;
        const char* columnName;
    } cases[] = {
        {"name of 21 characters", 1, 1, QString(21, QChar(0x540D)), "姓名"},
        {"name of 21 characters, grade table", 2, 1, QString(21, QLatin1Char('x')), "姓名"},
        {"today grade of two letters", 2, 6, QStringLiteral("AB"), "今日"},
        {"a total past the largest number", 1, 2, QStringLiteral("40000"), "总分"},
        {"a negative count", 2, 4, QStringLiteral("-3"), "C"},
        {"today points with a fraction", 1, 3, QStringLiteral("1.5"), "今日"},
        {"digits and letters", 2, 2, QStringLiteral("12ab"), "A"},
    };
    m_roster.AddStudent(1, QStringLiteral("张三"));
    m_roster.AddStudent(2, QStringLiteral("李四"));
    m_roster.AddStudent(3, QStringLiteral("王五"));
    const QStringList tenBefore = m_roster.Rows(kTen);
    const QStringList gradeBefore = m_roster.Rows(kGrade);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_environment.Messages().Clear();
        m_environment.App().config.SetScoring(static_cast<ScoringMode>(c.mode));
        // A new page per case reloads the untouched tables, so the bad cell of one case does not
        // reach the next.
        RosterEditorPage page(m_environment.App().config, m_environment.App().store,
                              m_environment.App().rollCall);
        // A valid edit in the row above the bad cell. If the rows were written while being
        // checked, this name would be in the table after the refusal.
        Grid(page)->item(0, 1)->setText(QStringLiteral("改了名字"));
        Grid(page)->item(1, c.column)->setText(c.text);
        Press(page, QStringLiteral("保存"));
        const QStringList messages = m_environment.Messages().Texts();
        ASSERT_EQ(messages.size(), 1);
        // The bad cell is at index 1, and the message counts rows from 1 as the grid's labels do,
        // hence 第2行.
        EXPECT_TRUE(messages.first().contains(QStringLiteral("第2行")))
            << messages.first().toStdString();
        EXPECT_TRUE(messages.first().contains(QString::fromUtf8(c.columnName)));
        EXPECT_EQ(m_roster.Rows(kTen), tenBefore);
        EXPECT_EQ(m_roster.Rows(kGrade), gradeBefore);
    }
}

TEST_F(RosterEditorPageTest, ABackupPutBackReplacesTheRosterAndTheGrid) {
    m_roster.AddStudent(1, QStringLiteral("张三"));
    m_environment.App().config.SetScoring(static_cast<ScoringMode>(1));
    RosterEditorPage page(m_environment.App().config, m_environment.App().store,
                          m_environment.App().rollCall);
    Grid(page)->item(0, 1)->setText(QStringLiteral("改了名字"));
    // This save creates the backup used below: the roster with 张三 is kept just before the changed
    // name replaces it.
    Press(page, QStringLiteral("保存"));
    ASSERT_EQ(m_roster.Rows(kTen), QStringList{"1|改了名字|10|0"});

    // The answer has to be set before the dialog opens, since the confirmation comes up while the
    // click on 恢复 is still running.
    m_environment.Messages().AnswerWith(0);  // 恢复
    bool listed = false;
    // The watcher must exist before the button is pressed. The dialog is modal, so Press does not
    // return until it closes, and this callback is what operates it in the meantime.
    ModalWatcher restore(On<BackupRestoreDialog>([&](BackupRestoreDialog& dialog) {
        auto* backups = dialog.findChild<QTableWidget*>(QStringLiteral("backups"));
        listed = backups && backups->rowCount() == 1 && backups->item(0, 1)->text() == "1";
        dialog.grab().save(TestPaths::Output() + QStringLiteral("/backup-restore.png"));
        FindButton(&dialog, QStringLiteral("恢复"))->click();
    }));
    Press(page, QStringLiteral("恢复备份…"));
    EXPECT_TRUE(restore.Done());
    EXPECT_TRUE(listed);
    EXPECT_EQ(m_roster.Rows(kTen), QStringList{"1|张三|10|0"});
    EXPECT_EQ(Grid(page)->item(0, 1)->text(), QStringLiteral("张三"));
    // The roster the restore replaced was backed up as well.
    EXPECT_EQ(m_environment.App().store.Backups().List().size(), 2u);
}

TEST_F(RosterEditorPageTest, DuringARollCallNeitherSaveNorRestoreReplacesTheRoster) {
    m_roster.AddStudent(1, QStringLiteral("张三"));
    m_environment.App().config.SetScoring(static_cast<ScoringMode>(1));
    RosterEditorPage page(m_environment.App().config, m_environment.App().store,
                          m_environment.App().rollCall);
    Grid(page)->item(0, 1)->setText(QStringLiteral("改了名字"));
    Press(page, QStringLiteral("保存"));  // and so a backup to restore
    const QStringList before = m_roster.Rows(kTen);
    ASSERT_EQ(before, QStringList{"1|改了名字|10|0"});

    // From here on the roster counts as in use, and both ways of replacing it have to be refused.
    m_environment.App().rollCall.SetOnScreen(true);
    m_environment.Messages().Clear();
    Grid(page)->item(0, 1)->setText(QStringLiteral("又改了"));
    Press(page, QStringLiteral("保存"));
    m_environment.Messages().AnswerWith(0);  // 恢复
    ModalWatcher restore(On<BackupRestoreDialog>([](BackupRestoreDialog& dialog) {
        FindButton(&dialog, QStringLiteral("恢复"))->click();
        // A refused restore does not close the dialog, so without this call Press would wait for
        // it forever.
        dialog.reject();  // refused: the dialog stays open
    }));
    Press(page, QStringLiteral("恢复备份…"));
    EXPECT_TRUE(restore.Done());
    const QStringList texts = m_environment.Messages().Texts();
    // The first message is the refused save and the third the refused restore. The one between
    // them is the confirmation, answered with 0 above.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("正在点名，现在不能保存名单")))
        << qPrintable(texts[0]);
    EXPECT_TRUE(texts[2].contains(QStringLiteral("正在点名，现在不能恢复备份")))
        << qPrintable(texts[2]);
    EXPECT_EQ(m_roster.Rows(kTen), before);
    // Still the single backup from the first save: the refused attempts added none.
    EXPECT_EQ(m_environment.App().store.Backups().List().size(), 1u);

    // Over: the same save goes through.
    m_environment.App().rollCall.SetOnScreen(false);
    m_environment.Messages().Clear();
    Press(page, QStringLiteral("保存"));
    EXPECT_EQ(m_environment.Messages().Texts(), QStringList{kSaved});
    // The grid kept the edit through the refusal, so the user does not have to type it again once
    // the roll call is over.
    EXPECT_EQ(m_roster.Rows(kTen), QStringList{"1|又改了|10|0"});
}

TEST_F(RosterEditorPageTest, NameOfTwentyCharactersIsSaved) {
    m_roster.AddStudent(1, QStringLiteral("张三"));
    m_environment.App().config.SetScoring(static_cast<ScoringMode>(1));
    RosterEditorPage page(m_environment.App().config, m_environment.App().store,
                          m_environment.App().rollCall);
    // Exactly the longest name that is accepted; one character more is refused in the test above.
    // The limit counts characters, as this name takes more than 20 bytes in UTF-8.
    const QString name(20, QChar(0x540D));
    Grid(page)->item(0, 1)->setText(name);
    Press(page, QStringLiteral("保存"));
    EXPECT_EQ(m_environment.Messages().Texts(), QStringList{kSaved});
    EXPECT_EQ(m_roster.Rows(kTen), QStringList{"1|" + name + "|10|0"});
}

TEST_F(RosterEditorPageTest, DatabaseFailureRollsTheWholeSaveBack) {
    for (int sequence = 1; sequence <= 3; ++sequence)
        m_roster.AddStudent(sequence, QStringLiteral("学生%1").arg(sequence));
    const QStringList before = m_roster.Rows(kTen);
    // The engine refuses the third row only after the table has been emptied and two rows
    // written: the save must leave nothing of that behind.
    Exec(
        m_environment.App().store.Connection(),
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON _name_ten "
                       "WHEN NEW.姓名 = 'boom' BEGIN SELECT RAISE(ABORT, 'refused in test'); END"));
    m_environment.App().config.SetScoring(static_cast<ScoringMode>(1));
    RosterEditorPage page(m_environment.App().config, m_environment.App().store,
                          m_environment.App().rollCall);
    Grid(page)->item(0, 1)->setText(QStringLiteral("改了"));
    // The third row is the one that sets off the trigger, after the changed first row has been
    // inserted. Finding the old first name afterwards shows that the earlier inserts were undone
    // too.
    Grid(page)->item(2, 1)->setText(QStringLiteral("boom"));
    Press(page, QStringLiteral("保存"));

    ASSERT_EQ(m_environment.Messages().Messages().size(), 1u);
    const auto& message = m_environment.Messages().Messages().front();
    EXPECT_EQ(message.icon, MessageIcon::Error);
    // The teacher reads what happened; the engine's own words are the details.
    EXPECT_TRUE(message.text.contains(QStringLiteral("花名册数据库出错")))
        << message.text.toStdString();
    EXPECT_TRUE(message.details.contains(QStringLiteral("refused in test")))
        << message.details.toStdString();
    EXPECT_FALSE(message.text.contains(QStringLiteral("refused in test")));
    EXPECT_FALSE(message.text.contains(kSaved));
    EXPECT_EQ(m_roster.Rows(kTen), before);

    // The connection is usable again afterwards.
    m_environment.Messages().Clear();
    // Takes away the name the trigger reacts to; the trigger itself stays in place. The edit in
    // the first row is still in the grid, so this save stores it as 改了.
    Grid(page)->item(2, 1)->setText(QStringLiteral("学生3"));
    Press(page, QStringLiteral("保存"));
    EXPECT_EQ(m_environment.Messages().Texts(), QStringList{kSaved});
    EXPECT_EQ(m_roster.Rows(kTen).first(), "1|改了|10|0");
}

// Does not use the fixture, because that brings an open roster with it and the first case needs an
// environment without one. What both cases guard against is an empty grid being saved over a
// roster that could not be read.
TEST(RosterEditorPageWithoutRoster, ARosterThatCannotBeReadIsNeverOverwritten) {
    const struct {
        const char* label;
        bool available;  // whether start-up opened the roster
        // Captions of the messages expected while the page is being constructed. With no roster
        // open there are none, because a label on the page gives the reason; a failed read raises
        // the error box.
        QStringList captions;
    } cases[] = {
        {"roster not opened at start-up: the page says so itself", false, {}},
        {"roster damaged since: the database's error", true, {ErrorCaption()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsEnvironment environment;  // no database open
        TestApp& app = environment.App();
        if (c.available) {
            // Opened at start-up, then another program took the table away.
            app.OpenRoster();
            Exec(app.store.Connection(), QStringLiteral("drop table _name_ten"));
        }
        app.config.SetScoring(ScoringMode::TenPoint);
        RosterEditorPage page(app.config, app.store, app.rollCall);
        // Collected before any button is pressed, so these messages come from construction alone.
        // Clearing the list afterwards lets the final check cover just the buttons and Enter.
        QStringList captions;
        for (const auto& message : environment.Messages().Messages())
            captions << message.caption;
        EXPECT_EQ(captions, c.captions);
        EXPECT_FALSE(Grid(page)->isEnabled());
        environment.Messages().Clear();
        for (const char* button : {"保存", "添加", "删除"})
            Press(page, QString::fromUtf8(button));
        // Enter is tried as well as the buttons, since it could start a save by a path that
        // disabled buttons do not block.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&page, &enter);
        EXPECT_TRUE(environment.Messages().Texts().isEmpty());
        EXPECT_EQ(Grid(page)->rowCount(), 0);
        // The label is present exactly when the roster was not opened; after a failed read the
        // page relies on the error box instead.
        EXPECT_EQ(page.findChild<QLabel*>() != nullptr, !c.available);
    }
}

}  // namespace
