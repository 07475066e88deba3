#include "app/TrayIcon.h"
#include "platform/TrayHost.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

namespace {

// Stands in for the watcher a StatusNotifierItem host (Plasma, GNOME's AppIndicator extension)
// puts on the session bus.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HostRegistered)

public:
    explicit FakeWatcher(bool hostRegistered) : m_hostRegistered(hostRegistered) {}
    bool HostRegistered() const { return m_hostRegistered; }
    // A panel's host registers: the property turns and the watcher says so.
    void RegisterHost() {
        m_hostRegistered = true;
        QDBusConnection::sessionBus().send(
            QDBusMessage::createSignal(QStringLiteral("/StatusNotifierWatcher"),
                                       QStringLiteral("org.kde.StatusNotifierWatcher"),
                                       QStringLiteral("StatusNotifierHostRegistered")));
    }

private:
    bool m_hostRegistered;
};

const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");

// Runs under dbus-run-session: a private session bus of its own.
TEST(TrayHost, StatusNotifierItemOnlyWithAWatcherThatHasAHost) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "run this test under dbus-run-session";
    EXPECT_FALSE(TrayHost::UsesStatusNotifierItem());

    for (bool hostRegistered : {false, true}) {
        FakeWatcher watcher(hostRegistered);
        ASSERT_TRUE(bus.registerObject(kPath, &watcher, QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(bus.registerService(kService));
        EXPECT_EQ(TrayHost::UsesStatusNotifierItem(), hostRegistered);
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
    }
    EXPECT_FALSE(TrayHost::UsesStatusNotifierItem());
}

void RunFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The icon is made at once without a watcher, and waits while a watcher has no host: once a host
// registers, it is made then, once (Qt would otherwise choose the XEmbed tray for good).
TEST(TrayHost, IconWaitsForTheHostOfAWatcherThatHasNoneYet) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "run this test under dbus-run-session";
    QObject context;
    int created = 0;
    TrayIcon::CreateWhenHostKnown(&context, [&] { ++created; });
    EXPECT_EQ(created, 1) << "no watcher: nothing to wait for";

    FakeWatcher watcher(false);
    ASSERT_TRUE(bus.registerObject(kPath, &watcher, QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(bus.registerService(kService));
    EXPECT_TRUE(TrayHost::WatcherWaitsForHost());
    TrayIcon::CreateWhenHostKnown(&context, [&] { ++created; });
    RunFor(300);
    EXPECT_EQ(created, 1) << "made before the host registered";
    watcher.RegisterHost();
    QElapsedTimer clock;
    clock.start();
    while (created < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(created, 2) << "not made when the host registered";
    RunFor(300);
    EXPECT_EQ(created, 2);
    EXPECT_FALSE(TrayHost::WatcherWaitsForHost());
    bus.unregisterService(kService);
    bus.unregisterObject(kPath);
}

}  // namespace

#include "TrayHostTest.moc"
