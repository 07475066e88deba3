/*
 * Exercises the two-step start-up of the application and what the user is told when a roster
 * cannot be opened. Start() shows the floating window, and FinishStartUp() opens or creates the
 * roster; the tests call the second step themselves instead of waiting for the event loop. A
 * recording sink collects the messages, so their number and text can be checked. Further tests
 * cover a re-entrant finishing step, the skin, and the real program run as a separate process.
 */
#include "support/RecordingMessageSink.h"
#include "support/TestSupport.h"

#include "app/AppController.h"
#include "app/FloatingWindow.h"
#include "app/KestovaApp.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

class StartUpTest : public ::testing::Test {
protected:
    // Both members outlive the controllers, which are locals of the test bodies, so the folder and
    // the sink are still there while a controller is destroyed.
    ScopedWorkDir m_dir;
    RecordingMessageSink m_messages;
};

}  // namespace

TEST_F(StartUpTest, FirstStartWritesTheConfigurationAndCreatesTheRoster) {
    AppController controller;
    controller.Start();
    // The floating window first; the roster right after (the event loop runs this part).
    EXPECT_TRUE(controller.Floater()->isVisible());
    EXPECT_FALSE(controller.StartUpFinished());
    // The roster file is the mark of the second step: Start() alone must not create it.
    EXPECT_FALSE(QFileInfo::exists(m_dir.FilePath(QStringLiteral("student.mdb"))));
    controller.FinishStartUp();
    EXPECT_TRUE(controller.StartUpFinished());
    EXPECT_TRUE(QFileInfo::exists(m_dir.FilePath(QStringLiteral("Config.ini"))));
    EXPECT_TRUE(QFileInfo::exists(m_dir.FilePath(QStringLiteral("student.mdb"))));
    EXPECT_EQ(controller.Config().Current().hotKey, QStringLiteral("ctrl+alt+a"));
    EXPECT_TRUE(controller.Store().IsOpen());
    EXPECT_TRUE(m_messages.Messages().empty());
    // Nothing but the floating window is on screen.
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_TRUE(!window->isVisible() || window == controller.Floater())
            << qPrintable(window->metaObject()->className());
}

TEST_F(StartUpTest, UnusableRosterIsReportedOnceAndKeptAsItWas) {
    const QString roster = m_dir.FilePath(QStringLiteral("student.mdb"));
    const QString garbage = QStringLiteral("this is not a roster database, but it is precious");
    WriteTextFile(roster, garbage);
    AppController controller;
    controller.Start();
    controller.FinishStartUp();

    EXPECT_FALSE(controller.Store().IsOpen());
    // An ASSERT, since the next line indexes the first message.
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("student.mdb")));
    EXPECT_EQ(ReadTextFile(roster), garbage);

    // The commands that need the roster then explain instead of failing.
    const std::pair<std::function<void()>, QString> commands[] = {
        {[&] { controller.RollCall().Start(); }, QStringLiteral("不能点名")},
        {[&] { controller.ShowTotalRanking(); }, QStringLiteral("不能查看排名")},
        {[&] { controller.ShowTodayRanking(); }, QStringLiteral("不能查看排名")},
    };
    for (const auto& [command, explained] : commands) {
        SCOPED_TRACE(qPrintable(explained));
        // Cleared per command, so a count of one means that this command explained itself exactly
        // once.
        m_messages.Clear();
        command();
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_TRUE(m_messages.Texts()[0].contains(explained)) << qPrintable(m_messages.Texts()[0]);
    }
    EXPECT_FALSE(controller.RollCall().IsOnScreen());
}

// Class=二班 in Config.ini selects classes/二班.mdb. Two messages are expected, one from the start-up
// and one from the ranking command, and neither may blame the default student.mdb.
TEST_F(StartUpTest, AnUnusableClassIsNamedByItsOwnFile) {
    QDir(m_dir.Path()).mkdir(QStringLiteral("classes"));
    WriteTextFile(m_dir.FilePath(QStringLiteral("classes/二班.mdb")), QStringLiteral("no roster"));
    WriteTextFile(m_dir.FilePath(QStringLiteral("Config.ini")),
                  QStringLiteral("[Kestova]\r\nhot_key=ctrl+alt+a\r\nClass=二班\r\n"));
    AppController controller;
    controller.Start();
    controller.FinishStartUp();
    ASSERT_FALSE(controller.Store().IsOpen());
    controller.ShowTotalRanking();

    ASSERT_EQ(m_messages.Messages().size(), 2u);
    for (const RecordingMessageSink::Message& message : m_messages.Messages()) {
        EXPECT_TRUE(message.text.contains(QStringLiteral("二班.mdb"))) << qPrintable(message.text);
        EXPECT_FALSE(message.text.contains(QStringLiteral("student.mdb")));
    }
    EXPECT_EQ(m_messages.Messages()[0].caption, ErrorCaption());
    EXPECT_FALSE(m_messages.Messages()[0].details.isEmpty());
}

