/*
 * A change of owner of the watcher's bus name and the watcher's StatusNotifierHostRegistered
 * signal both lead to Check, which asks TrayHost afresh and lets HostAppeared out at most once.
 */
#include "platform/StatusNotifierHostWatch.h"

#include "platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

}  // namespace

StatusNotifierHostWatch::StatusNotifierHostWatch(QObject* parent)
    : QObject(parent),
      m_owner(new QDBusServiceWatcher(kWatcher, QDBusConnection::sessionBus(),
                                      QDBusServiceWatcher::WatchForOwnerChange, this)) {
    connect(m_owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &StatusNotifierHostWatch::Check);
    QDBusConnection::sessionBus().connect(kWatcher, QStringLiteral("/StatusNotifierWatcher"),
                                          kWatcher, QStringLiteral("StatusNotifierHostRegistered"),
                                          this, SLOT(Check()));
}

void StatusNotifierHostWatch::Check() {
    // The owner also changes when the watcher goes away, so the event alone proves nothing:
    // TrayHost's answer decides.
    if (m_appeared || !TrayHost::UsesStatusNotifierItem())
        return;
    m_appeared = true;
    Q_EMIT HostAppeared();
}
