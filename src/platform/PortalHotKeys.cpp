#include "platform/PortalHotKeys.h"

#include <QDBusAbstractInterface>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QMetaObject>
#include <QtDebug>

#include <algorithm>

namespace {

// Request and session tokens name objects under the caller's bus name, which every hot-key
// object of the process shares: they are numbered across the process, so that a second object
// never asks for a path the portal still holds for the first.
QString NextToken() {
    static int issued = 0;
    return QStringLiteral("kestova%1").arg(++issued);
}

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kShortcutId = QStringLiteral("roll-call");
// The portal is started on demand; its first answer may take a moment, but a session without
// one must not hold up the program's start for long.
constexpr int kProbeTimeoutMs = 5000;

// Portals give object paths as strings or as object paths.
QString PathOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// A request object of the portal: its Response carries the result of the call that made it.
class PortalRequestInterface : public QDBusAbstractInterface {
    Q_OBJECT

public:
    PortalRequestInterface(const QString& path, const QDBusConnection& bus, QObject* parent)
        : QDBusAbstractInterface(kService, path, "org.freedesktop.portal.Request", bus, parent) {}

Q_SIGNALS:
    void Response(uint response, const QVariantMap& results);
};

class PortalShortcutsInterface : public QDBusAbstractInterface {
    Q_OBJECT

public:
    PortalShortcutsInterface(const QDBusConnection& bus, QObject* parent)
        : QDBusAbstractInterface(kService, kPath, kInterface.toLatin1().constData(), bus, parent) {}

Q_SIGNALS:
    void Activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                   const QVariantMap& options);
};

PortalHotKeys::PortalHotKeys(const QDBusConnection& bus, QObject* parent)
    : GlobalHotKeys(parent), m_bus(bus), m_portal(new PortalShortcutsInterface(bus, this)) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // QtDBus finds the types of a relayed signal's parameters by their names, and Qt 6.4 does
    // not register the object path's name by itself: without this, Activated is never relayed.
    qRegisterMetaType<QDBusObjectPath>();
    connect(m_portal, &PortalShortcutsInterface::Activated, this,
            [this](const QDBusObjectPath& session, const QString& shortcut) {
                OnActivated(session, shortcut);
            });
}

PortalHotKeys::~PortalHotKeys() {
    CloseSession();
}

bool PortalHotKeys::Available(const QDBusConnection& bus) {
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, kProbeTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt() >= 1;
}

bool PortalHotKeys::Register(int id, int virtualKey) {
    m_keys[id] = virtualKey;
    if (m_sessionRequested)
        return true;
    m_sessionRequested = true;
    // The ids of one setting are registered one after the other: the session, which names the
    // shortcut with its keys, is asked for once they all are.
    QMetaObject::invokeMethod(this, &PortalHotKeys::CreateSession, Qt::QueuedConnection);
    return true;
}

void PortalHotKeys::AllowDesktopBind(bool allow) {
    m_bindAllowed = allow;
}

void PortalHotKeys::CreateSession() {
    if (!m_sessionRequested || m_keys.empty())
        return;
    // Newer portals take the shortcuts from BindShortcuts; Plasma 5.27's registers them only
    // from this option, and answers BindShortcuts by opening its shortcut settings instead.
    Request(QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"), NextToken()},
             {QStringLiteral("shortcuts"), QVariant::fromValue(WantedShortcuts())}},
            [this](const QVariantMap& results) { OnSessionCreated(results); });
}

QList<PortalShortcut> PortalHotKeys::WantedShortcuts() const {
    QVariantMap properties = {{QStringLiteral("description"), tr("Kestova 点名")}};
    const QString trigger = PreferredTrigger();
    if (!trigger.isEmpty())
        properties.insert(QStringLiteral("preferred_trigger"), trigger);
    return {{kShortcutId, properties}};
}

void PortalHotKeys::Unregister(int id) {
    if (m_keys.erase(id) == 0 || !m_keys.empty())
        return;
    CloseSession();
    m_sessionRequested = false;
}

