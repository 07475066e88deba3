#pragma once

#include <QSystemTrayIcon>

// Tray icon 128 with its tip. Without a tray host it is silently absent; when a host appears
// later (a session that starts the program before its panel), Qt embeds the icon then.
class TrayIcon : public QSystemTrayIcon {
    Q_OBJECT

public:
    // What an activation of the icon opens.
    enum class Door { None, RollCall };

    explicit TrayIcon(QObject* parent = nullptr);

    // "Kestova\r\n窗口右键设置\r\n双击点名面板", shown as three lines.
    static QString Tip();

    // A double click starts a roll call, a single click does nothing. Hosts speaking
    // StatusNotifierItem deliver no double click, only an activation (Trigger): there the
    // activation is the roll-call door, or the tray would have none. The right button opens no
    // door here: the menu attached to the icon opens by itself, popped up by Qt at the pointer
    // on an XEmbed tray and shown by the host from its D-Bus export on the others.
    static Door DoorFor(ActivationReason reason, bool statusNotifierHost);

    // The door of an activation on the tray host of this session.
    Door DoorFor(ActivationReason reason) const { return DoorFor(reason, m_statusNotifierHost); }

private:
    bool m_statusNotifierHost;
};
