#pragma once

#include <QSystemTrayIcon>

class DBusMenuExporter;
class StatusNotifierItem;

// Tray icon 128 with its tip. Without a tray host it is silently absent; when a host appears
// later, Qt embeds the icon then.
//
// Qt chooses between its StatusNotifierItem and the XEmbed tray once for the whole process, at
// the first icon. A panel that starts after the program (autostart at login) registers its host
// with a watcher that was there before it, and an icon embedded meanwhile would stay in the
// panel's XEmbed proxy as a stand-in: a small picture, no tip lines, the panel's menu instead of
// the program's, no single-click door. So while embedded, the icon follows the watcher, and
// when a host registers it leaves the XEmbed tray for an item of its own with the same menu.
class TrayIcon : public QSystemTrayIcon {
    Q_OBJECT

public:
    // What an activation of the icon opens.
    enum class Door { None, RollCall };

    explicit TrayIcon(QObject* parent = nullptr);

    // "Kestova\r\n窗口右键设置\r\n双击点名面板", shown as three lines; on a StatusNotifierItem
    // host the last line tells of the single click that is the door there.
    static QString Tip(bool statusNotifierHost);
    // The tip with this line of the class appended ("" for the default class).
    void ShowClassLine(const QString& classLine);
    // A double click starts a roll call, a single click does nothing. Hosts speaking
    // StatusNotifierItem deliver no double click, only an activation (Trigger): there the
    // activation is the roll-call door, or the tray would have none. The right button opens no
    // door here: the menu attached to the icon opens by itself, popped up by Qt at the pointer
    // on an XEmbed tray and shown by the host from its D-Bus export on the others.
    static Door DoorFor(ActivationReason reason, bool statusNotifierHost);

    // The door of an activation on the tray host of this session.
    Door DoorFor(ActivationReason reason) const { return DoorFor(reason, m_statusNotifierHost); }
    bool OnStatusNotifierHost() const { return m_statusNotifierHost; }

    // Takes the icon off every tray, the program's own item included.
    void Remove();

private:
    void MoveToStatusNotifierItem();
    QString CurrentTip() const;
    void ShowTip();

    bool m_statusNotifierHost;
    QString m_classLine;
    DBusMenuExporter* m_menuExport = nullptr;
    StatusNotifierItem* m_item = nullptr;
};
