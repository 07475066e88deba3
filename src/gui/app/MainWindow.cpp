/*
 * Joins the ways into the program to what they open. The hot key, the tray icon and the floating
 * window start a roll call through m_rollCall, while the menu, shared by the tray and the floating
 * window, calls back into the handlers here. OnInitDialog brings the parts up in a fixed order,
 * and OnCloseApp releases the hot keys, closes the roster and ends the event loops. The handlers
 * share m_config and m_store, and each window run through LiveDialog has a pointer member of its
 * own that tells whether it is already open.
 */
#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/AppIcon.h"
#include "app/ContextMenu.h"
#include "app/DescriptionDialog.h"
#include "app/FloatingWindow.h"
#include "app/LiveDialog.h"
#include "app/TrayIcon.h"
#include "app/UserMessage.h"
#include "export/HistoryExport.h"
#include "export/ScoreReport.h"
#include "platform/GlobalHotKeys.h"
#include "platform/HotKeyMapping.h"
#include "platform/TerminationSignals.h"
#include "report/HistoryWindow.h"
#include "report/TodayRankingWindow.h"
#include "report/TotalRankingWindow.h"
#include "rollcall/AbsentTodayWindow.h"
#include "rollcall/UndoLastScore.h"
#include "settings/SettingsWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

#include <array>
#include <utility>

MainWindow::MainWindow(QWidget* parent) : MainWindow(GlobalHotKeys::Create(), parent) {}

// The menu reaches this window only through the callbacks given here. No delete is written for
// m_menu and m_termination, as both are handed this window as parent.
MainWindow::MainWindow(std::unique_ptr<GlobalHotKeys> hotKeys, QWidget* parent)
    : QDialog(parent),
      m_rollCall(m_config, m_store),
      m_hotKeys(std::move(hotKeys)),
      m_menu(new ContextMenu({
                                 .setting = [this] { OnSetting(); },
                                 .absentToday = [this] { OnAbsentToday(); },
                                 .totalRanking = [this] { OnTotalRanking(); },
                                 .todayRanking = [this] { OnTodayRanking(); },
                                 .exportExcel = [this] { OnExportExcel(); },
                                 .history = [this] { OnHistory(); },
                                 .undoScore = [this] { OnUndoScore(); },
                                 .about = [this] { OnAbout(); },
                                 .closeApp = [this] { OnCloseApp(); },
                             },
                             this)),
      m_termination(new TerminationSignals(this)) {
    setWindowTitle(AppTitle());
    setWindowIcon(AppIcon());
    connect(m_hotKeys.get(), &GlobalHotKeys::Triggered, this, &MainWindow::OnHotKey);
    connect(m_termination, &TerminationSignals::Received, this, &MainWindow::OnCloseApp);
}

MainWindow::~MainWindow() = default;

// The order matters: Ensure() and Load() come first because RegisterHotKeys reads the chosen hot
// key and InitDatabase the password from m_config. The tray icon is set up before the roster is
// opened, so it is already there while a failure message waits for the teacher.
bool MainWindow::OnInitDialog() {
    m_config.Ensure();
    m_config.Load();
    RegisterHotKeys();
    AddTrayIcon();
    InitDatabase();
    InitReport();
    ShowFloatingWindow();
    if (!m_hotKeyProblems.isEmpty()) {
        // Told once the doors are open, so that the message does not hold up the start.
        QTimer::singleShot(0, this, [this] {
            ShowMessage(QStringLiteral("全局热键不能使用：\r\n") +
                        m_hotKeyProblems.join(QStringLiteral("\r\n")) +
                        QStringLiteral("\r\n\r\n双击托盘图标或悬浮窗仍可开始点名；也可以在桌面的"
                                       "键盘设置中为命令 kestova --roll-call 设一个快捷键。"));
        });
    }
    return true;
}

