/*
 * Asks the session bus whether a StatusNotifierItem watcher is registered and has a host; without
 * a bus or a watcher the answer is false.
 */
#include "platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QVariant>

namespace TrayHost {

bool UsesStatusNotifierItem() {
    const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(watcherService))
        return false;
    QDBusInterface watcher(watcherService, QStringLiteral("/StatusNotifierWatcher"), watcherService,
                           bus);
    // A property that cannot be read comes back as an invalid QVariant, which toBool() turns into
    // false.
    return watcher.property("IsStatusNotifierHostRegistered").toBool();
}

}  // namespace TrayHost
