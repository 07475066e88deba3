/*
 * Builds the menu once from a set of handlers and afterwards changes it in place. Items get their
 * enabled state from whether a handler exists, and the commands outside the class submenu also
 * carry a number by which they can be found. ShowClasses remakes the class items when the list of
 * names differs, and on each call sets the check mark and the state of rename and delete.
 */
#include "app/ContextMenu.h"

#include "app/RosterMessages.h"
#include "roster/ClassFolder.h"

#include <QAction>
#include <QActionGroup>

#include <utility>

namespace {

// The number goes into the action's data, where Item() looks for it. The menu is the connection's
// context, so the handler is not called after the menu is gone.
QAction* AddItem(QMenu* menu, const QString& text, ContextMenu::Command command,
                 const std::function<void()>& handler) {
    QAction* action = menu->addAction(text);
    action->setData(static_cast<int>(command));
    action->setEnabled(static_cast<bool>(handler));
    if (handler)
        QObject::connect(action, &QAction::triggered, menu, handler);
    return action;
}

}  // namespace

ContextMenu::ContextMenu(const Handlers& handlers, QWidget* parent)
    : QMenu(parent), m_handlers(handlers) {
    setTitle(tr("右键"));
    m_showFloating = AddItem(this, tr("显示悬浮窗"), kShowFloating, handlers.showFloating);
    m_showFloating->setVisible(false);
    AddItem(this, tr("设置"), kSetting, handlers.setting);
    AddItem(this, tr("今日缺席…"), kAbsentToday, handlers.absentToday);
    AddItem(this, tr("随机分组…"), kGroups, handlers.groups);
    AddItem(this, tr("抽一组"), kDrawGroup, handlers.drawGroup);
    m_classes = addMenu(tr("班级"));
    m_classGroup = new QActionGroup(m_classes);
    // Class items are inserted before this separator, which keeps them above the commands however
    // often they are remade.
    m_classesEnd = m_classes->addSeparator();
    AddClassCommand(tr("新建班级…"), handlers.newClass);
    m_renameClass = AddClassCommand(tr("重命名班级…"), handlers.renameClass);
    m_deleteClass = AddClassCommand(tr("删除班级…"), handlers.deleteClass);
    QMenu* scores = addMenu(tr("成绩"));
    AddItem(scores, tr("总成绩排名"), kTotalRanking, handlers.totalRanking);
    AddItem(scores, tr("今日成绩"), kTodayRanking, handlers.todayRanking);
    AddItem(scores, tr("导出到EXCEL"), kExportExcel, handlers.exportExcel);
    scores->addSeparator();
    AddItem(scores, tr("历史记录"), kHistory, handlers.history);
    AddItem(scores, tr("统计…"), kStats, handlers.stats);
    AddItem(scores, tr("撤销上次打分"), kUndoScore, handlers.undoScore);
    AddItem(this, tr("关于"), kAbout, handlers.about);
    AddItem(this, tr("关闭"), kCloseApp, handlers.closeApp);
}

void ContextMenu::ShowClasses(const QStringList& names, const QString& current,
                              bool currentIsDefault) {
    // Only the class items are made anew, and only when the classes change: a tray that shows
    // the menu itself keeps its own copy of every item, by identity.
    if (names != m_classNames) {
        for (QAction* old : std::as_const(m_classItems)) {
            m_classes->removeAction(old);
            // removeAction only takes the item out of the submenu, which still owns it; without
            // the delete, old items would pile up as its children. Deleting also takes the item
            // out of the action group.
            delete old;
        }
        m_classItems.clear();
        for (const QString& name : names) {
            // "&" would mark a shortcut letter in a menu text.
            auto* item = new QAction(
                RosterMessages::ClassDisplayName(name).replace(u'&', QStringLiteral("&&")),
                m_classes);
            item->setCheckable(true);
            m_classGroup->addAction(item);
            // The lambda holds the class's own name, not the item's text, which is a display name
            // with its "&" doubled.
            if (m_handlers.chooseClass) {
                connect(item, &QAction::triggered, m_classes,
                        [this, name] { m_handlers.chooseClass(name); });
            }
            m_classes->insertAction(m_classesEnd, item);
            m_classItems << item;
        }
        m_classNames = names;
    }
    // Runs even when the names are unchanged, because a click has already moved the check to the
    // clicked item and a refused switch must move it back. The index fits both lists, since the
    // items are rebuilt in the order of names whenever those differ.
    for (qsizetype i = 0; i < names.size(); ++i)
        m_classItems[i]->setChecked(names[i] == current);
    m_renameClass->setEnabled(m_handlers.renameClass && !currentIsDefault);
    m_deleteClass->setEnabled(m_handlers.deleteClass && !currentIsDefault);
}

void ContextMenu::OfferFloatingWindow(bool offer) {
    m_showFloating->setVisible(offer && m_handlers.showFloating);
}

QAction* ContextMenu::AddClassCommand(const QString& text, const std::function<void()>& handler) {
    QAction* action = m_classes->addAction(text);
    action->setEnabled(static_cast<bool>(handler));
    if (handler)
        connect(action, &QAction::triggered, m_classes, handler);
    return action;
}

QAction* ContextMenu::Item(Command command) const {
    // The search also reaches actions inside the submenus. Actions without a number, such as the
    // class items, read as 0, which is no Command value.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->data().toInt() == command)
            return action;
    }
    return nullptr;
}
