/*
 * Asks the session bus anew at each call and keeps nothing, so the answer follows a panel that
 * comes or goes.
 */
#include "platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QVariant>

namespace TrayHost {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

bool WatcherRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // interface() is null without a connection, hence the order of the tests.
    return bus.isConnected() && bus.interface()->isServiceRegistered(kWatcherService);
}

bool HostRegistered() {
    QDBusInterface watcher(kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
                           kWatcherService, QDBusConnection::sessionBus());
    // A failed read gives an invalid QVariant, which counts as no host.
    return watcher.property("IsStatusNotifierHostRegistered").toBool();
}

}  // namespace

bool UsesStatusNotifierItem() {
    return WatcherRegistered() && HostRegistered();
}

}  // namespace TrayHost
