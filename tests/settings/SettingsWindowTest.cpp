/*
 * Drives the settings window as a user would, through its tabs, buttons and keys, and then checks
 * the window, the configuration in memory, Config.ini and the recorded messages. The fixture
 * supplies a known configuration and a roster of three students, and each test builds its own
 * window over those shared objects. Tests that need the modal loop queue their input before
 * calling exec(), while the others call show() and act directly.
 */
#include "settings/SettingsTestSupport.h"

#include "app/DialogUnits.h"
#include "settings/GeneralPage.h"
#include "settings/RosterEditorPage.h"
#include "settings/SettingsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The environment has to be declared before the roster: the roster opens the environment's store
// on construction and closes it on destruction, which happens in reverse order.
class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These calls set the starting values in memory. The cancel test depends on them leaving
        // Config.ini without any keys.
        m_environment.App().config.SetHotKey(QStringLiteral("ctrl+alt+a"));
        m_environment.App().config.SetSwitchDelay(5);
        m_environment.App().config.SetScoring(static_cast<ScoringMode>(2));
        m_environment.App().config.SetOpenStart(false);
        m_roster.AddStudent(1, QStringLiteral("张三"));
        m_roster.AddStudent(2, QStringLiteral("李四"));
        m_roster.AddStudent(3, QStringLiteral("欧阳娜娜"));
    }

    SettingsEnvironment m_environment;
    ScopedRoster m_roster{m_environment.App().store};
};

TEST_F(SettingsWindowTest, OpensOnTheGeneralTab) {
    SettingsWindow setting(m_environment.App().config, m_environment.App().store,
                           m_environment.App().speaker, m_environment.App().rollCall);
    QTabWidget* tabs = setting.TabWidget();
    EXPECT_EQ(setting.windowTitle(), "设置");
    EXPECT_EQ(setting.size(), DialogUnits::ToPixels(281, 190));
    // A fatal check, because the lines below use pages 1 and 2 and would be pointless or crash if
    // a tab were absent.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "导入名单");
    EXPECT_EQ(tabs->tabText(1), "编辑名单");
    EXPECT_EQ(tabs->tabText(2), "常规设置");
    EXPECT_EQ(tabs->currentIndex(), 2);
    // qobject_cast gives null for an object of another class, so a non-null result proves which
    // page sits behind the tab.
    EXPECT_NE(qobject_cast<GeneralPage*>(tabs->currentWidget()), nullptr);
    EXPECT_NE(qobject_cast<RosterEditorPage*>(tabs->widget(1)), nullptr);
    EXPECT_TRUE(m_environment.Messages().Texts().isEmpty());
}

TEST_F(SettingsWindowTest, UnsavedEditsSurviveAChangeOfTab) {
    SettingsWindow setting(m_environment.App().config, m_environment.App().store,
                           m_environment.App().speaker, m_environment.App().rollCall);
    setting.show();
    QTabWidget* tabs = setting.TabWidget();
    tabs->setCurrentIndex(1);
    auto* grid = tabs->widget(1)->findChild<QTableWidget*>();
    // Changes the cell's item without saving, so the new text lives nowhere but in the grid.
    grid->item(1, 1)->setText(QStringLiteral("改过的名字"));
    auto* fixedDelay = tabs->widget(2)->findChild<QCheckBox*>(QStringLiteral("fixedDelay"));
    // The click toggles the box, and the test expects it to end up unchecked, so it must start out
    // checked.
    fixedDelay->click();
    // Starting from tab 1, this order leaves both edited pages and comes back to each of them, so
    // a page that reloads when it is shown or hidden would lose its edit.
    for (const int index : {0, 2, 1, 2})
        tabs->setCurrentIndex(index);
    EXPECT_EQ(grid->item(1, 1)->text(), "改过的名字");
    EXPECT_FALSE(fixedDelay->isChecked());
    EXPECT_TRUE(setting.isVisible());
}

// Runs four combinations, the editor and general tabs each with the button and with the key, using
// a new window every time.
TEST_F(SettingsWindowTest, CancelOrEscapeInAPageClosesTheWindow) {
    for (const int index : {1, 2}) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(testing::Message() << "tab " << index << (byKey ? " Escape" : " 取消"));
            SettingsWindow setting(m_environment.App().config, m_environment.App().store,
                                   m_environment.App().speaker, m_environment.App().rollCall);
            QWidget* page = setting.TabWidget()->widget(index);
            setting.TabWidget()->setCurrentIndex(index);
            // exec() blocks until the dialog closes, so the input is queued first and runs once
            // the dialog's event loop is turning. Passing page as the context drops the call if
            // the page is destroyed before then.
            QTimer::singleShot(0, page, [page, byKey] {
                if (byKey) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    // sendEvent delivers synchronously, which is why an event on the stack is
                    // enough. It goes straight to the page, so the outcome does not depend on
                    // which widget has the focus.
                    QApplication::sendEvent(page, &escape);
                } else {
                    FindButton(page, QStringLiteral("取消"))->click();
                }
            });
            EXPECT_EQ(setting.exec(), QDialog::Rejected);
            EXPECT_FALSE(setting.isVisible());
        }
    }
    EXPECT_TRUE(m_environment.Messages().Texts().isEmpty());
    EXPECT_TRUE(m_environment.ConfigKeys().isEmpty()) << "取消 writes nothing";
}

