/*
 * Exports a tray item on the session bus and makes it known to the watcher. Register puts the
 * object at its path, takes the bus name and then sends that name to the watcher. From there the
 * host reads the properties and calls the slots, and Activate and ContextMenu pass its clicks on
 * as Qt signals. SetIcon and SetToolTip replace what is stored and announce it, so that the host
 * knows to read the property again.
 */
#include "platform/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");

// Hosts pick the size nearest their panel's.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128};

}  // namespace

StatusNotifierItem::StatusNotifierItem(const QString& id, const QString& title,
                                       const QDBusObjectPath& menu, QObject* parent)
    : QObject(parent), m_id(id), m_title(title), m_menu(menu) {
    RegisterStatusNotifierTypes();
    // The protocol's name for an item: one per process and item.
    static int count = 0;
    // The count is raised before it is used: the first item of process 1234 is
    // org.kde.StatusNotifierItem-1234-1, the next ends in -2.
    m_service = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(++count);
}

StatusNotifierItem::~StatusNotifierItem() {
    // m_watcher is set only after both the object and the name are held, so null means there is
    // nothing to give back.
    if (m_watcher == nullptr)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kItemPath);
    bus.unregisterService(m_service);
}

void StatusNotifierItem::SetIcon(const QIcon& icon) {
    m_pixmaps.clear();
    QList<QSize> sizes;
    for (int size : kIconSizes) {
        // A picture is never made larger than it is: that size comes once.
        const QImage image = icon.pixmap(size, size).toImage();
        // With a single 32-pixel picture and a device pixel ratio of 1, the sizes 48, 64 and 128
        // all come back as 32 by 32 and are skipped. An empty icon gives null images and leaves
        // the list empty.
        if (image.isNull() || sizes.contains(image.size()))
            continue;
        sizes << image.size();
        m_pixmaps << StatusNotifierPixmap::FromImage(image);
    }
    Q_EMIT NewIcon();
}

void StatusNotifierItem::SetToolTip(const QString& tip) {
    m_tip = tip;
    Q_EMIT NewToolTip();
}

StatusNotifierToolTip StatusNotifierItem::ToolTip() const {
    return {QString(), {}, m_tip, QString()};
}

bool StatusNotifierItem::Register() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_error = bus.lastError().message();
        return false;
    }
    if (!bus.registerObject(kItemPath, this,
                            QDBusConnection::ExportAllProperties |
                                QDBusConnection::ExportScriptableSlots |
                                QDBusConnection::ExportScriptableSignals)) {
        m_error = QStringLiteral("cannot export %1: %2").arg(kItemPath, bus.lastError().message());
        return false;
    }
    // The name is taken after the object is exported, so whoever sees the name appear finds the
    // item already there.
    if (!bus.registerService(m_service)) {
        m_error = QStringLiteral("cannot own %1: %2").arg(m_service, bus.lastError().message());
        // The destructor does nothing while m_watcher is null, so the export is undone here.
        bus.unregisterObject(kItemPath);
        return false;
    }
    // A watcher started anew (a panel restarted) knows no items: each registers again.
    m_watcher =
        new QDBusServiceWatcher(kWatcher, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this,
            &StatusNotifierItem::RegisterWithWatcher);
    RegisterWithWatcher();
    return true;
}

void StatusNotifierItem::RegisterWithWatcher() {
    // Not waited for: a watcher that is slow to answer must not hold up the program.
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    // With no reply looked at, an absent watcher is no failure: Register still returns true, and
    // serviceRegistered brings the call again once a watcher appears.
    call << m_service;
    QDBusConnection::sessionBus().send(call);
}

void StatusNotifierItem::Activate(int x, int y) {
    Q_EMIT Activated(QPoint(x, y));
}

void StatusNotifierItem::ContextMenu(int x, int y) {
    Q_EMIT ContextMenuRequested(QPoint(x, y));
}

void StatusNotifierItem::SecondaryActivate(int, int) {}

void StatusNotifierItem::Scroll(int, const QString&) {}
