/*
 * Drives an AppController through the ways a teacher reaches it: hot keys, floating window, tray
 * icon and context menu. Fakes stand in for the hot keys and the speech engine, and a recording
 * sink collects the messages, so that a test can count what each action told the user. Much of the
 * start-up and all of the closing depend on the event loop, so tests either pump events, call
 * FinishStartUp, or run a real loop with timers queued beforehand. A roll call without an open
 * roster ends in one message, which serves as the visible sign that a door worked.
 */
#include "platform/FakeHotKeys.h"
#include "support/FakeNameSpeaker.h"
#include "support/ModalWatcher.h"
#include "support/RecordingMessageSink.h"
#include "support/TestSupport.h"

#include "app/AppController.h"
#include "app/ContextMenu.h"
#include "app/FloatingWindow.h"
#include "app/TrayIcon.h"
#include "platform/HotKeyMapping.h"
#include "settings/SettingsWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The controller takes ownership of both fakes, and the fixture keeps plain pointers to them.
// Those pointers are good only while the controller made in the constructor lives; a test that
// replaces it must keep its own references.
class AppControllerDoors : public testing::Test {
protected:
    AppControllerDoors() {
        auto hotKeys = std::make_unique<FakeHotKeys>();
        m_hotKeys = hotKeys.get();
        auto speaker = std::make_unique<FakeNameSpeaker>();
        m_speaker = speaker.get();
        m_controller = std::make_unique<AppController>(std::move(hotKeys), std::move(speaker));
    }

    static void ProcessEvents() {
        // Several rounds, so that work queued while one round is handled gets its turn in a later
        // one.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Declared before the controller, so it is destroyed after it and can still take messages
    // while the controller closes.
    RecordingMessageSink m_messages;
    FakeHotKeys* m_hotKeys;
    FakeNameSpeaker* m_speaker;
    std::unique_ptr<AppController> m_controller;
};

// A letter takes id 1002 alone, in either case: "a" and "A" both give 0x41. A digit takes 1002 for
// itself (0x35 for 5) and adds 1003 for the letter A.
TEST_F(AppControllerDoors, HotKeysFollowTheSetting) {
    const struct {
        const char* setting;
        std::map<int, int> registered;
    } cases[] = {
        {"ctrl+alt+a", {{1002, 0x41}}},
        {"ctrl+alt+A", {{1002, 0x41}}},
        {"ctrl+alt+5", {{1002, 0x35}, {1003, 0x41}}},
    };
    for (const auto& c : cases) {
        // Both ids are given back first, so that each case is judged by what its own setting
        // registers.
        m_hotKeys->Unregister(1002);
        m_hotKeys->Unregister(1003);
        m_controller->Config().SetHotKey(QString::fromLatin1(c.setting));
        m_controller->RegisterHotKeys();
        EXPECT_EQ(m_hotKeys->Registered(), c.registered) << c.setting;
    }
}

TEST_F(AppControllerDoors, RegisteredHotKeysStartARollCallOthersDoNot) {
    // With the roster unavailable a roll call says so, which makes it visible here.
    m_controller->Config().SetHotKey(QStringLiteral("ctrl+alt+5"));
    // The digit setting is used because it fills both ids, 1002 and 1003.
    m_controller->RegisterHotKeys();
    for (int id : {1002, 1003}) {
        m_messages.Clear();
        m_hotKeys->Press(id);
        EXPECT_EQ(m_messages.Messages().size(), 1u) << id;
    }
    m_messages.Clear();
    // An id the controller does not register: it must be ignored without a message.
    m_controller->StartRollCallForHotKey(1004);
    EXPECT_TRUE(m_messages.Messages().empty());
    // A roll call on screen turns the hot key away.
    m_controller->RollCall().SetOnScreen(true);
    m_hotKeys->Press(1002);
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(AppControllerDoors, StartUpOpensEveryDoorAndTellsOnceAboutAHotKeyHeldElsewhere) {
    ScopedWorkDir dir;
    // Must come before Start, which registers the hot keys; the setting in a fresh folder asks for
    // the letter A.
    m_hotKeys->HoldElsewhere(HotKeyMapping::kVirtualKeyA);
    m_controller->Start();
    // Not during the start-up itself.
    EXPECT_TRUE(m_messages.Messages().empty());
    ASSERT_NE(m_controller->Floater(), nullptr);
    EXPECT_TRUE(m_controller->Floater()->isVisible());
    ASSERT_NE(m_controller->Tray(), nullptr);

    // The message is held back until the event loop runs, and the second pumping below shows that
    // it does not come again.
    ProcessEvents();
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("全局热键不能使用")));
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("held by another program")));
    ProcessEvents();
    EXPECT_EQ(m_messages.Messages().size(), 1u);
}

