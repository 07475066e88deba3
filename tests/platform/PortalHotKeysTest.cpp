#include "platform/PortalHotKeys.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kControl = QStringLiteral("org.kestova.test.Portal");

// Runs under dbus-run-session: a private session bus of its own. Each test starts the stand-in
// portal of tests/fakes afresh.
class PortalHotKeysTest : public testing::Test {
protected:
    ~PortalHotKeysTest() override { StopPortal(); }

    void StartPortal(const QStringList& arguments) {
        StopPortal();
        m_portal.setProcessChannelMode(QProcess::ForwardedChannels);
        m_portal.start(
            QStringLiteral("/usr/bin/python3"),
            QStringList{TestPaths::Source() + QStringLiteral("/tests/fakes/fake_portal.py"),
                        QStringLiteral("serve")} +
                arguments);
        ASSERT_TRUE(m_portal.waitForStarted());
        ASSERT_TRUE(WaitUntil([] { return Bus().interface()->isServiceRegistered(kPortal); }))
            << "the stand-in portal did not come up";
    }

    void StopPortal() {
        if (m_portal.state() == QProcess::NotRunning)
            return;
        m_portal.kill();
        m_portal.waitForFinished();
        // The bus lets the name go a moment after the process has gone.
        WaitUntil([] { return !Bus().interface()->isServiceRegistered(kPortal); });
    }

    static QDBusConnection Bus() { return QDBusConnection::sessionBus(); }

    // The portal's record of the calls it received, oldest first.
    static std::vector<QJsonObject> Calls() {
        const QDBusMessage reply = Bus().call(QDBusMessage::createMethodCall(
            kPortal, kPortalPath, kControl, QStringLiteral("Calls")));
        std::vector<QJsonObject> calls;
        const QString text = reply.arguments().value(0).toString();
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
            calls.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
        return calls;
    }

    static std::vector<QJsonObject> CallsOf(const QString& method) {
        std::vector<QJsonObject> calls;
        for (const QJsonObject& call : Calls()) {
            if (call.value(QStringLiteral("call")).toString() == method)
                calls.push_back(call);
        }
        return calls;
    }

    static QStringList CallNames() {
        QStringList names;
        for (const QJsonObject& call : Calls())
            names << call.value(QStringLiteral("call")).toString();
        return names;
    }

    // The teacher presses the portal's shortcut of this id.
    static void Press(const QString& shortcutId) {
        QDBusMessage activate = QDBusMessage::createMethodCall(kPortal, kPortalPath, kControl,
                                                               QStringLiteral("Activate"));
        activate << shortcutId;
        Bus().call(activate);
    }

