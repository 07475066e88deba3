/*
 * Keeps one tray icon usable on two kinds of tray. The constructor asks TrayHost which kind the
 * session has and, if it is not a StatusNotifierItem host, watches for one;
 * MoveToStatusNotifierItem then swaps the embedded icon for an exported item. m_statusNotifierHost
 * records the present kind and decides both the tip's last line and, through DoorFor, which click
 * opens a roll call.
 */
#include "app/TrayIcon.h"

#include "app/AppIcon.h"
#include "app/DBusMenuExporter.h"
#include "app/UserMessage.h"
#include "platform/StatusNotifierHostWatch.h"
#include "platform/StatusNotifierItem.h"
#include "platform/TrayHost.h"

#include <QMenu>

#include <cstdio>
#include <utility>

namespace {

const QString kMenuPath = QStringLiteral("/MenuBar");

}  // namespace

TrayIcon::TrayIcon(QObject* parent)
    : QSystemTrayIcon(AppIcon(), parent), m_statusNotifierHost(TrayHost::UsesStatusNotifierItem()) {
    ShowTip();
    if (!m_statusNotifierHost) {
        auto* watch = new StatusNotifierHostWatch(this);
        connect(watch, &StatusNotifierHostWatch::HostAppeared, this,
                &TrayIcon::MoveToStatusNotifierItem);
    }
}

void TrayIcon::MoveToStatusNotifierItem() {
    // hide() at the end of a successful move makes isVisible() false, so a further HostAppeared
    // stops here and exports nothing twice. After a failed move the icon is still visible, and the
    // next host is tried again.
    if (!isVisible() || contextMenu() == nullptr)
        return;
    m_menuExport = new DBusMenuExporter(contextMenu(), kMenuPath, this);
    m_item = new StatusNotifierItem(QStringLiteral("kestova"), AppTitle(),
                                    QDBusObjectPath(kMenuPath), this);
    QString error;
    if (!m_menuExport->Register())
        error = QStringLiteral("cannot export the menu at ") + kMenuPath;
    else if (!m_item->Register())
        error = m_item->ErrorText();
    if (!error.isEmpty()) {
        // The embedded icon stays: a double click still opens the door there.
        std::fprintf(stderr, "kestova: the tray's StatusNotifierItem cannot be exported: %s\n",
                     qPrintable(error));
        delete std::exchange(m_item, nullptr);
        delete std::exchange(m_menuExport, nullptr);
        return;
    }
    // The flag is set before ShowTip so that the tip speaks of a single click, and the embedded
    // icon is hidden only once the item is connected.
    m_statusNotifierHost = true;
    m_item->SetIcon(icon());
    ShowTip();
    connect(m_item, &StatusNotifierItem::Activated, this, [this] { Q_EMIT activated(Trigger); });
    connect(m_item, &StatusNotifierItem::ContextMenuRequested, this,
            [this](const QPoint& at) { contextMenu()->popup(at); });
    hide();
}

void TrayIcon::Remove() {
    hide();
    delete std::exchange(m_item, nullptr);
    delete std::exchange(m_menuExport, nullptr);
}

QString TrayIcon::Tip(bool statusNotifierHost) {
    // Tool tips break lines at "\n"; a "\r" would show as a box.
    const QString tip = statusNotifierHost ? tr("Kestova\r\n窗口右键设置\r\n单击点名面板")
                                           : tr("Kestova\r\n窗口右键设置\r\n双击点名面板");
    return QString(tip).remove(QChar(u'\r'));
}

QString TrayIcon::CurrentTip() const {
    // m_classLine is appended with no separator, so the caller's text must bring its own line
    // break, a bare "\n", as only Tip strips "\r".
    return Tip(m_statusNotifierHost) + m_classLine;
}

void TrayIcon::ShowTip() {
    const QString tip = CurrentTip();
    setToolTip(tip);
    if (m_item != nullptr)
        m_item->SetToolTip(tip);
}

void TrayIcon::ShowClassLine(const QString& classLine) {
    m_classLine = classLine;
    ShowTip();
}

TrayIcon::Door TrayIcon::DoorFor(ActivationReason reason, bool statusNotifierHost) {
    switch (reason) {
        case DoubleClick:
            return Door::RollCall;
        case Trigger:
            return statusNotifierHost ? Door::RollCall : Door::None;
        default:
            return Door::None;
    }
}
