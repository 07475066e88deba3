#include "support/RecordingMessageSink.h"
#include "support/SqlTestSupport.h"
#include "support/TestSupport.h"

#include "app/MainWindow.h"
#include "rollcall/RollCallController.h"
#include "roster/ClassFolder.h"

#include <gtest/gtest.h>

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

TEST_F(ClassCommandsTest, DeletingTheCurrentClassDuringARollCallLeavesNoClosedStore) {
    m_window.SwitchClass(kOther);
    ASSERT_EQ(m_window.CurrentClass(), kOther);
    m_window.RollCall().SetOnScreen(true);
    m_messages.AnswerWith(0);  // 删除
    m_window.OnDeleteClass();
    m_window.RollCall().SetOnScreen(false);

    EXPECT_FALSE(ClassFolder::Exists(kOther));
    EXPECT_EQ(m_window.CurrentClass(), ClassFolder::DefaultName());
    ASSERT_TRUE(m_window.Store().IsOpen());
    // The board's score for the deleted class's student finds nobody of that number and name in
    // the default class: refused as such, never as a closed store.
    const RosterStatus score = m_window.Store().RecordPoints({1, QStringLiteral("二班的学生")}, 5);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->kind, RosterErrorKind::StudentGone);
}

}  // namespace