TEST_F(StartUpTest, WrongPasswordIsReportedAndTheFileIsKept) {
    {
        // Creates a valid roster; the block destroys this controller before the file's bytes are
        // read for comparison.
        AppController first;
        first.Start();
        first.FinishStartUp();
        ASSERT_TRUE(first.Store().IsOpen());
    }
    const QString roster = m_dir.FilePath(QStringLiteral("student.mdb"));
    QFile file(roster);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Set only after the roster was created, so the second start tries to open it with a password
    // it was not made with.
    ScopedEnv password("KESTOVA_DB_PASSWORD", QByteArray("not-the-password"));
    AppController second;
    second.Start();
    second.FinishStartUp();
    EXPECT_FALSE(second.Store().IsOpen());
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].icon, MessageIcon::Error);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A failed open must leave the bytes alone, since the roster is still good under its own
    // password.
    EXPECT_EQ(file.readAll(), before);
}

// A message box runs an event loop of its own, in which the first paint or the start-up's
// fallback timer calls the finishing step again: this sink does what they do, inside the first
// message.
class ReenteringMessageSink : public RecordingMessageSink {
public:
    // Called at most once, inside the first message shown after it is set.
    std::function<void()> reenter;
    size_t seenAfterReentry = 0;

    void Show(const QString& caption, const QString& text, MessageIcon icon,
              const QString& details) override {
        // Recorded first, so the count taken below includes the message being shown.
        RecordingMessageSink::Show(caption, text, icon, details);
        if (!reenter)
            return;
        // Emptied before the call: if the nested step showed a message, Show() would otherwise
        // call it again without end.
        std::exchange(reenter, nullptr)();
        seenAfterReentry = Messages().size();
    }
};

TEST(StartUpReentry, AMessageDuringTheStartUpDoesNotRunItAgainNorTheWaitingCommands) {
    ScopedWorkDir dir;
    WriteTextFile(dir.FilePath(QStringLiteral("Config.ini")),
                  QStringLiteral("[Kestova]\r\nhot_key=ctrl+alt+a\r\nClass=gone\r\n"));
    ReenteringMessageSink messages;
    AppController controller;
    controller.Start();
    // Waits for the roster; on the empty roster it asks whether to import.
    controller.StartRollCall();
    // Set after the roll call is requested, so that the nested finishing step arrives while that
    // command is still waiting.
    messages.reenter = [&controller] { controller.FinishStartUp(); };
    controller.FinishStartUp();

    // Told once that the class is gone; the roll call asked only after the start-up's end.
    EXPECT_EQ(messages.seenAfterReentry, 1u);
    const QStringList texts = messages.Texts();
    ASSERT_EQ(texts.size(), 2) << qPrintable(texts.join(QLatin1Char('|')));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("gone")));
    EXPECT_FALSE(texts[1].contains(QStringLiteral("gone")));
    EXPECT_TRUE(controller.StartUpFinished());
    // A missing class does not leave the program without a roster: the store is open at the end.
    EXPECT_TRUE(controller.Store().IsOpen());
}

TEST(Skin, BuiltInSkinAppliesAndAMissingOneChangesNothing) {
    // The application object is shared by the tests, so its style sheet is put back at the end.
    const QString previous = qApp->styleSheet();
    RecordingMessageSink messages;
    EXPECT_FALSE(KestovaApp::ApplySkin(*qApp, QStringLiteral("./res/NoSuchSkin.qss")));
    EXPECT_EQ(qApp->styleSheet(), previous);
    EXPECT_TRUE(KestovaApp::ApplySkin(*qApp, KestovaApp::kSkinFile));
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("QDialog")));
    EXPECT_TRUE(messages.Messages().empty());
    qApp->setStyleSheet(previous);
}

TEST(Program, KeepsRunningAfterStartUp) {
    ScopedWorkDir dir;
    QProcess program;
    program.setWorkingDirectory(dir.Path());
    program.setProgram(TestPaths::Program());
    // Starts from the inherited environment and changes one variable; the offscreen platform lets
    // the program run without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    // The roster appears only once the second step has run, so its file shows that the start-up
    // got that far.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(dir.FilePath(QStringLiteral("student.mdb"))); }, 20000));
    // Still running a while later, with nothing to quit on.
    EXPECT_FALSE(program.waitForFinished(1500));
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(ReadTextFile(dir.FilePath(QStringLiteral("Config.ini")))
                    .startsWith(QStringLiteral("[Kestova]\r\nopen_start=0\r\n")));
    program.terminate();
    // The program has to end on the request itself, within ten seconds.
    EXPECT_TRUE(program.waitForFinished(10000));
}
