#include "platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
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
        // The object is exported before the name is claimed, so whoever finds the name also finds
        // the property behind it.
        ASSERT_TRUE(bus.registerObject(kPath, &watcher, QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(bus.registerService(kService));
        EXPECT_EQ(TrayHost::UsesStatusNotifierItem(), hostRegistered);
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
    }
    // With the watcher gone the answer is false again, so an earlier true is not kept.
    EXPECT_FALSE(TrayHost::UsesStatusNotifierItem());
}

}  // namespace

#include "TrayHostTest.moc"