void PortalHotKeys::Request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                            ResponseHandler onResponse) {
    // The request's object path is known before the call: the caller's unique name without
    // its colon, dots made underscores, and the token. Listening there before calling means
    // that even an immediate Response is not missed.
    const QString token = NextToken();
    const QString sender = m_bus.baseService().mid(1).replace(u'.', u'_');
    auto* request = new PortalRequestInterface(
        QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token), m_bus, this);
    connect(request, &PortalRequestInterface::Response, this,
            [this, request, method, onResponse = std::move(onResponse)](
                uint response, const QVariantMap& results) {
                request->deleteLater();
                // 1: the teacher declined in the desktop's dialog; 2: the desktop refused.
                if (response == 0) {
                    onResponse(results);
                    return;
                }
                qWarning("The desktop portal did not carry out %s (response %u).",
                         qPrintable(method), response);
                Q_EMIT DesktopBindFailed();
            });

    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    auto* call = new QDBusPendingCallWatcher(m_portal->asyncCallWithArgumentList(method, arguments),
                                             request);
    connect(call, &QDBusPendingCallWatcher::finished, request, [this, request, method, call] {
        call->deleteLater();
        if (!call->isError())
            return;
        // A portal that offers the interface but whose backend lacks it (another desktop's
        // portal backend chosen) ends here.
        qWarning("The desktop portal refused %s: %s", qPrintable(method),
                 qPrintable(call->error().message()));
        request->deleteLater();
        Q_EMIT DesktopBindFailed();
    });
}

void PortalHotKeys::OnSessionCreated(const QVariantMap& results) {
    m_session = PathOf(results.value(QStringLiteral("session_handle")));
    // Every id was given back while the portal was still creating the session.
    if (!m_sessionRequested) {
        CloseSession();
        return;
    }
    Request(QStringLiteral("ListShortcuts"), {QVariant::fromValue(QDBusObjectPath(m_session))}, {},
            [this](const QVariantMap& results) { OnListed(results); });
}

void PortalHotKeys::OnListed(const QVariantMap& results) {
    if (HoldsRollCall(results))
        return;
    // Asking again at every start would open the desktop's settings at every start.
    if (!m_bindAllowed)
        return;
    // The portal's dialog has no window of the program to stand on.
    const QString parentWindow;
    Request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)),
             QVariant::fromValue(WantedShortcuts()), parentWindow},
            {}, [this](const QVariantMap& bound) {
                if (!HoldsRollCall(bound))
                    Q_EMIT DesktopBindFailed();
            });
}

bool PortalHotKeys::HoldsRollCall(const QVariantMap& results) {
    const auto shortcuts =
        qdbus_cast<QList<PortalShortcut>>(results.value(QStringLiteral("shortcuts")));
    return std::any_of(shortcuts.begin(), shortcuts.end(),
                       [](const PortalShortcut& shortcut) { return shortcut.id == kShortcutId; });
}

void PortalHotKeys::OnActivated(const QDBusObjectPath& session, const QString& shortcut) {
    if (session.path() != m_session || shortcut != kShortcutId || m_keys.empty())
        return;
    // Every id starts the same roll call: one signal, for the first of them. Handlers open
    // modal windows, so it leaves from the event loop rather than from the bus's dispatch.
    const int id = m_keys.begin()->first;
    QMetaObject::invokeMethod(
        this, [this, id] { Q_EMIT Triggered(id); }, Qt::QueuedConnection);
}

void PortalHotKeys::CloseSession() {
    if (m_session.isEmpty())
        return;
    m_bus.asyncCall(QDBusMessage::createMethodCall(kService, m_session,
                                                   QStringLiteral("org.freedesktop.portal.Session"),
                                                   QStringLiteral("Close")));
    m_session.clear();
}

QString PortalHotKeys::PreferredTrigger() const {
    for (const auto& [id, key] : m_keys) {
        if (key >= 'A' && key <= 'Z')
            return QStringLiteral("CTRL+ALT+") + QChar(char16_t(key));
    }
    return {};
}

#include "PortalHotKeys.moc"
