#include "app/TrayIcon.h"

#include "app/AppIcon.h"
#include "platform/TrayHost.h"

TrayIcon::TrayIcon(QObject* parent)
    : QSystemTrayIcon(AppIcon(), parent), m_statusNotifierHost(TrayHost::UsesStatusNotifierItem()) {
    setToolTip(Tip());
}

QString TrayIcon::Tip() {
    // Tool tips break lines at "\n"; a "\r" would show as a box.
    return tr("Kestova\r\n窗口右键设置\r\n双击点名面板").remove(QChar(u'\r'));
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
