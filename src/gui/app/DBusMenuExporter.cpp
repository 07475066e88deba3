/*
 * Offers a QMenu over the session bus, so that a host in another process can draw it and report
 * clicks. Actions are known to the host by number, with 0 for the menu itself; IdOf hands the
 * numbers out while a layout is built, and later calls look them up. An event filter on the menu
 * and its submenus notices changes, which raise the revision and are announced with LayoutUpdated.
 * The host then has to ask for the layout again.
 */
#include "app/DBusMenuExporter.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QDBusConnection>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

DBusMenuExporter::DBusMenuExporter(QMenu* menu, const QString& objectPath, QObject* parent)
    : QObject(parent), m_menu(menu), m_path(objectPath) {
    RegisterDBusMenuTypes();
    Follow(menu);
}

DBusMenuExporter::~DBusMenuExporter() {
    // Unregisters only what this object registered: after a failed Register() the path may belong
    // to another object.
    if (m_registered)
        QDBusConnection::sessionBus().unregisterObject(m_path);
}

bool DBusMenuExporter::Register() {
    m_registered = QDBusConnection::sessionBus().registerObject(
        m_path, this,
        QDBusConnection::ExportAllProperties | QDBusConnection::ExportScriptableSlots |
            QDBusConnection::ExportScriptableSignals);
    return m_registered;
}

QString DBusMenuExporter::TextDirection() const {
    return QGuiApplication::isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr");
}

// Turns Qt's access key mark into the menu protocol's underscore and doubles real underscores so
// that they are not taken for one. "&Open" becomes "_Open", "A&&B" becomes "A&B" and "a_b" becomes
// "a__b". An "&" at the very end marks nothing and is kept.
QString DBusMenuExporter::Label(const QString& text) {
    QString label;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&' && i + 1 < text.size()) {
            // "&&" is a plain "&"; "&x" makes x the access key.
            label += text[i + 1] == u'&' ? QStringLiteral("&") : QStringLiteral("_") + text[i + 1];
            ++i;
        } else if (c == u'_') {
            label += QStringLiteral("__");
        } else {
            label += c;
        }
    }
    return label;
}

// The address alone does not identify an action, since a new one can be allocated where a deleted
// one was. A known number is therefore reused only while m_actions still leads from it to this
// same action.
int DBusMenuExporter::IdOf(QAction* action) {
    // An id whose action is gone is never given again: a host may still hold it.
    if (const auto known = m_ids.constFind(action);
        known != m_ids.cend() && m_actions.value(*known) == action)
        return *known;
    const int id = m_nextId++;
    m_ids.insert(action, id);
    m_actions.insert(id, action);
    return id;
}

QAction* DBusMenuExporter::ActionOf(int id) const {
    return m_actions.value(id);
}

QMenu* DBusMenuExporter::MenuOf(int id) const {
    if (id == 0)
        return m_menu;
    QAction* action = ActionOf(id);
    return action != nullptr ? action->menu<QMenu*>() : nullptr;
}

QVariantMap DBusMenuExporter::Properties(QAction* action, const QStringList& names) const {
    QVariantMap properties;
    if (action->isSeparator()) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        properties.insert(QStringLiteral("label"), Label(action->text()));
    }
    properties.insert(QStringLiteral("enabled"), action->isEnabled());
    properties.insert(QStringLiteral("visible"), action->isVisible());
    if (action->isCheckable()) {
        const bool radio = action->actionGroup() != nullptr && action->actionGroup()->isExclusive();
        properties.insert(QStringLiteral("toggle-type"),
                          radio ? QStringLiteral("radio") : QStringLiteral("checkmark"));
        properties.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
    }
    if (action->menu<QMenu*>() != nullptr)
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    // The full set is built first and then cut down to the requested names; an empty list of names
    // means all properties. erase() returns the next entry, so the loop must not advance a second
    // time.
    if (!names.isEmpty()) {
        for (auto it = properties.begin(); it != properties.end();)
            it = names.contains(it.key()) ? std::next(it) : properties.erase(it);
    }
    return properties;
}

// Depth counts the levels below this item: 0 gives the item alone, 1 adds its children without
// theirs. A negative depth such as -1 only moves further from 0, so the whole tree is returned.
// The root has no action, hence its fixed property.
DBusMenuLayoutItem DBusMenuExporter::Layout(int id, QMenu* menu, int depth,
                                            const QStringList& names) {
    DBusMenuLayoutItem item{id, {}, {}};
    if (id == 0)
        item.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    else
        item.properties = Properties(ActionOf(id), names);
    if (menu == nullptr || depth == 0)
        return item;
    for (QAction* action : menu->actions()) {
        // The number must be given before the recursive call, which finds the action again through
        // ActionOf.
        const int childId = IdOf(action);
        item.children << Layout(childId, action->menu<QMenu*>(), depth - 1, names);
    }
    return item;
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 DBusMenuLayoutItem& layout) {
    layout = Layout(parentId, MenuOf(parentId), recursionDepth, propertyNames);
    return m_revision;
}

QList<DBusMenuItemProperties> DBusMenuExporter::GetGroupProperties(
    const QList<int>& ids, const QStringList& propertyNames) {
    QList<DBusMenuItemProperties> found;
    for (int id : ids) {
        // Numbers that no longer lead to an action are left out of the answer, so it can be
        // shorter than the request.
        if (QAction* action = ActionOf(id))
            found << DBusMenuItemProperties{id, Properties(action, propertyNames)};
    }
    return found;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name) {
    QAction* action = ActionOf(id);
    return QDBusVariant(action != nullptr ? Properties(action, {name}).value(name) : QVariant());
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    QAction* action = ActionOf(id);
    // Other event kinds are ignored, as are clicks on an item that has gone or been disabled since
    // the host last read the layout.
    if (eventId != QStringLiteral("clicked") || action == nullptr || !action->isEnabled())
        return;
    // Later, so that a window the action opens does not hold up the host's call.
    QTimer::singleShot(0, action, &QAction::trigger);
}

// The host draws the menu itself and the QMenu never opens for it, so the signal is emitted by
// hand for slots that refresh the menu just before it shows.
bool DBusMenuExporter::AboutToShow(int id) {
    if (QMenu* menu = MenuOf(id))
        Q_EMIT menu->aboutToShow();
    // Whatever that changed is told by LayoutUpdated.
    return false;
}

// Each submenu needs its own filter, because action events go to the menu that holds the action.
void DBusMenuExporter::Follow(QMenu* menu) {
    // Installing twice would filter each event twice: the filter is put on once.
    menu->removeEventFilter(this);
    menu->installEventFilter(this);
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu<QMenu*>())
            Follow(submenu);
    }
}

bool DBusMenuExporter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ActionAdded:
            // A submenu added later is followed from here on; otherwise changes inside it would go
            // unnoticed.
            if (QMenu* submenu = static_cast<QActionEvent*>(event)->action()->menu<QMenu*>())
                Follow(submenu);
            TellLayoutChanged();
            break;
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
            TellLayoutChanged();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void DBusMenuExporter::TellLayoutChanged() {
    // Many changes at once (the class items made anew) are told once.
    if (m_changePending)
        return;
    m_changePending = true;
    // The zero timer fires once control is back in the event loop. Replacing three class items
    // causes six events but a single signal, with the revision one higher. The flag is cleared
    // before the signal, so a change made by a slot schedules another round. The 0 names the root:
    // the whole menu is to be read again.
    QTimer::singleShot(0, this, [this] {
        m_changePending = false;
        ++m_revision;
        Q_EMIT LayoutUpdated(m_revision, 0);
    });
}
