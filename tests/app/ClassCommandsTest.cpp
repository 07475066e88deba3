#include "support/ModalWatcher.h"
#include "support/RecordingMessageSink.h"
#include "support/SqlTestSupport.h"
#include "support/TestSupport.h"

#include "app/MainWindow.h"
#include "rollcall/RollCallController.h"
#include "roster/ClassFolder.h"

#include <QInputDialog>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

const QString kOther = QStringLiteral("二班");

// The program after its start in a fresh folder, with a second class 二班 of one student.
class ClassCommandsTest : public ::testing::Test {
protected:
    ClassCommandsTest() {
        m_window.OnInitDialog();
        m_window.FinishStartUp();
        EXPECT_EQ(ClassFolder::Create(kOther, QStringLiteral("ptkz")), std::nullopt);
        EXPECT_EQ(m_window.Store().ReplaceRoster({QStringLiteral("甲")}), std::nullopt);
    }
    QStringList TodayMarks() {
        return Rows(m_window.Store().Connection(), QStringLiteral("select 今日 from _name_abc"));
    }

    ScopedWorkDir m_dir;
    RecordingMessageSink m_messages;
    MainWindow m_window;
};

TEST_F(ClassCommandsTest, TodaysMarksStayThroughASwitchAndBack) {
    ASSERT_EQ(m_window.Store().RecordGrade({1, QStringLiteral("甲")}, QStringLiteral("B")),
              std::nullopt);
    m_window.SwitchClass(kOther);
    ASSERT_EQ(m_window.CurrentClass(), kOther);
    m_window.SwitchClass(ClassFolder::DefaultName());
    ASSERT_TRUE(m_window.Store().IsOpen());
    EXPECT_EQ(TodayMarks(), QStringList{"B"});
    EXPECT_TRUE(m_messages.Messages().empty()) << qPrintable(m_messages.Texts().join(u'\n'));
}

// While a roll call's panel or board is up, no class command changes the roster it scores into:
// each is refused with a message, and the class stays open and in place.
TEST_F(ClassCommandsTest, DuringARollCallNoneOfThemClosesOrReplacesTheRoster) {
    m_window.SwitchClass(kOther);
    ASSERT_EQ(m_window.CurrentClass(), kOther);
    ASSERT_TRUE(m_messages.Messages().empty());

    m_window.RollCall().SetOnScreen(true);
    // Refused before any question: a name asked for would be a command that cannot be carried out.
    bool asked = false;
    ModalWatcher nameQuestion(On<QInputDialog>([&asked](QInputDialog& question) {
        asked = true;
        question.reject();
    }));
    m_messages.AnswerWith(0);  // 删除, were the deletion asked about
    const std::pair<std::function<void()>, QString> commands[] = {
        {[&] { m_window.SwitchClass(ClassFolder::DefaultName()); }, QStringLiteral("切换班级")},
        {[&] { m_window.OnNewClass(); }, QStringLiteral("新建班级")},
        {[&] { m_window.OnRenameClass(); }, QStringLiteral("重命名班级")},
        {[&] { m_window.OnDeleteClass(); }, QStringLiteral("删除班级")},
    };
    for (const auto& [command, named] : commands) {
        SCOPED_TRACE(qPrintable(named));
        m_messages.Clear();
        command();
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("正在点名，现在不能") + named))
            << qPrintable(m_messages.Texts()[0]);
        EXPECT_EQ(m_window.CurrentClass(), kOther);
        EXPECT_TRUE(m_window.Store().IsOpen());
        EXPECT_TRUE(ClassFolder::Exists(kOther));
    }
    EXPECT_EQ(ClassFolder::Names().size(), 2);
    EXPECT_FALSE(asked);

    m_window.RollCall().SetOnScreen(false);
    m_window.SwitchClass(ClassFolder::DefaultName());
    EXPECT_TRUE(ClassFolder::IsDefault(m_window.CurrentClass()));
}

TEST_F(ClassCommandsTest, DeletingTheCurrentClassOpensTheDefaultClassAtOnce) {
    m_window.SwitchClass(kOther);
    ASSERT_EQ(m_window.CurrentClass(), kOther);
    m_messages.AnswerWith(0);  // 删除
    m_window.OnDeleteClass();

    EXPECT_FALSE(ClassFolder::Exists(kOther));
    EXPECT_EQ(m_window.CurrentClass(), ClassFolder::DefaultName());
    ASSERT_TRUE(m_window.Store().IsOpen());
    // A score still meant for the deleted class's student finds nobody of that number and name
    // in the default class: refused as such, never as a closed store.
    const RosterStatus score = m_window.Store().RecordPoints({1, QStringLiteral("二班的学生")}, 5);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->kind, RosterErrorKind::StudentGone);
}

}  // namespace