void MainWindow::InitDatabase() {
    // A RosterStatus that tests true carries the failure. It is only reported: the start goes on
    // without a roster.
    if (const RosterStatus failure = m_store.Open(m_config.DatabasePassword()))
        ShowMessage(
            failure->description + QStringLiteral("\r\n\r\n点名和打分暂时不能使用，文件没有被改动。"
                                                  "请解决上述问题后重新启动 Kestova。"),
            MessageIcon::Error);
}

void MainWindow::InitReport() {
    m_reportAlign = {ExcelCode::kCentre, ExcelCode::kVerticalTop};
    m_reportNumFmt.Text();
    m_reportBorder = {ExcelCode::kLineContinuous, ExcelCode::kWeightThin, 0};
    m_reportFont = CellFont{};
    m_reportFont.name = QStringLiteral("黑体");
    m_reportFont.size = 16;
    m_reportFont.colour = 0xC83737;
    m_reportFont.bold = 1;
    m_reportFont.shadow = 1;
    // PrepareBook may throw part of the way through; closing the book then keeps a half-prepared
    // one from reaching OnExportExcel.
    try {
        ScoreReport::PrepareBook(m_reportBook);
    } catch (const ExcelError&) {
        // The export starts a workbook of its own when none is ready.
        m_reportBook.CloseBook();
    }
}

// Clears the list first, so that after a repeated call it holds only the failures of the latest
// one. One refused key does not stop the next from being tried, and ErrorText() is read right
// after the failure it belongs to.
void MainWindow::RegisterHotKeys() {
    m_hotKeyProblems.clear();
    for (const HotKeyMapping::Binding& binding :
         HotKeyMapping::BindingsFor(m_config.Current().hotKey)) {
        if (!m_hotKeys->Register(binding.id, binding.virtualKey))
            m_hotKeyProblems << m_hotKeys->ErrorText();
    }
}

// Both ids lead to the same roll call; any other id is ignored.
void MainWindow::OnHotKey(int id) {
    if (id == HotKeyMapping::kMainHotKey || id == HotKeyMapping::kDefaultHotKey)
        m_rollCall.Start();
}

void MainWindow::AddTrayIcon() {
    m_tray = new TrayIcon(this);
    // Queued, so that a roll call or menu does not run inside the tray's own mouse handling.
    connect(m_tray, &QSystemTrayIcon::activated, this, &MainWindow::OnTrayNotify,
            Qt::QueuedConnection);
    // Exported as a DBusMenu to StatusNotifierItem hosts, which hide an item without a menu.
    m_tray->setContextMenu(m_menu);
    // Shown only after the menu is attached, since TrayIcon moves to a host that appears later
    // only when it is visible and has a menu.
    m_tray->show();
}

void MainWindow::OnTrayNotify(QSystemTrayIcon::ActivationReason reason) {
    switch (m_tray->DoorFor(reason)) {
        case TrayIcon::Door::RollCall:
            m_rollCall.Start();
            break;
        case TrayIcon::Door::None:
            break;
    }
}

// Signals are connected before the window is set up and shown, so none it sends from then on is
// missed. The about box runs a loop of its own, so like the roll call it is queued and starts
// after the floating window's handler has returned; popup() returns at once and can be called
// directly.
void MainWindow::ShowFloatingWindow() {
    m_floatingWindow = std::make_unique<FloatingWindow>();
    connect(m_floatingWindow.get(), &FloatingWindow::RollCallRequested, &m_rollCall,
            &RollCallController::Start, Qt::QueuedConnection);
    connect(m_floatingWindow.get(), &FloatingWindow::MenuRequested, m_menu,
            [this](const QPoint& at) { m_menu->popup(at); });
    connect(m_floatingWindow.get(), &FloatingWindow::AboutRequested, this, &MainWindow::OnAboutBox,
            Qt::QueuedConnection);
    m_floatingWindow->OnInitDialog();
    m_floatingWindow->show();
}

