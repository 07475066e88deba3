/*
 * Checks where the tray icon lives: embedded, or as a StatusNotifierItem on the session bus. The
 * first test plays the watcher inside this process and asks TrayHost for its verdict. The last one
 * starts a Python host as a separate process, waits for the icon to move over, then reads and
 * clicks the item through further short runs of the same script. Since this process answers those
 * runs, every wait has to keep the event loop turning. The two tests in between need no bus and
 * pin down the pixel bytes and the menu label syntax.
 */
#include "app/DBusMenuExporter.h"
#include "app/TrayIcon.h"
#include "platform/StatusNotifierTypes.h"
#include "platform/TrayHost.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>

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
    // The baseline holds only on a private bus; a desktop's own watcher could already make this
    // true.
    EXPECT_FALSE(TrayHost::UsesStatusNotifierItem());

    // With false the watcher owns its name but reports no host, which must count the same as no
    // watcher at all.
    for (bool hostRegistered : {false, true}) {
        FakeWatcher watcher(hostRegistered);
        // The object goes up before the name, so whoever sees the name appear can already read the
        // property.
        ASSERT_TRUE(bus.registerObject(kPath, &watcher, QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(bus.registerService(kService));
        EXPECT_EQ(TrayHost::UsesStatusNotifierItem(), hostRegistered);
        // Both are withdrawn before the watcher leaves scope. registerObject refuses an occupied
        // path, so the second pass needs it free.
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
    }
    // The last pass answered true, so a false here shows that the verdict follows the bus and is
    // not remembered.
    EXPECT_FALSE(TrayHost::UsesStatusNotifierItem());
}

// Returns false on timeout and leaves the failing to the caller. The condition runs once per round
// and once more after the limit, so it must be cheap and free of side effects.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The stand-in host of tests/fakes, which reads and clicks the item as a panel does. The event
// loop keeps running meanwhile: the host's calls are answered by this process.
QString Host(const QStringList& arguments) {
    QProcess host;
    // Only stderr is passed through; stdout is kept apart because it carries the reply.
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral("/usr/bin/python3"),
               QStringList{TestPaths::Source() + QStringLiteral("/tests/fakes/fake_tray_host.py")} +
                   arguments);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
    // failure the caller still gets whatever was printed so far.
    EXPECT_TRUE(WaitUntil([&] { return host.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(host.exitCode(), 0) << arguments.join(u' ').toStdString();
    return QString::fromUtf8(host.readAllStandardOutput());
}

// Counts the menu's LayoutUpdated signals as a host hears them.
class LayoutListener : public QObject {
    Q_OBJECT

public:
    int updates = 0;

public Q_SLOTS:
    // The parameters go unused, but Qt matches them against the signal's D-Bus signature, so they
    // must stay uint and int.
    void Updated(uint, int) { ++updates; }
};

// Opaque red 0xFFFF0000 must come out as ff ff 00 00; copied raw from little-endian memory it
// would be 00 00 ff ff. The second pixel is half transparent yet keeps its blue at ff, so colours
// are not premultiplied by alpha.
TEST(TrayHost, PixmapsAreArgbInNetworkByteOrder) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFFFF0000);
    image.setPixel(1, 0, 0x800000FF);
    const StatusNotifierPixmap pixmap = StatusNotifierPixmap::FromImage(image);
    EXPECT_EQ(pixmap.width, 2);
    EXPECT_EQ(pixmap.height, 1);
    EXPECT_EQ(pixmap.pixels.toHex(), QByteArray("ffff0000800000ff"));
}

// Qt marks the access key with & and writes a literal one as &&; the exported label marks it with
// _ and doubles a literal one. So "A && B_c" becomes "A & B__c", and text with neither passes
// unchanged.
TEST(TrayHost, MenuLabelsKeepTheirAccessKeysAndUnderscores) {
    EXPECT_EQ(DBusMenuExporter::Label(QStringLiteral("&Open")), QStringLiteral("_Open"));
    EXPECT_EQ(DBusMenuExporter::Label(QStringLiteral("A && B_c")), QStringLiteral("A & B__c"));
    EXPECT_EQ(DBusMenuExporter::Label(QStringLiteral("今日缺席…")), QStringLiteral("今日缺席…"));
}

// An icon embedded while no host was there (a panel that starts after the program) moves to an
// item of its own once a host registers: the item of this process, with the icon's menu (its
// submenu, greyed items and radio dots), clicks on the menu trigger the actions and a click on
// the item is the icon's Trigger, the single-click door the tip then names.
TEST(TrayHost, EmbeddedIconMovesToItsOwnItemWhenAHostAppears) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "run this test under dbus-run-session";
    QMenu menu;
    int settings = 0;
    QObject::connect(menu.addAction(QStringLiteral("设置")), &QAction::triggered,
                     [&] { ++settings; });
    QMenu* classes = menu.addMenu(QStringLiteral("班级"));
    // The group is exclusive by default, which is why its items are reported as radio and why
    // checking one clears the other.
    auto* group = new QActionGroup(classes);
    QAction* first = classes->addAction(QStringLiteral("一班"));
    QAction* second = classes->addAction(QStringLiteral("二班"));
    for (QAction* item : {first, second}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    first->setChecked(true);
    classes->addSeparator();
    classes->addAction(QStringLiteral("重命名班级…"))->setEnabled(false);

    TrayIcon tray;
    // The menu is declared before the tray and so outlives it.
    tray.setContextMenu(&menu);
    tray.show();
    // Everything below tests the move, so it must start from the embedded state.
    ASSERT_FALSE(tray.OnStatusNotifierHost());
    EXPECT_TRUE(tray.toolTip().contains(QStringLiteral("双击")));

    // Declared before the process: if an ASSERT returns early, the host is killed before its
    // folder is deleted.
    QTemporaryDir folder;
    const QString items = folder.filePath(QStringLiteral("items"));
    QProcess watcher;
    watcher.setProcessChannelMode(QProcess::ForwardedChannels);
    watcher.start(QStringLiteral("/usr/bin/python3"),
                  {TestPaths::Source() + QStringLiteral("/tests/fakes/fake_tray_host.py"),
                   QStringLiteral("serve"), items});
    // Reads the file afresh on each call and gives an empty string until it exists and has
    // content, so it can be polled.
    const auto registered = [&] {
        QFile file(items);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed()
                                              : QString();
    };
    ASSERT_TRUE(WaitUntil([&] { return !registered().isEmpty(); }))
        << "no item registered with the host";
    // The first part is the bus name that owns the item; both parts are handed back to each host
    // command.
    const QStringList item = registered().split(u' ');
    ASSERT_EQ(item.size(), 2);
    EXPECT_EQ(bus.interface()->servicePid(item[0]).value(), QCoreApplication::applicationPid());
    EXPECT_TRUE(tray.OnStatusNotifierHost());
    EXPECT_FALSE(tray.isVisible()) << "still embedded";
    EXPECT_EQ(tray.DoorFor(QSystemTrayIcon::Trigger), TrayIcon::Door::RollCall);
    EXPECT_EQ(Host({QStringLiteral("tooltip"), item[0], item[1]}).toStdString(),
              "Kestova\n窗口右键设置\n单击点名面板\n\n");
    const QStringList icon = Host({QStringLiteral("icon"), item[0], item[1]}).split(u'\n');
    EXPECT_EQ(icon[0].toStdString(), "16x16 22x22 24x24 32x32 48x48 64x64");
    EXPECT_TRUE(icon[1].startsWith(QStringLiteral("#FF"))) << "the middle of the picture is opaque";

    EXPECT_EQ(Host({QStringLiteral("menu"), item[0], item[1]}).toStdString(),
              "设置\n班级\n班级/一班\n班级/二班\n(disabled) 班级/重命名班级…\n");
    EXPECT_EQ(Host({QStringLiteral("toggles"), item[0], item[1]}).toStdString(),
              "班级/一班 radio 1\n班级/二班 radio 0\n");

    // Connected before the first click, so that no signal is missed.
    LayoutListener listener;
    ASSERT_TRUE(bus.connect(item[0], QStringLiteral("/MenuBar"),
                            QStringLiteral("com.canonical.dbusmenu"),
                            QStringLiteral("LayoutUpdated"), &listener, SLOT(Updated(uint, int))));
    // The host process may exit before its click has been handled here, hence the wait on the
    // result.
    Host({QStringLiteral("click"), item[0], item[1], QStringLiteral("设置")});
    EXPECT_TRUE(WaitUntil([&] { return settings == 1; })) << "the click triggered nothing";
    Host({QStringLiteral("click"), item[0], item[1], QStringLiteral("二班")});
    EXPECT_TRUE(WaitUntil([&] { return second->isChecked(); }));
    EXPECT_TRUE(WaitUntil([&] { return listener.updates > 0; })) << "no LayoutUpdated";
    EXPECT_EQ(Host({QStringLiteral("toggles"), item[0], item[1]}).toStdString(),
              "班级/一班 radio 0\n班级/二班 radio 1\n");
    // Added after the export, so the host must see the live menu and not a copy taken at
    // registration.
    classes->addAction(QStringLiteral("三班"));
    EXPECT_TRUE(
        Host({QStringLiteral("menu"), item[0], item[1]}).contains(QStringLiteral("班级/三班")));

    QSignalSpy activated(&tray, &QSystemTrayIcon::activated);
    Host({QStringLiteral("activate"), item[0], item[1]});
    // ASSERT, because first() on an empty spy is invalid.
    ASSERT_TRUE(WaitUntil([&] { return !activated.isEmpty(); })) << "Activate was not the Trigger";
    EXPECT_EQ(activated.first().value(0).value<QSystemTrayIcon::ActivationReason>(),
              QSystemTrayIcon::Trigger);

    // Removal must also give the item's bus name back.
    tray.Remove();
    EXPECT_TRUE(WaitUntil([&] { return !bus.interface()->isServiceRegistered(item[0]); }));
    watcher.kill();
    watcher.waitForFinished();
}

}  // namespace

#include "TrayHostTest.moc"
