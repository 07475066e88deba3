#pragma once

#include "app/ClassCommands.h"
#include "config/ConfigFile.h"
#include "excel/WorkbookEditor.h"
#include "rollcall/RollCallController.h"
#include "roster/RosterStore.h"

#include <QDateTime>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>
#include <vector>

class FloatingWindow;
class ContextMenu;
class CustomKeybindings;
class DesktopHotKeyHelp;
class GlobalHotKeys;
class NameSpeaker;
class TerminationSignals;
class TrayIcon;

// The application's controller. It runs the start-up sequence, owns what lives for the whole
// run of the program (configuration, roster, roll call, hot keys, tray icon, floating window and
// menu) and carries out the menu's commands.
class AppController : public QObject {
    Q_OBJECT

public:
    AppController();
    // hotKeys, speaker: where the global hot keys are registered and drawn names are read aloud,
    // instead of the desktop session.
    AppController(std::unique_ptr<GlobalHotKeys> hotKeys, std::unique_ptr<NameSpeaker> speaker);
    ~AppController() override;

    // The start-up sequence: configuration, hot keys, tray icon and floating window at once;
    // the roster database and the report workbook right after, from the event loop, so that the
    // window is on screen while the roster's key is derived.
    void Start();
    // The part of the start-up that waits for the event loop: the roster, the report workbook and,
    // when names are read aloud, the speech engine's start. Does nothing when it has begun.
    void FinishStartUp();
    // False from Start until the roster has been opened or found unusable (or the program was
    // closed before that).
    bool StartUpFinished() const { return !m_startUpPending; }

    // Every door's roll call: waits for the end of the start-up when it comes before.
    void StartRollCall();

    // The class to start with instead of the one Config.ini names: the command line's.
    void StartWithClass(const QString& name) { m_startClass = name; }
    // Switches to the class once the start-up has ended (see ClassCommands::Switch).
    void SwitchClass(const QString& name);

    // Registers hot key 1002 (Ctrl+Alt+ the key of the last character of the hot_key setting)
    // and, when that character is no letter, 1003 (Ctrl+Alt+A). A combination that cannot be
    // had is told to the teacher once, after start-up, and the other doors stay open.
    void RegisterHotKeys();
    // 1002 and 1003 start a roll call; other ids are ignored.
    void StartRollCallForHotKey(int id);
    // Shows tray icon 128; without a tray host nothing appears until one does, and an icon
    // embedded before a StatusNotifierItem host registers moves to that host.
    void ShowTrayIcon();
    // A double click starts a roll call; menu 129 is attached to the icon and opens by itself.
    void HandleTrayActivation(QSystemTrayIcon::ActivationReason reason);
    // Shows the floating window; the program goes on in the event loop beside it.
    void ShowFloatingWindow();

    // Commands of menu 129.
    // "显示悬浮窗": the floating window that Escape or Enter hid, back where it was.
    void BringBackFloatingWindow();
    void OpenSettings();
    // The settings at "导入名单": the teacher's answer to a roll call on an empty roster.
    void OpenClassListImport();
    // "今日缺席…": the checklist of who is absent today.
    void ShowAbsentToday();
    void ShowGroups();
    void ShowTotalRanking();
    void ShowTodayRanking();
    // "导出到EXCEL": the current mode's scores as a dated .xls file beside the program, or in the
    // working directory when the program's folder cannot be written.
    void ExportScores();
    // "历史记录": every draw and score; its 导出 writes beside the program as the report does.
    void ShowHistory();
    // "统计…": calls and scores of a period per student, as a table and charts; closed when the
    // class changes, as the rankings are.
    void ShowStats();
    // "撤销上次打分": takes back the newest score of the current mode after asking.
    void UndoLastScore();
    void ShowAbout();
    // Gives back the hot keys, removes the tray icon, closes the roster and ends the program
    // with exit code 0. SIGTERM and SIGINT end it the same way.
    void Quit();
    // The about box; on this desktop F1 on the floating window opens it.
    void ShowAboutBox();

    ConfigFile& Config() { return m_config; }
    RosterStore& Store() { return m_store; }
    RollCallController& RollCall() { return m_rollCall; }
    WorkbookEditor& ReportBook() { return m_reportBook; }
    ClassCommands& Classes() { return m_classes; }
    ContextMenu* Menu() const { return m_menu.get(); }
    TrayIcon* Tray() const { return m_tray; }
    FloatingWindow* Floater() const { return m_floatingWindow.get(); }

    // Tests choose the moment of the export command and the program's folder.
    void SetReportClock(std::function<QDateTime()> clock) { m_reportClock = std::move(clock); }
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }

protected:
    // Follows the floating window's showing and hiding for the menu.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs command now, or at the end of the start-up when the roster is still being opened:
    // doors that reach the roster must find it open, or told unusable, as before.
    void AfterStartUp(std::function<void()> command);

    bool m_startUpPending = false;
    // Set once the finishing step has begun: it runs once, whoever calls it.
    bool m_startUpRunning = false;
    std::vector<std::function<void()>> m_afterStartUp;

    void RunSettings(bool atImportPage);
    // Names the class where the teacher sees it: the tool tips and the menu.
    void ShowClass();
    void CloseRosterWindows();

    // The windows of menu commands while they are open: a second command raises them.
    QPointer<QDialog> m_openSettings;
    QPointer<QDialog> m_openAbsentToday;
    QPointer<QDialog> m_openGroups;
    QPointer<QDialog> m_openHistory;
    QPointer<QDialog> m_openStats;
    QPointer<QDialog> m_openTotalRanking;
    QPointer<QDialog> m_openTodayRanking;
    QPointer<QDialog> m_openDescription;
    QPointer<QDialog> m_openAbout;
    ConfigFile m_config;
    RosterStore m_store;
    std::unique_ptr<NameSpeaker> m_speaker;
    RollCallController m_rollCall;
    ClassCommands m_classes;
    // The workbook the score report is written into: prepared at start-up, closed by every
    // export; the next export starts a fresh one.
    WorkbookEditor m_reportBook;
    std::unique_ptr<GlobalHotKeys> m_hotKeys;
    std::unique_ptr<CustomKeybindings> m_keybindings;
    DesktopHotKeyHelp* m_desktopHotKeyHelp;
    QStringList m_hotKeyProblems;
    TrayIcon* m_tray = nullptr;
    std::unique_ptr<ContextMenu> m_menu;
    std::unique_ptr<FloatingWindow> m_floatingWindow;
    TerminationSignals* m_termination;

    std::function<QDateTime()> m_reportClock = [] { return QDateTime::currentDateTime(); };
    QString m_programFolder;  // empty: the folder of the executable
    QString m_startClass;
};
