#include "app/AppController.h"

#include "app/AboutDialog.h"
#include "app/ContextMenu.h"
#include "app/DescriptionDialog.h"
#include "app/DesktopHotKeyHelp.h"
#include "app/FloatingWindow.h"
#include "app/LiveDialog.h"
#include "app/TrayIcon.h"
#include "app/UserMessage.h"
#include "export/HistoryExport.h"
#include "export/ScoreReport.h"
#include "export/StatsExport.h"
#include "platform/CustomKeybindings.h"
#include "platform/GlobalHotKeys.h"
#include "platform/HotKeyMapping.h"
#include "platform/NameSpeaker.h"
#include "platform/TerminationSignals.h"
#include "report/HistoryWindow.h"
#include "report/StatsWindow.h"
#include "report/TodayRankingWindow.h"
#include "report/TotalRankingWindow.h"
#include "rollcall/AbsentTodayWindow.h"
#include "rollcall/GroupWindow.h"
#include "rollcall/RollCallPanel.h"
#include "rollcall/UndoLastScore.h"
#include "roster/ClassFolder.h"
#include "settings/SettingsWindow.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QTimer>

#include <utility>

namespace {

constexpr int kStartUpFallbackMs = 500;

}  // namespace

AppController::AppController() : AppController(GlobalHotKeys::Create(), NameSpeaker::Create()) {}

AppController::AppController(std::unique_ptr<GlobalHotKeys> hotKeys,
                             std::unique_ptr<NameSpeaker> speaker)
    : m_speaker(std::move(speaker)),
      m_rollCall(m_config, m_store, *m_speaker),
      m_classes(m_config, m_store, m_rollCall),
      m_hotKeys(std::move(hotKeys)),
      m_keybindings(CustomKeybindings::Create()),
      m_desktopHotKeyHelp(new DesktopHotKeyHelp(m_config, *m_hotKeys, *m_keybindings, this)),
      m_menu(std::make_unique<ContextMenu>(ContextMenu::Handlers{
          .showFloating = [this] { BringBackFloatingWindow(); },
          .setting = [this] { AfterStartUp([this] { OpenSettings(); }); },
          .absentToday = [this] { AfterStartUp([this] { ShowAbsentToday(); }); },
          .groups = [this] { AfterStartUp([this] { ShowGroups(); }); },
          .drawGroup = [this] { AfterStartUp([this] { m_rollCall.StartGroupDraw(); }); },
          .chooseClass = [this](const QString& name) { SwitchClass(name); },
          .newClass = [this] { AfterStartUp([this] { m_classes.CreateClass(); }); },
          .renameClass = [this] { AfterStartUp([this] { m_classes.RenameCurrent(); }); },
          .deleteClass = [this] { AfterStartUp([this] { m_classes.DeleteCurrent(); }); },
          .totalRanking = [this] { AfterStartUp([this] { ShowTotalRanking(); }); },
          .todayRanking = [this] { AfterStartUp([this] { ShowTodayRanking(); }); },
          .exportExcel = [this] { AfterStartUp([this] { ExportScores(); }); },
          .history = [this] { AfterStartUp([this] { ShowHistory(); }); },
          .stats = [this] { AfterStartUp([this] { ShowStats(); }); },
          .undoScore = [this] { AfterStartUp([this] { UndoLastScore(); }); },
          .about = [this] { ShowAbout(); },
          .closeApp = [this] { Quit(); },
      })),
      m_termination(new TerminationSignals(this)) {
    connect(m_hotKeys.get(), &GlobalHotKeys::Triggered, this,
            &AppController::StartRollCallForHotKey);
    connect(m_termination, &TerminationSignals::Received, this, &AppController::Quit);
    // Queued: the settings open once the roll call that asked has ended.
    connect(&m_rollCall, &RollCallController::ImportRequested, this,
            &AppController::OpenClassListImport, Qt::QueuedConnection);
    connect(&m_classes, &ClassCommands::RosterWindowsMustClose, this,
            &AppController::CloseRosterWindows);
    connect(&m_classes, &ClassCommands::CurrentClassChanged, this, &AppController::ShowClass);
}