TEST_F(AppControllerDoors, DoorsUsedWhileTheRosterOpensWaitForItAndAreToldAsBefore) {
    ScopedWorkDir dir;
    // Start finds a roster file it cannot open, so that the opening ends in a message of its own.
    WriteTextFile(dir.FilePath(QStringLiteral("student.mdb")),
                  QStringLiteral("not a roster database"));
    m_controller->Start();
    ASSERT_FALSE(m_controller->StartUpFinished());
    // Three different doors, used between Start and the roster's opening. Each has to be
    // remembered, not dropped and not answered yet.
    m_hotKeys->Press(1002);
    m_controller->HandleTrayActivation(QSystemTrayIcon::DoubleClick);
    m_controller->Menu()->Item(ContextMenu::kExportExcel)->trigger();
    EXPECT_TRUE(m_messages.Messages().empty()) << "nothing is told before the roster is tried";

    ProcessEvents();
    ASSERT_TRUE(m_controller->StartUpFinished());
    const QStringList texts = m_messages.Texts();
    // One message from the roster, then one for each waiting door in the order they were used: hot
    // key, tray, export.
    ASSERT_EQ(texts.size(), 4) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("student.mdb"))) << "the roster's own message";
    EXPECT_TRUE(texts[1].contains(QStringLiteral("不能点名")));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("不能点名")));
    EXPECT_TRUE(texts[3].contains(QStringLiteral("不能导出成绩")));
}

TEST_F(AppControllerDoors, TheSpeechEngineStartsAfterTheRosterAndOnlyForNamesReadAloud) {
    for (const bool speak : {false, true}) {
        SCOPED_TRACE(speak);
        ScopedWorkDir dir;
        WriteTextFile(
            dir.FilePath(QStringLiteral("Config.ini")),
            QStringLiteral("[Kestova]\r\nhot_key=ctrl+alt+a\r\nSpeak=%1\r\n").arg(speak ? 1 : 0));
        // The fixture's controller goes before its replacement is made, and m_hotKeys and
        // m_speaker point at nothing from here on. Config.ini is already written, so the new
        // controller starts with this pass's Speak value.
        m_controller.reset();
        auto speaker = std::make_unique<FakeNameSpeaker>();
        // Moving the unique_ptr below hands over ownership but leaves the object where it is, so
        // the reference holds until the controller goes.
        const FakeNameSpeaker& started = *speaker;
        m_controller =
            std::make_unique<AppController>(std::make_unique<FakeHotKeys>(), std::move(speaker));
        m_controller->Start();
        EXPECT_EQ(started.Prepared(), 0) << "nothing before the window is drawn";
        // Does the rest of the start-up at once, without waiting for the event loop.
        m_controller->FinishStartUp();
        EXPECT_EQ(started.Prepared(), speak ? 1 : 0);
        m_controller.reset();  // the roster closes before its folder goes
    }
}

TEST_F(AppControllerDoors, ARollCallOnAnEmptyRosterCanOpenTheSettingsAtTheImportPage) {
    ScopedWorkDir dir;
    m_controller->Start();
    m_controller->FinishStartUp();
    ASSERT_TRUE(m_controller->Store().IsOpen());
    m_messages.AnswerWith(0);  // 导入班级名单…
    QString shownTab;
    // Set up before the roll call, because the settings window runs a modal loop. The watcher
    // notes the tab shown and rejects the window, which lets that loop end.
    ModalWatcher settings(On<SettingsWindow>([&](SettingsWindow& window) {
        shownTab = window.TabWidget()->tabText(window.TabWidget()->currentIndex());
        window.reject();
    }));
    m_controller->StartRollCall();
    EXPECT_TRUE(QTest::qWaitFor([&] { return settings.Done(); }, 10000));
    EXPECT_EQ(shownTab, QStringLiteral("导入名单"));
    // Going to the settings must not leave the roll call marked as on screen, or later hot keys
    // would be turned away.
    EXPECT_FALSE(m_controller->RollCall().IsOnScreen());
}

// The commands are there and enabled from construction; Start has not been called.
TEST_F(AppControllerDoors, MenuHasEveryCommand) {
    ContextMenu* menu = m_controller->Menu();
    for (auto command : {ContextMenu::kSetting, ContextMenu::kAbsentToday,
                         ContextMenu::kTotalRanking, ContextMenu::kTodayRanking,
                         ContextMenu::kExportExcel, ContextMenu::kHistory, ContextMenu::kStats,
                         ContextMenu::kUndoScore, ContextMenu::kAbout, ContextMenu::kCloseApp})
        EXPECT_TRUE(menu->Item(command)->isEnabled()) << command;
}

