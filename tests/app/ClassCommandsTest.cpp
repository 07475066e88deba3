#include "support/ModalWatcher.h"
#include "support/RecordingMessageSink.h"
#include "support/TestSupport.h"

#include "app/MainWindow.h"
#include "db/ClassFolder.h"

#include <QInputDialog>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

// While a roll call's panel or board is up, no class command changes the roster it scores into:
// each is refused with a message, and the class stays open and in place.
TEST(ClassCommands, DuringARollCallNoneOfThemClosesOrReplacesTheRoster) {
    ScopedWorkDir dir;
    RecordingMessageSink messages;
    MainWindow mainWindow;
    mainWindow.OnInitDialog();
    mainWindow.FinishStartUp();
    ASSERT_FALSE(
        ClassFolder::Create(QStringLiteral("二班"), mainWindow.Config().DatabasePassword()));
    mainWindow.SwitchClass(QStringLiteral("二班"));
    ASSERT_EQ(mainWindow.CurrentClass(), QStringLiteral("二班"));
    ASSERT_TRUE(messages.Messages().empty());

    mainWindow.RollCall().SetOnScreen(true);
    // Refused before any question: a name asked for would be a command that cannot be carried out.
    bool asked = false;
    ModalWatcher nameQuestion(On<QInputDialog>([&asked](QInputDialog& question) {
        asked = true;
        question.reject();
    }));
    const std::pair<std::function<void()>, QString> commands[] = {
        {[&] { mainWindow.SwitchClass(ClassFolder::DefaultName()); }, QStringLiteral("切换班级")},
        {[&] { mainWindow.OnNewClass(); }, QStringLiteral("新建班级")},
        {[&] { mainWindow.OnRenameClass(); }, QStringLiteral("重命名班级")},
        {[&] { mainWindow.OnDeleteClass(); }, QStringLiteral("删除班级")},
    };
    for (const auto& [command, named] : commands) {
        SCOPED_TRACE(qPrintable(named));
        messages.Clear();
        command();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("正在点名，现在不能") + named))
            << qPrintable(messages.Texts()[0]);
        EXPECT_EQ(mainWindow.CurrentClass(), QStringLiteral("二班"));
        EXPECT_TRUE(mainWindow.Store().IsOpen());
        EXPECT_TRUE(ClassFolder::Exists(QStringLiteral("二班")));
    }
    EXPECT_EQ(ClassFolder::Names().size(), 2);
    EXPECT_FALSE(asked);

    mainWindow.RollCall().SetOnScreen(false);
    mainWindow.SwitchClass(ClassFolder::DefaultName());
    EXPECT_TRUE(ClassFolder::IsDefault(mainWindow.CurrentClass()));
}
