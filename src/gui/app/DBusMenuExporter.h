#pragma once

#include "platform/DBusMenuTypes.h"

#include <QDBusVariant>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAction;
class QMenu;

// Puts a QMenu on the session bus as com.canonical.dbusmenu, for a StatusNotifierItem host that
// draws the menu itself: every item with its label, greyed state, check mark or radio dot, and
// its submenus. A click in the host triggers the action; a change of the menu's items is told
// to the host, which then reads the layout again.
class DBusMenuExporter : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

public:
    DBusMenuExporter(QMenu* menu, const QString& objectPath, QObject* parent = nullptr);
    ~DBusMenuExporter() override;

    // Exports the menu at its object path; false when the bus refuses it.
    bool Register();

    uint Version() const { return 3; }
    QString TextDirection() const;
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

    // A menu text as the protocol writes it: "_" before the access key instead of "&".
    static QString Label(const QString& text);

public Q_SLOTS:
    Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout);
    Q_SCRIPTABLE QList<DBusMenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                                  const QStringList& propertyNames);
    Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString& name);
    Q_SCRIPTABLE void Event(int id, const QString& eventId, const QDBusVariant& data,
                            uint timestamp);
    Q_SCRIPTABLE bool AboutToShow(int id);

Q_SIGNALS:
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int IdOf(QAction* action);
    QAction* ActionOf(int id) const;
    // The menu whose items are the children of id: the exported menu for 0, else a submenu.
    QMenu* MenuOf(int id) const;
    DBusMenuLayoutItem Layout(int id, QMenu* menu, int depth, const QStringList& names);
    QVariantMap Properties(QAction* action, const QStringList& names) const;
    // Watches menu and its submenus for changes of their items.
    void Follow(QMenu* menu);
    void TellLayoutChanged();

    QPointer<QMenu> m_menu;
    QString m_path;
    bool m_registered = false;
    uint m_revision = 1;
    bool m_changePending = false;
    int m_nextId = 1;
    QHash<QAction*, int> m_ids;
    QHash<int, QPointer<QAction>> m_actions;
};
