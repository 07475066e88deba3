#include "app/TrayIcon.h"

#include "app/AppIcon.h"
#include "platform/StatusNotifierHostWatch.h"
#include "platform/TrayHost.h"

#include <QTimer>

#include <memory>

TrayIcon::TrayIcon(QObject* parent)
    : QSystemTrayIcon(AppIcon(), parent), m_statusNotifierHost(TrayHost::UsesStatusNotifierItem()) {
    setToolTip(CurrentTip());
}

void TrayIcon::CreateWhenHostKnown(QObject* context, std::function<void()> create) {
    if (!TrayHost::WatcherWaitsForHost()) {
        create();
        return;
    }
    auto* watch = new StatusNotifierHostWatch(context);
    // Whichever comes first creates the icon; the other finds nothing left to do.
    auto once = std::make_shared<std::function<void()>>(std::move(create));
    const auto createOnce = [watch, once] {
        watch->deleteLater();
        if (*once)
            std::exchange(*once, nullptr)();
    };
    connect(watch, &StatusNotifierHostWatch::HostAppeared, context, createOnce);
    QTimer::singleShot(kHostWaitMs, watch, createOnce);
}

QString TrayIcon::Tip(bool statusNotifierHost) {
    // Tool tips break lines at "\n"; a "\r" would show as a box.
    const QString tip = statusNotifierHost ? tr("Kestova\r\n窗口右键设置\r\n单击点名面板")
                                           : tr("Kestova\r\n窗口右键设置\r\n双击点名面板");
    return QString(tip).remove(QChar(u'\r'));
}

QString TrayIcon::CurrentTip() const {
    return Tip(m_statusNotifierHost) + m_classLine;
}

void TrayIcon::ShowClassLine(const QString& classLine) {
    m_classLine = classLine;
    setToolTip(CurrentTip());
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
