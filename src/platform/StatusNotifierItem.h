#pragma once

#include "platform/StatusNotifierTypes.h"

#include <QDBusObjectPath>
#include <QIcon>
#include <QObject>
#include <QPoint>

class QDBusServiceWatcher;

// The program's own item for a StatusNotifierItem host (org.kde.StatusNotifierItem), put on the
// session bus under a name of this process and registered with the session's watcher, again
// whenever the watcher is started anew. The host draws its picture and tip, shows the menu
// exported at Menu and reports clicks through the signals below.
class StatusNotifierItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ NoName)
    Q_PROPERTY(QString IconName READ NoName)
    Q_PROPERTY(QList<StatusNotifierPixmap> IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ NoName)
    Q_PROPERTY(QList<StatusNotifierPixmap> OverlayIconPixmap READ NoPixmap)
    Q_PROPERTY(QString AttentionIconName READ NoName)
    Q_PROPERTY(QList<StatusNotifierPixmap> AttentionIconPixmap READ NoPixmap)
    Q_PROPERTY(QString AttentionMovieName READ NoName)
    Q_PROPERTY(StatusNotifierToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)

public:
    // id names the program to the host; menu is the object path of its com.canonical.dbusmenu
    // export on the session bus.
    StatusNotifierItem(const QString& id, const QString& title, const QDBusObjectPath& menu,
                       QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    void SetIcon(const QIcon& icon);
    // The whole tip goes into the tip's title, line breaks and all: some hosts (UKUI's panel)
    // show only the title.
    void SetToolTip(const QString& tip);

    // Exports the item and registers it with the watcher; false (with ErrorText) when the bus
    // refuses the name or the object.
    bool Register();
    QString ErrorText() const { return m_error; }
    // The bus name the item is exported under.
    QString ServiceName() const { return m_service; }

    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return m_id; }
    QString Title() const { return m_title; }
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    QString NoName() const { return {}; }
    QList<StatusNotifierPixmap> IconPixmap() const { return m_pixmaps; }
    QList<StatusNotifierPixmap> NoPixmap() const { return {}; }
    StatusNotifierToolTip ToolTip() const;
    bool ItemIsMenu() const { return false; }
    QDBusObjectPath Menu() const { return m_menu; }

public Q_SLOTS:
    // A primary click: the host asks the program to do what its item is for.
    Q_SCRIPTABLE void Activate(int x, int y);
    // Only hosts that show no exported menu ask for it this way.
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    // The middle button and the wheel open no door, as on the program's other trays; they are
    // answered so that a host calling them gets no error.
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewToolTip();
    Q_SCRIPTABLE void NewStatus(const QString& status);

    void Activated(const QPoint& at);
    void ContextMenuRequested(const QPoint& at);

private:
    void RegisterWithWatcher();

    QString m_id;
    QString m_title;
    QDBusObjectPath m_menu;
    QString m_service;
    QList<StatusNotifierPixmap> m_pixmaps;
    QString m_tip;
    QString m_error;
    QDBusServiceWatcher* m_watcher = nullptr;
};
