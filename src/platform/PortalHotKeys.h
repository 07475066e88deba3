#pragma once

#include "platform/GlobalHotKeys.h"

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>

class QDBusArgument;
class QDBusObjectPath;
class PortalShortcutsInterface;

// One shortcut as the portal lists and binds them: its id and its properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(PortalShortcut)
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

// The hot key of a Wayland session, through the desktop portal's GlobalShortcuts interface.
// There an X11 key grab through XWayland only sees keys while a window of the program has the
// focus; the portal's shortcut works whichever window has it.
//
// The portal holds one shortcut, "roll-call", for every registered id: each of them starts a
// roll call. It is named, with Ctrl+Alt+ the registered letter as the proposed keys, both when
// the session is created (where Plasma 5.27 takes it) and, when the session then lists no such
// shortcut, through BindShortcuts (where later portals take it, asking the teacher). The desktop
// lets the teacher change its keys, so a shortcut the portal already has is kept as it is. A
// bind that answers without the shortcut is a failure, DesktopBindFailed, as is any request the
// portal refuses or does not carry out. The portal answers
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
    void AllowDesktopBind(bool allow) override;

    // Whether the bus has a desktop portal that offers global shortcuts.
    static bool Available(const QDBusConnection& bus);

private:
    using ResponseHandler = std::function<void(const QVariantMap& results)>;

    // Calls a method of the portal whose result comes as the Response of a request object; the
    // options with the request's token are added as the call's last argument.
    void Request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                 ResponseHandler onResponse);
    void CreateSession();
    QList<PortalShortcut> WantedShortcuts() const;
    void OnSessionCreated(const QVariantMap& results);
    // Whether a portal answer's shortcuts hold the roll call's.
    static bool HoldsRollCall(const QVariantMap& results);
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
    bool m_bindAllowed = true;
};