// The pattern of the window handlers below. Run() stays here in a nested loop while the menu still
// answers, so a second choice enters this handler again, finds m_openSettings set, raises the
// first window and returns. When the first call ends, settings is destroyed and the QPointer
// becomes null by itself, so the next choice opens a new window.
void MainWindow::OnSetting() {
    if (LiveDialog::RaiseIfOpen(m_openSettings))
        return;
    SettingsWindow settings(m_config, m_store);
    LiveDialog::Run(settings, m_openSettings);
}

void MainWindow::OnAbsentToday() {
    if (LiveDialog::RaiseIfOpen(m_openAbsentToday))
        return;
    AbsentTodayWindow absent(m_store, m_config.Current().scoring, QDate::currentDate());
    // A window that is not ready is dropped unseen, and m_openAbsentToday stays null.
    if (absent.IsReady())
        LiveDialog::Run(absent, m_openAbsentToday);
}

void MainWindow::OnTotalRanking() {
    if (LiveDialog::RaiseIfOpen(m_openTotalRanking))
        return;
    TotalRankingWindow ranking(m_store, m_config.Current().scoring);
    LiveDialog::Run(ranking, m_openTotalRanking);
}

void MainWindow::OnTodayRanking() {
    if (LiveDialog::RaiseIfOpen(m_openTodayRanking))
        return;
    TodayRankingWindow ranking(m_store, m_config.Current().scoring);
    LiveDialog::Run(ranking, m_openTodayRanking);
}

void MainWindow::OnExportExcel() {
    const QDateTime at = m_reportClock();
    ScoreReport::Export(
        m_reportBook, m_store, m_config.Current().scoring,
        {m_reportAlign, m_reportNumFmt.code, m_reportBorder, m_reportFont}, at,
        m_programFolder.isEmpty() ? WorkbookEditor::GetModuleDir() : m_programFolder);
}

void MainWindow::OnHistory() {
    if (LiveDialog::RaiseIfOpen(m_openHistory))
        return;
    if (!m_store.IsOpen()) {
        ShowMessage(
            QStringLiteral("花名册数据库 student.mdb 没有打开，现在不能查看历史记录。\r\n"
                           "请按启动时的提示检查该文件，然后重新启动 Kestova。"));
        return;
    }
    const QDate today = QDate::currentDate();
    // today is captured by value, so an export started after midnight is still given the day the
    // window was opened for, while m_reportClock() is asked anew at each export.
    HistoryWindow history(m_store, today, [this, today](HistoryPeriod period) {
        HistoryExport::Export(
            m_store, period, today, m_reportClock(),
            m_programFolder.isEmpty() ? WorkbookEditor::GetModuleDir() : m_programFolder);
    });
    LiveDialog::Run(history, m_openHistory);
}

void MainWindow::OnUndoScore() {
    UndoLastScore(m_store, m_config.Current().scoring);
}

void MainWindow::OnAbout() {
    if (LiveDialog::RaiseIfOpen(m_openDescription))
        return;
    DescriptionDialog about;
    LiveDialog::Run(about, m_openDescription);
}

// Answers the floating window, whereas the menu's about entry leads to OnAbout and its
// DescriptionDialog. The two have separate pointers and can be open side by side.
void MainWindow::OnAboutBox() {
    if (LiveDialog::RaiseIfOpen(m_openAbout))
        return;
    AboutDialog about;
    LiveDialog::Run(about, m_openAbout);
}

// Reached from the menu and from termination signals. The hot keys are released first, so that
// none starts a roll call once the roster is closed. The signals are connected in the constructor,
// before AddTrayIcon makes the icon, which is why m_tray is tested.
void MainWindow::OnCloseApp() {
    m_hotKeys->Unregister(HotKeyMapping::kMainHotKey);
    m_hotKeys->Unregister(HotKeyMapping::kDefaultHotKey);
    if (m_tray)
        m_tray->hide();
    // Nothing may use the roster from here on, not even a roll call whose panel is still up.
    m_store.Close();
    // Every open modal loop returns now, innermost first, and then the program's own loop with 0.
    QCoreApplication::exit(0);
    // Chosen while the start-up still waits for the teacher, the program's own loop has not
    // begun and would ignore that exit; the next loop to begin ends at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