AppController::~AppController() = default;

void AppController::Start() {
    m_config.Ensure();
    m_config.Load();
    // The window first, which is what the teacher sees of a start: its map request leaves with
    // the hot key's first round trip to the X server, and the tray icon follows within a few
    // milliseconds. A press in between waits for the start-up like any other.
    ShowFloatingWindow();
    RegisterHotKeys();
    ShowTrayIcon();
    m_startUpPending = true;
    // The roster's key derivation holds the event loop for a moment: it waits until the window
    // has been drawn, so that the teacher never sees an empty window meanwhile. The timer covers
    // a window that is never exposed.
    connect(m_floatingWindow.get(), &FloatingWindow::Painted, this, &AppController::FinishStartUp,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kStartUpFallbackMs, this, &AppController::FinishStartUp);
    AfterStartUp([this] { m_desktopHotKeyHelp->AfterStartUp(); });
    if (!m_hotKeyProblems.isEmpty()) {
        // Told once the doors are open, so that the message does not hold up the start.
        QTimer::singleShot(0, this, [this] {
            ShowMessage(tr("全局热键不能使用：\r\n") +
                        m_hotKeyProblems.join(QStringLiteral("\r\n")) +
                        tr("\r\n\r\n双击托盘图标或悬浮窗仍可开始点名；也可以在桌面的"
                           "键盘设置中为命令 kestova --roll-call 设一个快捷键。"));
        });
    }
}

void AppController::FinishStartUp() {
    // Taken before anything else: a message box below runs an event loop, in which the first
    // paint or the fallback timer calls this again. Commands keep waiting until the end.
    if (!m_startUpPending || m_startUpRunning)
        return;
    m_startUpRunning = true;
    m_classes.OpenAtStart(m_startClass);
    ScoreReport::PrepareAhead(m_reportBook);
    // The engine starts on a thread of its own; it may take seconds, so it starts well before
    // the first name is read.
    if (m_config.Current().speakName)
        m_speaker->Prepare();
    m_startUpPending = false;
    // A command may start a modal loop, in which another door may add to the list.
    for (size_t i = 0; i < m_afterStartUp.size(); ++i) {
        const std::function<void()> command = m_afterStartUp[i];
        command();
    }
    m_afterStartUp.clear();
}

void AppController::AfterStartUp(std::function<void()> command) {
    if (m_startUpPending)
        m_afterStartUp.push_back(std::move(command));
    else
        command();
}

void AppController::StartRollCall() {
    AfterStartUp([this] { m_rollCall.Start(); });
}

void AppController::ShowClass() {
    const QString current = m_classes.Current();
    const bool isDefault = ClassFolder::IsDefault(current);
    // The default class keeps the texts of a program with one class.
    const QString named = isDefault ? QString() : QStringLiteral(" - %1").arg(current);
    if (m_tray)
        m_tray->ShowClassLine(named);
    if (m_floatingWindow)
        m_floatingWindow->setToolTip(isDefault ? QString() : AppTitle() + named);
    m_menu->ShowClasses(ClassFolder::Names(), current, isDefault);
}

void AppController::CloseRosterWindows() {
    for (const QPointer<QDialog>& open :
         {m_openSettings, m_openTotalRanking, m_openTodayRanking, m_openStats, m_openGroups}) {
        if (open)
            open->reject();
    }
}

void AppController::SwitchClass(const QString& name) {
    AfterStartUp([this, name] { m_classes.Switch(name); });
}

void AppController::RegisterHotKeys() {
    m_hotKeyProblems.clear();
    m_desktopHotKeyHelp->BeforeRegistering();
    for (const HotKeyMapping::Binding& binding :
         HotKeyMapping::BindingsFor(m_config.Current().hotKey)) {
        if (!m_hotKeys->Register(binding.id, binding.virtualKey))
            m_hotKeyProblems << m_hotKeys->ErrorText();
    }
}

void AppController::StartRollCallForHotKey(int id) {
    if (id == HotKeyMapping::kMainHotKey || id == HotKeyMapping::kDefaultHotKey)
        StartRollCall();
}

