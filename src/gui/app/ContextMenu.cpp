#include "app/ContextMenu.h"

#include <QAction>
#include <QActionGroup>

#include <tuple>

namespace {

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
    setTitle(QStringLiteral("右键"));
    AddItem(this, QStringLiteral("设置"), kSetting, handlers.setting);
    AddItem(this, QStringLiteral("今日缺席…"), kAbsentToday, handlers.absentToday);
    m_classes = addMenu(QStringLiteral("班级"));
    QMenu* scores = addMenu(QStringLiteral("成绩"));
    AddItem(scores, QStringLiteral("总成绩排名"), kTotalRanking, handlers.totalRanking);
    AddItem(scores, QStringLiteral("今日成绩"), kTodayRanking, handlers.todayRanking);
    AddItem(scores, QStringLiteral("导出到EXCEL"), kExportExcel, handlers.exportExcel);
    scores->addSeparator();
    AddItem(scores, QStringLiteral("历史记录"), kHistory, handlers.history);
    AddItem(scores, QStringLiteral("撤销上次打分"), kUndoScore, handlers.undoScore);
    AddItem(this, QStringLiteral("关于"), kAbout, handlers.about);
    AddItem(this, QStringLiteral("关闭"), kCloseApp, handlers.closeApp);
}

void ContextMenu::ShowClasses(const QStringList& names, const QString& current,
                              bool currentIsDefault) {
    m_classes->clear();
    auto* group = new QActionGroup(m_classes);
    for (const QString& name : names) {
        // "&" would mark a shortcut letter in a menu text.
        QAction* action = m_classes->addAction(QString(name).replace(u'&', QStringLiteral("&&")));
        action->setCheckable(true);
        action->setChecked(name == current);
        group->addAction(action);
        if (m_handlers.chooseClass) {
            connect(action, &QAction::triggered, m_classes,
                    [this, name] { m_handlers.chooseClass(name); });
        }
    }
    m_classes->addSeparator();
    for (const auto& [text, handler, allowed] :
         {std::tuple{QStringLiteral("新建班级…"), m_handlers.newClass, true},
          {QStringLiteral("重命名班级…"), m_handlers.renameClass, !currentIsDefault},
          {QStringLiteral("删除班级…"), m_handlers.deleteClass, !currentIsDefault}}) {
        QAction* action = m_classes->addAction(text);
        action->setEnabled(handler && allowed);
        if (handler)
            connect(action, &QAction::triggered, m_classes, handler);
    }
}

QAction* ContextMenu::Item(Command command) const {
    for (QAction* action : findChildren<QAction*>()) {
        if (action->data().toInt() == command)
            return action;
    }
    return nullptr;
}
