#include "support/ModalWatcher.h"
#include "support/RecordingMessageSink.h"
#include "support/SqlTestSupport.h"
#include "support/TestSupport.h"

#include "app/AppController.h"
#include "app/ClassNameDialog.h"
#include "rollcall/RollCallController.h"
#include "roster/ClassFolder.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kOther = QStringLiteral("二班");

// The program after its start in a fresh folder, with a second class 二班 of one student.
class ClassCommandsTest : public ::testing::Test {
protected:
    ClassCommandsTest() {
        m_controller.Start();
        m_controller.FinishStartUp();
        EXPECT_EQ(ClassFolder::Create(kOther, QStringLiteral("ptkz")), std::nullopt);
        EXPECT_EQ(m_controller.Store().ReplaceRoster({QStringLiteral("甲")}), std::nullopt);
    }
    // The start's own messages (the hot key on this display) may come while a dialog runs.
    void ExpectNoBoxAboutClasses() {
        for (const QString& text : m_messages.Texts())
            EXPECT_FALSE(text.contains(QStringLiteral("班级"))) << qPrintable(text);
    }
    QStringList TodayMarks() {
        return Rows(m_controller.Store().Connection(),
                    QStringLiteral("select 今日 from _name_abc"));
    }

    ScopedWorkDir m_dir;
    RecordingMessageSink m_messages;
    AppController m_controller;
};

TEST_F(ClassCommandsTest, TodaysMarksStayThroughASwitchAndBack) {
    ASSERT_EQ(m_controller.Store().RecordGrade({1, QStringLiteral("甲")}, QStringLiteral("B")),
              std::nullopt);
    m_controller.SwitchClass(kOther);
    ASSERT_EQ(m_controller.Classes().Current(), kOther);
    m_controller.SwitchClass(ClassFolder::DefaultName());
    ASSERT_TRUE(m_controller.Store().IsOpen());
    EXPECT_EQ(TodayMarks(), QStringList{"B"});
    EXPECT_TRUE(m_messages.Messages().empty()) << qPrintable(m_messages.Texts().join(u'\n'));
}

// While a roll call's panel or board is up, no class command changes the roster it scores into:
// each is refused with a message, and the class stays open and in place.
TEST_F(ClassCommandsTest, DuringARollCallNoneOfThemClosesOrReplacesTheRoster) {
    m_controller.SwitchClass(kOther);
    ASSERT_EQ(m_controller.Classes().Current(), kOther);
    ASSERT_TRUE(m_messages.Messages().empty());

    m_controller.RollCall().SetOnScreen(true);
    // Refused before any question: a name asked for would be a command that cannot be carried out.
    bool asked = false;
    ModalWatcher nameQuestion(On<ClassNameDialog>([&asked](ClassNameDialog& question) {
        asked = true;
        question.reject();
    }));
    m_messages.AnswerWith(0);  // 删除, were the deletion asked about
    const std::pair<std::function<void()>, QString> commands[] = {
        {[&] { m_controller.SwitchClass(ClassFolder::DefaultName()); }, QStringLiteral("切换班级")},
        {[&] { m_controller.Classes().CreateClass(); }, QStringLiteral("新建班级")},
        {[&] { m_controller.Classes().RenameCurrent(); }, QStringLiteral("重命名班级")},
        {[&] { m_controller.Classes().DeleteCurrent(); }, QStringLiteral("删除班级")},
    };
    for (const auto& [command, named] : commands) {
        SCOPED_TRACE(qPrintable(named));
        m_messages.Clear();
        command();
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("正在点名，现在不能") + named))
            << qPrintable(m_messages.Texts()[0]);
        EXPECT_EQ(m_controller.Classes().Current(), kOther);
        EXPECT_TRUE(m_controller.Store().IsOpen());
        EXPECT_TRUE(ClassFolder::Exists(kOther));
    }
    EXPECT_EQ(ClassFolder::Names().size(), 2);
    EXPECT_FALSE(asked);

    m_controller.RollCall().SetOnScreen(false);
    m_controller.SwitchClass(ClassFolder::DefaultName());
    EXPECT_TRUE(ClassFolder::IsDefault(m_controller.Classes().Current()));
}