void AppController::ShowTrayIcon() {
    m_tray = new TrayIcon(this);
    // Queued, so that a roll call or menu does not run inside the tray's own mouse handling.
    connect(m_tray, &QSystemTrayIcon::activated, this, &AppController::HandleTrayActivation,
            Qt::QueuedConnection);
    // Exported as a DBusMenu to StatusNotifierItem hosts, which hide an item without a menu.
    m_tray->setContextMenu(m_menu.get());
    ShowClass();
    m_tray->show();
}

void AppController::HandleTrayActivation(QSystemTrayIcon::ActivationReason reason) {
    switch (m_tray->DoorFor(reason)) {
        case TrayIcon::Door::RollCall:
            StartRollCall();
            break;
        case TrayIcon::Door::None:
            break;
    }
}

void AppController::ShowFloatingWindow() {
    m_floatingWindow = std::make_unique<FloatingWindow>();
    connect(m_floatingWindow.get(), &FloatingWindow::RollCallRequested, this,
            &AppController::StartRollCall, Qt::QueuedConnection);
    connect(m_floatingWindow.get(), &FloatingWindow::MenuRequested, m_menu.get(),
            [this](const QPoint& at) { m_menu->popup(at); });
    connect(m_floatingWindow.get(), &FloatingWindow::AboutRequested, this,
            &AppController::ShowAboutBox, Qt::QueuedConnection);
    m_floatingWindow->OnInitDialog();
    // However it comes and goes (Escape, Enter, a later start), the menu follows.
    m_floatingWindow->installEventFilter(this);
    ShowClass();
    m_floatingWindow->show();
}

void AppController::BringBackFloatingWindow() {
    // A hidden window keeps its place: it comes back where the teacher left it.
    m_floatingWindow->show();
    m_floatingWindow->raise();
}

bool AppController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_floatingWindow.get() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_menu->OfferFloatingWindow(event->type() == QEvent::Hide);
    return QObject::eventFilter(watched, event);
}

void AppController::OpenSettings() {
    RunSettings(false);
}

void AppController::OpenClassListImport() {
    RunSettings(true);
}

void AppController::RunSettings(bool atImportPage) {
    if (LiveDialog::RaiseIfOpen(m_openSettings)) {
        if (atImportPage)
            qobject_cast<SettingsWindow*>(m_openSettings.data())->ShowImportPage();
        return;
    }
    SettingsWindow settings(m_config, m_store, *m_speaker, m_rollCall);
    settings.setWindowTitle(m_classes.WindowTitle(settings.windowTitle()));
    if (atImportPage)
        settings.ShowImportPage();
    LiveDialog::Run(settings, m_openSettings);
}

void AppController::ShowAbsentToday() {
    if (LiveDialog::RaiseIfOpen(m_openAbsentToday))
        return;
    AbsentTodayWindow absent(m_store, m_config.Current().scoring, QDate::currentDate());
    if (absent.IsReady())
        LiveDialog::Run(absent, m_openAbsentToday);
}

void AppController::ShowGroups() {
    if (LiveDialog::RaiseIfOpen(m_openGroups))
        return;
    GroupWindow groups(
        m_rollCall, m_config.Current().scoring, QDate::currentDate(),
        m_programFolder.isEmpty() ? WorkbookEditor::GetModuleDir() : m_programFolder);
    groups.setWindowTitle(m_classes.WindowTitle(groups.windowTitle()));
    connect(&groups, &GroupWindow::DrawGroupRequested, &m_rollCall,
            &RollCallController::StartGroupDraw);
    if (groups.IsReady())
        LiveDialog::Run(groups, m_openGroups);
}

void AppController::ShowTotalRanking() {
    if (LiveDialog::RaiseIfOpen(m_openTotalRanking))
        return;
    if (!m_store.IsOpen()) {
        ShowRosterUnavailable(tr("查看排名"), m_store.File());
        return;
    }
    TotalRankingWindow ranking(m_store, m_config.Current().scoring);
    LiveDialog::Run(ranking, m_openTotalRanking);
}

