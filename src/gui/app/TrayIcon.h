#pragma once

#include <QSystemTrayIcon>

#include <functional>

// Tray icon 128 with its tip. Without a tray host it is silently absent; when a host appears
// later (a session that starts the program before its panel), Qt embeds the icon then.
class TrayIcon : public QSystemTrayIcon {
    Q_OBJECT

public:
    // What an activation of the icon opens.
    enum class Door { None, RollCall };

    explicit TrayIcon(QObject* parent = nullptr);

    // Runs create (which makes the icon) now, or, while the session's StatusNotifierItem watcher
    // has no host yet, once a host registers there or after kHostWaitMs. Qt chooses between its
    // StatusNotifierItem and the XEmbed tray once for the whole process, at the first icon, and
    // keeps that choice: made before a panel that is still starting has registered its host,
    // the icon would stay in the panel's XEmbed proxy as a stand-in, without the tip's lines,
    // the panel's own menu or the single-click door.
    static void CreateWhenHostKnown(QObject* context, std::function<void()> create);
    static constexpr int kHostWaitMs = 15000;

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

private:
    QString CurrentTip() const;

    bool m_statusNotifierHost;
    QString m_classLine;
};
