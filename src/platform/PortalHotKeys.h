#pragma once

#include "platform/GlobalHotKeys.h"

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>

class QDBusObjectPath;
class PortalShortcutsInterface;

// The hot key of a Wayland session, through the desktop portal's GlobalShortcuts interface.
// There an X11 key grab through XWayland only sees keys while a window of the program has the
// focus; the portal's shortcut works whichever window has it.
//
// The portal holds one shortcut, "roll-call", for every registered id: each of them starts a
// roll call. The desktop asks the teacher to confirm it and lets the teacher change its keys,
// so a shortcut the portal already has from an earlier run is kept as it is; only a missing
// one is bound, with Ctrl+Alt+ the registered letter as the proposed keys. The portal answers
// later, and a failure there (the teacher declined, the desktop refused) leaves the program
// without the shortcut but with its other doors, as a combination taken by another program
// does on X11; Register itself only fails for what it can tell at once.
class PortalHotKeys : public GlobalHotKeys {
    Q_OBJECT

public:
    explicit PortalHotKeys(const QDBusConnection& bus, QObject* parent = nullptr);
    ~PortalHotKeys() override;

    bool Register(int id, int virtualKey) override;
    void Unregister(int id) override;

    // Whether the bus has a desktop portal that offers global shortcuts.
    static bool Available(const QDBusConnection& bus);

private:
    using ResponseHandler = std::function<void(const QVariantMap& results)>;

    // Calls a method of the portal whose result comes as the Response of a request object; the
    // options with the request's token are added as the call's last argument.
    void Request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                 ResponseHandler onResponse);
    void OnSessionCreated(const QVariantMap& results);
    void OnListed(const QVariantMap& results);
    void OnActivated(const QDBusObjectPath& session, const QString& shortcut);
    void CloseSession();
    // "CTRL+ALT+K" for the first registered letter key; empty without one, which lets the
    // desktop propose keys of its own.
    QString PreferredTrigger() const;

    QDBusConnection m_bus;
    PortalShortcutsInterface* m_portal;
    std::map<int, int> m_keys;  // id -> virtual-key code
    QString m_session;          // object path of the open session
    bool m_sessionRequested = false;
    int m_requests = 0;
};
