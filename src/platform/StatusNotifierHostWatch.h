#pragma once

#include <QObject>

class QDBusServiceWatcher;

// Follows the session's StatusNotifierItem watcher while no host is registered with it (a panel
// that starts after the program, as at a login with autostart): HostAppeared comes once, as soon
// as the watcher says a host is registered, whether the watcher itself comes later or a host
// registers with it.
class StatusNotifierHostWatch : public QObject {
    Q_OBJECT

public:
    explicit StatusNotifierHostWatch(QObject* parent = nullptr);

Q_SIGNALS:
    void HostAppeared();

private Q_SLOTS:
    void Check();

private:
    QDBusServiceWatcher* m_owner;
    bool m_appeared = false;
};