TEST_F(AppControllerDoors, FloatingWindowAndTrayOpenTheSameMenuAndStartRollCalls) {
    m_controller->ShowTrayIcon();
    m_controller->ShowFloatingWindow();
    FloatingWindow* floating = m_controller->Floater();

    Q_EMIT floating->MenuRequested(QPoint(100, 120));
    EXPECT_TRUE(m_controller->Menu()->isVisible());
    // Hidden again, so that the visibility check at the end speaks only of the tray's activation.
    m_controller->Menu()->hide();

    Q_EMIT floating->RollCallRequested();
    ProcessEvents();
    EXPECT_EQ(m_messages.Messages().size(), 1u);

    // A single click on the tray does nothing, so the count stays at 1; the double click takes it
    // to 2.
    m_controller->HandleTrayActivation(QSystemTrayIcon::Trigger);
    EXPECT_EQ(m_messages.Messages().size(), 1u);
    m_controller->HandleTrayActivation(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(m_messages.Messages().size(), 2u);
    // The tray's menu is the same one, attached to the icon; Qt or the tray host opens it, so
    // the right button's activation must not open it a second time.
    EXPECT_EQ(m_controller->Tray()->contextMenu(), m_controller->Menu());
    m_controller->HandleTrayActivation(QSystemTrayIcon::Context);
    EXPECT_FALSE(m_controller->Menu()->isVisible());
    EXPECT_EQ(m_messages.Messages().size(), 2u);
}

// Closing releases the process's shared roster for good, so these come last.
TEST_F(AppControllerDoors, CloseEndsEveryLoopWithCodeZeroAndGivesBackTheDoors) {
    m_controller->Config().SetHotKey(QStringLiteral("ctrl+alt+5"));
    m_controller->RegisterHotKeys();
    m_controller->ShowTrayIcon();
    ASSERT_EQ(m_hotKeys->Registered().size(), 2u);

    // Chosen from a window that runs a modal loop of its own, as from the settings window.
    QDialog inner;
    bool innerReturned = false;
    // Two steps: the first timer fires in the program's loop and queues the second before entering
    // the dialog's loop, so the close command runs with both loops on the stack. Both have to end
    // for exec to return.
    QTimer::singleShot(0, &inner, [&] {
        QTimer::singleShot(0, m_controller.get(),
                           [&] { m_controller->Menu()->Item(ContextMenu::kCloseApp)->trigger(); });
        inner.exec();
        innerReturned = true;
    });
    const int code = QCoreApplication::exec();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(innerReturned);
    EXPECT_TRUE(m_hotKeys->Registered().empty());
    EXPECT_FALSE(m_controller->Tray()->isVisible());
    EXPECT_FALSE(m_controller->Store().IsOpen());
    // The exit queued for a loop yet to begin is not for the next test's loop.
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
}

TEST_F(AppControllerDoors, CloseBeforeTheProgramLoopBeganEndsThatLoopAtOnce) {
    // As when the teacher closes while a start-up message is up: no loop is running yet.
    m_controller->Quit();
    // If the early Quit were lost, the loop would run for ever; after 10 seconds this ends it with
    // code 1 and the test fails instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

}  // namespace

TEST_F(AppControllerDoors, DoorsStayLiveWhileAWindowIsOpenAndASecondCommandRaisesIt) {
    ScopedWorkDir dir;
    m_controller->ShowFloatingWindow();
    FloatingWindow* floating = m_controller->Floater();
    int rollCalls = 0;
    QObject::connect(floating, &FloatingWindow::RollCallRequested, [&] { ++rollCalls; });
    // Stays at -1 if the queued lambda never ran, which tells that apart from a run that found no
    // window.
    int settingsWindows = -1;
    bool menuLive = false;
    // Queued before OpenSettings, whose modal loop then runs it.
    QTimer::singleShot(0, m_controller.get(), [&] {
        // Inside the settings window's own loop: the input goes through the window system,
        // which drops it for a window that a modal one blocks.
        QWindow* window = floating->windowHandle();
        const QPoint middle(32, 32);
        QTest::mousePress(window, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(window, Qt::LeftButton, {}, middle);
        QTest::mouseDClick(window, Qt::LeftButton, {}, middle);
        menuLive = m_controller->Menu()->Item(ContextMenu::kSetting)->isEnabled();
        m_controller->OpenSettings();  // a second command while the first window is open
        settingsWindows = 0;
        QDialog* open = nullptr;
        // A second window would show up here as a count of 2. Rejecting the open one ends its
        // loop, so that the outer OpenSettings returns.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->inherits("SettingsWindow")) {
                ++settingsWindows;
                open = qobject_cast<QDialog*>(widget);
            }
        }
        if (open)
            open->reject();
    });
    m_controller->OpenSettings();
    EXPECT_GE(rollCalls, 1) << "the floating window answers while the settings are open";
    EXPECT_TRUE(menuLive);
    EXPECT_EQ(settingsWindows, 1) << "the second command raised the open window";
}