TEST_F(SettingsWindowTest, DefaultActionsLeaveTheWindowOpen) {
    SettingsWindow setting(m_environment.App().config, m_environment.App().store,
                           m_environment.App().speaker, m_environment.App().rollCall);
    setting.show();
    QTabWidget* tabs = setting.TabWidget();
    // The window was opened with show(), which returns at once, so the button can be clicked
    // without a timer.
    FindButton(tabs->widget(2), QStringLiteral("确定"))->click();
    EXPECT_TRUE(setting.isVisible());
    tabs->setCurrentIndex(1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tabs->widget(1), &enter);
    EXPECT_TRUE(setting.isVisible());
    // Comparing the whole list fixes the order as well: the general page's message comes first,
    // then the editor's, and an extra message would fail the test.
    EXPECT_EQ(m_environment.Messages().Texts(),
              (QStringList{
                  QStringLiteral("设置成功！\r\n\r\n如果修改了全局热键，\r\n        请重启程序！"),
                  QStringLiteral("保存成功！")}));
}

// The scoring choice takes effect on the click, whereas the file is written separately. Memory and
// file both start at 2; the click makes memory 1, and after the cancel the file must still say 2.
TEST_F(SettingsWindowTest, ScoringClickThenCancelKeepsTheModeButNotTheFile) {
    WriteTextFile(QStringLiteral("Config.ini"), QStringLiteral("[Kestova]\r\nScoring=2\r\n"));
    SettingsWindow setting(m_environment.App().config, m_environment.App().store,
                           m_environment.App().speaker, m_environment.App().rollCall);
    QWidget* general = setting.TabWidget()->widget(2);
    // Both clicks run within one queued call, so the mode is changed before the cancel ends
    // exec().
    QTimer::singleShot(0, general, [general] {
        FindButton(general, QStringLiteral("以10分制打分"))->click();
        FindButton(general, QStringLiteral("取消"))->click();
    });
    setting.exec();
    EXPECT_EQ(static_cast<int>(m_environment.App().config.Current().scoring), 1);
    EXPECT_EQ(m_environment.ConfigKeys().value(QStringLiteral("Scoring")), "2");
}

// Writes six pictures for viewing by eye; the only checks are that each image could be saved.
TEST_F(SettingsWindowTest, RendersItsPages) {
    m_environment.App().config.SetHotKey(QStringLiteral("ctrl+alt+k"));
    m_environment.App().config.SetSwitchDelay(12);
    SettingsWindow setting(m_environment.App().config, m_environment.App().store,
                           m_environment.App().speaker, m_environment.App().rollCall);
    setting.show();
    // The names follow the tab order, because the loop uses one index for both the tab and the
    // name.
    const char* names[] = {"settings-import", "settings-editor", "settings-general"};
    for (int index = 0; index < 3; ++index) {
        setting.TabWidget()->setCurrentIndex(index);
        SaveImage(&setting, QString::fromLatin1(names[index]));
    }
    setting.TabWidget()->setCurrentIndex(1);
    auto* grid = setting.TabWidget()->widget(1)->findChild<QTableWidget*>();
    grid->setCurrentCell(1, 1);
    // Opens the cell editor, so that the picture shows a cell while it is being edited.
    grid->editItem(grid->item(1, 1));
    SaveImage(&setting, QStringLiteral("settings-editor-editing"));

    // The values are put back before the second window is built, so that it is constructed from
    // them.
    m_environment.App().config.SetHotKey(QStringLiteral("ctrl+alt+a"));
    m_environment.App().config.SetSwitchDelay(5);
    SettingsWindow defaults(m_environment.App().config, m_environment.App().store,
                            m_environment.App().speaker, m_environment.App().rollCall);
    defaults.show();
    SaveImage(&defaults, QStringLiteral("settings-general-defaults"));

    // A second environment whose store no ScopedRoster opens, which lets the editor page be
    // pictured without a roster. It is destroyed before the fixture's environment, so the nested
    // changes are undone in reverse order.
    SettingsEnvironment closed;
    SettingsWindow unavailable(closed.App().config, closed.App().store, closed.App().speaker,
                               closed.App().rollCall);
    unavailable.show();
    unavailable.TabWidget()->setCurrentIndex(1);
    SaveImage(&unavailable, QStringLiteral("settings-editor-unavailable"));
}

}  // namespace
