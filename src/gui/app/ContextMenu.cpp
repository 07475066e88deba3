#include "app/ContextMenu.h"

#include <QAction>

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

ContextMenu::ContextMenu(const Handlers& handlers, QWidget* parent) : QMenu(parent) {
    setTitle(QStringLiteral("右键"));
    AddItem(this, QStringLiteral("设置"), kSetting, handlers.setting);
    AddItem(this, QStringLiteral("今日缺席…"), kAbsentToday, handlers.absentToday);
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

QAction* ContextMenu::Item(Command command) const {
    for (QAction* action : findChildren<QAction*>()) {
        if (action->data().toInt() == command)
            return action;
    }
    return nullptr;
}
