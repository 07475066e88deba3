#pragma once

#include <QMenu>

#include <functional>

class QAction;
class QActionGroup;

// Menu 129, "右键": the context menu of the tray icon and of the floating window.
class ContextMenu : public QMenu {
    Q_OBJECT

public:
    // Command numbers of the menu's items.
    enum Command {
        kSetting = 32771,
        kAbout = 32772,
        kCloseApp = 32773,
        kTotalRanking = 32779,
        kTodayRanking = 32780,
        kExportExcel = 32781,
        kAbsentToday = 32782,
        kHistory = 32783,
        kUndoScore = 32784,
        kStats = 32785,
        kShowFloating = 32786,
        kGroups = 32787,
        kDrawGroup = 32788,
    };

    // What each item runs. An item without a handler is shown disabled and runs nothing.
    struct Handlers {
        std::function<void()> showFloating;
        std::function<void()> setting;
        std::function<void()> absentToday;
        std::function<void()> groups;
        std::function<void()> drawGroup;
        std::function<void(const QString&)> chooseClass;
        std::function<void()> newClass;
        std::function<void()> renameClass;
        std::function<void()> deleteClass;
        std::function<void()> totalRanking;
        std::function<void()> todayRanking;
        std::function<void()> exportExcel;
        std::function<void()> history;
        std::function<void()> stats;
        std::function<void()> undoScore;
        std::function<void()> about;
        std::function<void()> closeApp;
    };

    explicit ContextMenu(const Handlers& handlers, QWidget* parent = nullptr);

    // The item of a command.
    QAction* Item(Command command) const;
    // Fills the submenu 班级: the classes with a radio check on current, then the commands
    // that change them (rename and delete only for a class other than the default).
    void ShowClasses(const QStringList& names, const QString& current, bool currentIsDefault);
    QMenu* Classes() const { return m_classes; }
    // "显示悬浮窗" heads the menu while the floating window is hidden: the only way back to it
    // without a restart.
    void OfferFloatingWindow(bool offer);

private:
    QAction* AddClassCommand(const QString& text, const std::function<void()>& handler);

    Handlers m_handlers;
    QAction* m_showFloating;
    QMenu* m_classes;
    QActionGroup* m_classGroup;
    // The separator between the classes and the commands that change them.
    QAction* m_classesEnd;
    QAction* m_renameClass;
    QAction* m_deleteClass;
    QStringList m_classNames;
    QList<QAction*> m_classItems;
};