    // Runs the event loop until done() holds, for at most ten seconds.
    static bool WaitUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 10000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Runs the event loop for a while: time for something that must not happen to show.
    static void RunFor(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QProcess m_portal;
};

TEST_F(PortalHotKeysTest, OnlyAPortalWithGlobalShortcutsIsAvailable) {
    EXPECT_FALSE(PortalHotKeys::Available(Bus())) << "no portal on the bus";
    StartPortal({QStringLiteral("--without-shortcuts")});
    EXPECT_FALSE(PortalHotKeys::Available(Bus())) << "a portal without the interface";
    StartPortal({});
    EXPECT_TRUE(PortalHotKeys::Available(Bus()));
}

TEST_F(PortalHotKeysTest, BindsTheMissingRollCallShortcutOnceWithCtrlAltAndTheLetter) {
    const struct {
        const char* setting;
        std::vector<std::pair<int, int>> registrations;  // id, virtual-key code
        const char* trigger;
    } cases[] = {
        {"ctrl+alt+k", {{1002, 'K'}}, "CTRL+ALT+K"},
        {"ctrl+alt+5", {{1002, '5'}, {1003, 'A'}}, "CTRL+ALT+A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        StartPortal({QStringLiteral("--bound"), QStringLiteral("someone-else")});
        PortalHotKeys hotKeys(Bus());
        for (const auto& [id, key] : c.registrations)
            EXPECT_TRUE(hotKeys.Register(id, key));
        ASSERT_TRUE(WaitUntil([] { return !CallsOf(QStringLiteral("BindShortcuts")).empty(); }));
        // Its answer leads to no more calls.
        RunFor(300);

        EXPECT_EQ(CallNames(),
                  (QStringList{QStringLiteral("CreateSession"), QStringLiteral("ListShortcuts"),
                               QStringLiteral("BindShortcuts")}));
        const QJsonObject created = CallsOf(QStringLiteral("CreateSession")).front();
        const QJsonObject bind = CallsOf(QStringLiteral("BindShortcuts")).front();
        const QJsonArray expected = {QJsonArray{
            QStringLiteral("roll-call"),
            QJsonObject{{QStringLiteral("description"), QStringLiteral("Kestova 点名")},
                        {QStringLiteral("preferred_trigger"), QString::fromLatin1(c.trigger)}}}};
        EXPECT_EQ(bind.value(QStringLiteral("shortcuts")).toArray(), expected);
        // Named in the session's options too, for the portals that bind only from there.
        EXPECT_EQ(created.value(QStringLiteral("options"))
                      .toObject()
                      .value(QStringLiteral("shortcuts"))
                      .toArray(),
                  expected);
        EXPECT_TRUE(
            bind.value(QStringLiteral("session"))
                .toString()
                .endsWith(QStringLiteral("/") + created.value(QStringLiteral("options"))
                                                    .toObject()
                                                    .value(QStringLiteral("session_handle_token"))
                                                    .toString()));
    }
}

TEST_F(PortalHotKeysTest, KeepsTheShortcutThePortalHasAndStartsTheRollCallOnceWhenPressed) {
    StartPortal({QStringLiteral("--bound"), QStringLiteral("roll-call")});
    // As the program does: asked first whether the portal is there at all.
    ASSERT_TRUE(PortalHotKeys::Available(Bus()));
    PortalHotKeys hotKeys(Bus());
    std::vector<int> triggered;
    QObject::connect(&hotKeys, &GlobalHotKeys::Triggered, [&](int id) { triggered.push_back(id); });
    hotKeys.Register(1002, '5');
    hotKeys.Register(1003, 'A');
    ASSERT_TRUE(WaitUntil([] { return !CallsOf(QStringLiteral("ListShortcuts")).empty(); }));

    // The portal's signals arrive in order: the shortcut of another program first, which is
    // not ours, then ours; by then the list has been answered and acted upon.
    Press(QStringLiteral("someone-else"));
    Press(QStringLiteral("roll-call"));
    ASSERT_TRUE(WaitUntil([&] { return !triggered.empty(); }));
    RunFor(300);
    EXPECT_EQ(triggered, std::vector<int>{1002});
    EXPECT_TRUE(CallsOf(QStringLiteral("BindShortcuts")).empty());

    // Giving every id back closes the session: the desktop lets the keys go.
    hotKeys.Unregister(1002);
    EXPECT_TRUE(CallsOf(QStringLiteral("Close")).empty());
    hotKeys.Unregister(1003);
    ASSERT_TRUE(WaitUntil([] { return !CallsOf(QStringLiteral("Close")).empty(); }));
    EXPECT_EQ(CallsOf(QStringLiteral("Close")).front().value(QStringLiteral("session")),
              CallsOf(QStringLiteral("ListShortcuts")).front().value(QStringLiteral("session")));
}

TEST_F(PortalHotKeysTest, APortalThatBindsFromTheSessionIsNeverAskedToBind) {
    // Plasma 5.27: BindShortcuts would open its shortcut settings.
    StartPortal({QStringLiteral("--session-shortcuts"), QStringLiteral("--bind-nothing")});
    PortalHotKeys hotKeys(Bus());
    int failures = 0;
    std::vector<int> triggered;
    QObject::connect(&hotKeys, &GlobalHotKeys::DesktopBindFailed, [&] { ++failures; });
    QObject::connect(&hotKeys, &GlobalHotKeys::Triggered, [&](int id) { triggered.push_back(id); });
    hotKeys.Register(1002, 'K');
    ASSERT_TRUE(WaitUntil([] { return !CallsOf(QStringLiteral("ListShortcuts")).empty(); }));
    Press(QStringLiteral("roll-call"));
    ASSERT_TRUE(WaitUntil([&] { return !triggered.empty(); }));
    RunFor(300);
    EXPECT_EQ(CallNames(),
              (QStringList{QStringLiteral("CreateSession"), QStringLiteral("ListShortcuts")}));
    EXPECT_EQ(failures, 0);
}

TEST_F(PortalHotKeysTest, ABindThatBindsNothingFailsOnceAndIsNotAskedAgainWhenForbidden) {
    StartPortal({QStringLiteral("--bind-nothing")});
    {
        PortalHotKeys hotKeys(Bus());
        int failures = 0;
        QObject::connect(&hotKeys, &GlobalHotKeys::DesktopBindFailed, [&] { ++failures; });
        hotKeys.Register(1002, 'A');
        ASSERT_TRUE(WaitUntil([&] { return failures > 0; }));
        RunFor(300);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(CallsOf(QStringLiteral("BindShortcuts")).size(), 1u);
    }
    // The next start, told that this desktop binds nothing: it lists, and asks no more.
    PortalHotKeys hotKeys(Bus());
    int failures = 0;
    QObject::connect(&hotKeys, &GlobalHotKeys::DesktopBindFailed, [&] { ++failures; });
    hotKeys.AllowDesktopBind(false);
    hotKeys.Register(1002, 'A');
    ASSERT_TRUE(WaitUntil([] { return CallsOf(QStringLiteral("ListShortcuts")).size() == 2; }));
    RunFor(300);
    EXPECT_EQ(CallsOf(QStringLiteral("BindShortcuts")).size(), 1u);
    EXPECT_EQ(failures, 0);
}

TEST_F(PortalHotKeysTest, APortalWhoseBackendLacksTheInterfaceFails) {
    // Its requests fail, as when another desktop's backend answers.
    StartPortal({QStringLiteral("--without-shortcuts")});
    PortalHotKeys hotKeys(Bus());
    int failures = 0;
    QObject::connect(&hotKeys, &GlobalHotKeys::DesktopBindFailed, [&] { ++failures; });
    EXPECT_TRUE(hotKeys.Register(1002, 'A'));
    ASSERT_TRUE(WaitUntil([&] { return failures > 0; }));
    RunFor(300);
    EXPECT_EQ(failures, 1);
}

}  // namespace