void AppController::ShowTodayRanking() {
    if (LiveDialog::RaiseIfOpen(m_openTodayRanking))
        return;
    if (!m_store.IsOpen()) {
        ShowRosterUnavailable(tr("查看排名"), m_store.File());
        return;
    }
    TodayRankingWindow ranking(m_store, m_config.Current().scoring);
    LiveDialog::Run(ranking, m_openTodayRanking);
}

void AppController::ExportScores() {
    const QDateTime at = m_reportClock();
    const QString current = m_classes.Current();
    ScoreReport::Export(
        m_reportBook, m_store, m_config.Current().scoring, at,
        m_programFolder.isEmpty() ? WorkbookEditor::GetModuleDir() : m_programFolder,
        ClassFolder::IsDefault(current) ? QString() : current);
}

void AppController::ShowHistory() {
    if (LiveDialog::RaiseIfOpen(m_openHistory))
        return;
    if (!m_store.IsOpen()) {
        ShowRosterUnavailable(tr("查看历史记录"), m_store.File());
        return;
    }
    const QDate today = QDate::currentDate();
    HistoryWindow history(m_store, today, [this, today](HistoryPeriod period) {
        HistoryExport::Export(
            m_store, period, today, m_reportClock(),
            m_programFolder.isEmpty() ? WorkbookEditor::GetModuleDir() : m_programFolder);
    });
    LiveDialog::Run(history, m_openHistory);
}

void AppController::ShowStats() {
    if (LiveDialog::RaiseIfOpen(m_openStats))
        return;
    if (!m_store.IsOpen()) {
        ShowRosterUnavailable(tr("查看统计"), m_store.File());
        return;
    }
    QString loadError;
    std::unique_ptr<StatsCharts> charts = StatsCharts::Load(&loadError);
    if (!charts) {
        ShowErrorBox(tr("统计窗口打不开：Kestova 的图表部分缺失或已损坏。请重新安装 Kestova。"),
                     loadError);
        return;
    }
    const QString programFolder =
        m_programFolder.isEmpty() ? WorkbookEditor::GetModuleDir() : m_programFolder;
    const QString className =
        ClassFolder::IsDefault(m_classes.Current()) ? QString() : m_classes.Current();
    StatsWindow stats(
        std::move(charts), m_store, m_config.Current().scoring, QDate::currentDate(),
        StatsPeriod::Week,
        [this, programFolder, className](const ClassStats& shown) {
            StatsExport::Export(shown, m_reportClock(), programFolder, className);
        },
        [programFolder](const QString& suggestedName) {
            return QFileDialog::getSaveFileName(
                nullptr, tr("保存图表"),
                ScoreReport::OutputFolder(programFolder) + QLatin1Char('/') + suggestedName,
                tr("PNG 图片 (*.png)"));
        });
    stats.setWindowTitle(m_classes.WindowTitle(stats.windowTitle()));
    LiveDialog::Run(stats, m_openStats);
}

void AppController::UndoLastScore() {
    ::UndoLastScore(m_store, m_config.Current().scoring);
}

void AppController::ShowAbout() {
    if (LiveDialog::RaiseIfOpen(m_openDescription))
        return;
    DescriptionDialog about;
    LiveDialog::Run(about, m_openDescription);
}

void AppController::ShowAboutBox() {
    if (LiveDialog::RaiseIfOpen(m_openAbout))
        return;
    AboutDialog about;
    LiveDialog::Run(about, m_openAbout);
}

void AppController::Quit() {
    m_hotKeys->Unregister(HotKeyMapping::kMainHotKey);
    m_hotKeys->Unregister(HotKeyMapping::kDefaultHotKey);
    if (m_tray)
        m_tray->Remove();
    // Closed during the start-up: the roster is not opened any more, and nothing waits for it.
    m_startUpPending = false;
    m_afterStartUp.clear();
    // Nothing may use the roster from here on, not even a roll call whose panel is still up.
    m_store.Close();
    // Every open modal loop returns now, innermost first, and then the program's own loop with 0.
    QCoreApplication::exit(0);
    // Chosen while the start-up still waits for the teacher, the program's own loop has not
    // begun and would ignore that exit; the next loop to begin ends at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