// Types each name into the class name dialog and presses 确定; the reasons it showed.
std::vector<QString> TryNames(ClassNameDialog& dialog, const QStringList& names,
                              const std::function<void(int)>& before = {}) {
    std::vector<QString> reasons;
    for (int i = 0; i < names.size(); ++i) {
        if (before)
            before(i);
        dialog.findChild<QLineEdit*>()->setText(names[i]);
        dialog.accept();
        reasons.push_back(dialog.Refusal());
        EXPECT_EQ(dialog.isVisible(), !reasons.back().isEmpty()) << qPrintable(names[i]);
        EXPECT_EQ(dialog.Name(), names[i]) << "what was typed stays";
    }
    return reasons;
}

// A name the folder cannot take, or a good one while a roll call has begun meanwhile, keeps the
// dialog open with the reason in it; the good name then makes the class and opens it, with no
// message box at all.
TEST_F(ClassCommandsTest, ANewClassNameIsCheckedInItsDialog) {
    const QString third = QStringLiteral("三班");
    std::vector<QString> reasons;
    ModalWatcher watcher(On<ClassNameDialog>([&](ClassNameDialog& dialog) {
        reasons = TryNames(dialog, {QStringLiteral("a/b"), kOther, third, third},
                           [&](int i) { m_controller.RollCall().SetOnScreen(i == 2); });
        if (dialog.isVisible())
            dialog.reject();
    }));
    m_controller.Classes().CreateClass();
    ASSERT_TRUE(watcher.Done());
    ASSERT_EQ(reasons.size(), 4u);
    EXPECT_TRUE(reasons[0].contains(QStringLiteral("不能含有"))) << qPrintable(reasons[0]);
    EXPECT_EQ(reasons[1], QStringLiteral("班级“二班”已经有了。"));
    EXPECT_TRUE(reasons[2].contains(QStringLiteral("正在点名，现在不能新建班级")))
        << qPrintable(reasons[2]);
    EXPECT_EQ(reasons[3], QString());
    EXPECT_EQ(m_controller.Classes().Current(), third);
    EXPECT_EQ(ClassFolder::Names().size(), 3);
    ExpectNoBoxAboutClasses();
}

// Renaming to a class that exists is found only once the roster is closed for the rename: the
// class is open again, under its name, and the dialog still offers the name to correct.
TEST_F(ClassCommandsTest, ARenameKeepsATakenNameInItsDialog) {
    const QString third = QStringLiteral("三班");
    ASSERT_EQ(ClassFolder::Create(third, QStringLiteral("ptkz")), std::nullopt);
    m_controller.SwitchClass(kOther);
    ASSERT_EQ(m_controller.Classes().Current(), kOther);
    std::vector<QString> reasons;
    bool openAfterRefusal = false;
    ModalWatcher watcher(On<ClassNameDialog>([&](ClassNameDialog& dialog) {
        reasons = TryNames(dialog, {third, QStringLiteral("四班")}, [&](int i) {
            if (i == 1)
                openAfterRefusal =
                    m_controller.Store().IsOpen() && m_controller.Classes().Current() == kOther;
        });
        if (dialog.isVisible())
            dialog.reject();
    }));
    m_controller.Classes().RenameCurrent();
    ASSERT_TRUE(watcher.Done());
    EXPECT_EQ(reasons, (std::vector<QString>{QStringLiteral("班级“三班”已经有了。"), QString()}));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(m_controller.Classes().Current(), QStringLiteral("四班"));
    EXPECT_TRUE(m_controller.Store().IsOpen());
    EXPECT_FALSE(ClassFolder::Exists(kOther));
    ExpectNoBoxAboutClasses();
}

TEST_F(ClassCommandsTest, DeletingTheCurrentClassOpensTheDefaultClassAtOnce) {
    m_controller.SwitchClass(kOther);
    ASSERT_EQ(m_controller.Classes().Current(), kOther);
    m_messages.AnswerWith(0);  // 删除
    m_controller.Classes().DeleteCurrent();

    EXPECT_FALSE(ClassFolder::Exists(kOther));
    EXPECT_EQ(m_controller.Classes().Current(), ClassFolder::DefaultName());
    ASSERT_TRUE(m_controller.Store().IsOpen());
    // A score still meant for the deleted class's student finds nobody of that number and name
    // in the default class: refused as such, never as a closed store.
    const RosterStatus score =
        m_controller.Store().RecordPoints({1, QStringLiteral("二班的学生")}, 5);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->kind, RosterErrorKind::StudentGone);
}

}  // namespace
