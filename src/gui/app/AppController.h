#pragma once

#include "app/ClassNameDialog.h"
#include "config/ConfigFile.h"
#include "excel/CellNumberFormat.h"
#include "excel/CellStyles.h"
#include "excel/WorkbookEditor.h"
#include "rollcall/RollCallController.h"
#include "roster/RosterStore.h"

#include <QDateTime>
#include <QDialog>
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

// The program's main window. It is never shown: it runs the start-up sequence and owns what
// lives for the whole run of the program.
class MainWindow : public QDialog {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    // hotKeys, speaker: where the global hot keys are registered and drawn names are read aloud,
    // instead of the desktop session.
    MainWindow(std::unique_ptr<GlobalHotKeys> hotKeys, std::unique_ptr<NameSpeaker> speaker,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence: configuration, hot keys, tray icon and floating window at once;
    // the roster database and the report workbook right after, from the event loop, so that the
    // window is on screen while the roster's key is derived. Returns true.
    bool OnInitDialog();
    // The part of the start-up that waits for the event loop: the roster, the report workbook and,
    // when names are read aloud, the speech engine's start. Does nothing when it has begun.
    void FinishStartUp();
    // False from OnInitDialog until the roster has been opened or found unusable (or the program
    // was closed before that).
    bool StartUpFinished() const { return !m_startUpPending; }

    // Every door's roll call: waits for the end of the start-up when it comes before.
    void StartRollCall();

    // Opens the current class's roster (creating student.mdb when missing) and clears the today
    // marks of every class. When that fails the teacher is told once, and the roster stays
    // closed.
    void InitDatabase();
    // The class to start with instead of the one Config.ini names: the command line's.
    void StartWithClass(const QString& name) { m_startClass = name; }
    // The class whose roster is open.
    QString CurrentClass() const { return m_class; }
    // Closes the windows that show the roster, opens the class's roster and remembers the class
    // in Config.ini. An unknown class, or a roll call on screen, is refused with a message.
    void SwitchClass(const QString& name);
    // Commands of the submenu 班级.
    void OnNewClass();
    void OnRenameClass();
    void OnDeleteClass();
    // Sets the report's look and prepares the report workbook.
    void InitReport();

    // Registers hot key 1002 (Ctrl+Alt+ the key of the last character of the hot_key setting)
    // and, when
    // that character is no letter, 1003 (Ctrl+Alt+A). A combination that cannot be had is told
    // to the teacher once, after start-up, and the other doors stay open.
    void RegisterHotKeys();
    // 1002 and 1003 start a roll call; other ids are ignored.
    void OnHotKey(int id);
    // Shows tray icon 128; without a tray host nothing appears until one does, and an icon
    // embedded before a StatusNotifierItem host registers moves to that host.
    void AddTrayIcon();
    // A double click starts a roll call; menu 129 is attached to the icon and opens by itself.
    void OnTrayNotify(QSystemTrayIcon::ActivationReason reason);
    // Shows the floating window; the program goes on in the event loop beside it.
    void ShowFloatingWindow();

    // Commands of menu 129.
    // "显示悬浮窗": the floating window that Escape or Enter hid, back where it was.
    void OnShowFloating();
    void OnSetting();
    // The settings at "导入名单": the teacher's answer to a roll call on an empty roster.
    void OnImportClassList();
    // "今日缺席…": the checklist of who is absent today.
    void OnAbsentToday();
    void OnGroups();
    void OnTotalRanking();
    void OnTodayRanking();
    // "导出到EXCEL": the current mode's scores as a dated .xls file beside the program, or in the
    // working directory when the program's folder cannot be written.
    void OnExportExcel();
    // "历史记录": every draw and score; its 导出 writes beside the program as the report does.
    void OnHistory();
    // "统计…": calls and scores of a period per student, as a table and charts; closed when the
    // class changes, as the rankings are.
    void OnStats();
    // "撤销上次打分": takes back the newest score of the current mode after asking.
    void OnUndoScore();
    void OnAbout();
    // Gives back the hot keys, removes the tray icon, closes the roster and ends the program
    // with exit code 0. SIGTERM and SIGINT end it the same way.
    void OnCloseApp();
    // The about box; on this desktop F1 on the floating window opens it.
    void OnAboutBox();

    ConfigFile& Config() { return m_config; }
    RosterStore& Store() { return m_store; }
    RollCallController& RollCall() { return m_rollCall; }
    WorkbookEditor& ReportBook() { return m_reportBook; }
    ContextMenu* Menu() const { return m_menu; }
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

    void OpenSettings(bool atImportPage);
    void SwitchClassNow(const QString& name);
    void ResetOtherClasses();
    void OpenClassRoster(bool startUp = false);
    // Names the class where the teacher sees it: the tool tips and the menu.
    void ShowClass();
    // title, naming the class unless it is the default one.
    QString WindowTitle(const QString& title) const;
    void CloseRosterWindows();
    // Runs the class name dialog for command until the command ends it or the teacher cancels.
    void AskClassName(const QString& title, const QString& initial,
                      ClassNameDialog::Command command);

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
    // The workbook the score report is written into: prepared at start-up, closed by every
    // export; the next export starts a fresh one.
    WorkbookEditor m_reportBook;
    std::unique_ptr<GlobalHotKeys> m_hotKeys;
    std::unique_ptr<CustomKeybindings> m_keybindings;
    DesktopHotKeyHelp* m_desktopHotKeyHelp;
    QStringList m_hotKeyProblems;
    TrayIcon* m_tray = nullptr;
    ContextMenu* m_menu;
    std::unique_ptr<FloatingWindow> m_floatingWindow;
    TerminationSignals* m_termination;

    CellAlignment m_reportAlign;
    CellNumberFormat m_reportNumFmt;
    CellBorder m_reportBorder;
    CellFont m_reportFont;
    std::function<QDateTime()> m_reportClock = [] { return QDateTime::currentDateTime(); };
    QString m_programFolder;  // empty: the folder of the executable
    QString m_class;
    QString m_startClass;
};
