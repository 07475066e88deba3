#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/AppIcon.h"
#include "app/ClassNameDialog.h"
#include "app/ContextMenu.h"
#include "app/DescriptionDialog.h"
#include "app/DesktopHotKeyHelp.h"
#include "app/FloatingWindow.h"
#include "app/LiveDialog.h"
#include "app/RosterMessages.h"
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
#include "rollcall/UndoLastScore.h"
#include "roster/ClassFolder.h"
#include "settings/SettingsWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

#include <array>
#include <utility>

namespace {

constexpr int kStartUpFallbackMs = 500;

// Why a class's name was not taken, for the dialog that asked for it, which keeps the name for
// the teacher to correct. Any other failure, which no other name mends, goes to an error box with
// its details instead, and the dialog ends (empty).
QString ReasonToCorrect(const RosterError& failure) {
    switch (failure.kind) {
        case RosterErrorKind::ClassNameLength:
        case RosterErrorKind::ClassNameIsDefault:
        case RosterErrorKind::ClassNameStartsWithDot:
        case RosterErrorKind::ClassNameCharacters:
        case RosterErrorKind::ClassExists:
            return RosterMessages::Describe(failure);
        default:
            RosterMessages::Show(failure);
            return QString();
    }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : MainWindow(GlobalHotKeys::Create(), NameSpeaker::Create(), parent) {}

MainWindow::MainWindow(std::unique_ptr<GlobalHotKeys> hotKeys, std::unique_ptr<NameSpeaker> speaker,
                       QWidget* parent)
    : QDialog(parent),
      m_speaker(std::move(speaker)),
      m_rollCall(m_config, m_store, *m_speaker),
      m_hotKeys(std::move(hotKeys)),
      m_keybindings(CustomKeybindings::Create()),
      m_desktopHotKeyHelp(new DesktopHotKeyHelp(m_config, *m_hotKeys, *m_keybindings, this)),
      m_menu(new ContextMenu(
          {
              .showFloating = [this] { OnShowFloating(); },
              .setting = [this] { AfterStartUp([this] { OnSetting(); }); },
              .absentToday = [this] { AfterStartUp([this] { OnAbsentToday(); }); },
              .groups = [this] { AfterStartUp([this] { OnGroups(); }); },
              .drawGroup = [this] { AfterStartUp([this] { m_rollCall.StartGroupDraw(); }); },
              .chooseClass = [this](const QString& name) { SwitchClass(name); },
              .newClass = [this] { AfterStartUp([this] { OnNewClass(); }); },
              .renameClass = [this] { AfterStartUp([this] { OnRenameClass(); }); },
              .deleteClass = [this] { AfterStartUp([this] { OnDeleteClass(); }); },
              .totalRanking = [this] { AfterStartUp([this] { OnTotalRanking(); }); },
              .todayRanking = [this] { AfterStartUp([this] { OnTodayRanking(); }); },
              .exportExcel = [this] { AfterStartUp([this] { OnExportExcel(); }); },
              .history = [this] { AfterStartUp([this] { OnHistory(); }); },
              .stats = [this] { AfterStartUp([this] { OnStats(); }); },
              .undoScore = [this] { AfterStartUp([this] { OnUndoScore(); }); },
              .about = [this] { OnAbout(); },
              .closeApp = [this] { OnCloseApp(); },
          },
          this)),
      m_termination(new TerminationSignals(this)) {
    setWindowTitle(AppTitle());
    setWindowIcon(AppIcon());
    connect(m_hotKeys.get(), &GlobalHotKeys::Triggered, this, &MainWindow::OnHotKey);
    connect(m_termination, &TerminationSignals::Received, this, &MainWindow::OnCloseApp);
    // Queued: the settings open once the roll call that asked has ended.
    connect(&m_rollCall, &RollCallController::ImportRequested, this, &MainWindow::OnImportClassList,
            Qt::QueuedConnection);
}

MainWindow::~MainWindow() = default;

bool MainWindow::OnInitDialog() {
    m_config.Ensure();
    m_config.Load();
    RegisterHotKeys();
    AddTrayIcon();
    ShowFloatingWindow();
    m_startUpPending = true;
    // The roster's key derivation holds the event loop for a moment: it waits until the window
    // has been drawn, so that the teacher never sees an empty window meanwhile. The timer covers
    // a window that is never exposed.
    connect(m_floatingWindow.get(), &FloatingWindow::Painted, this, &MainWindow::FinishStartUp,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kStartUpFallbackMs, this, &MainWindow::FinishStartUp);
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
    return true;
}

void MainWindow::FinishStartUp() {
    // Taken before anything else: a message box below runs an event loop, in which the first
    // paint or the fallback timer calls this again. Commands keep waiting until the end.
    if (!m_startUpPending || m_startUpRunning)
        return;
    m_startUpRunning = true;
    InitDatabase();
    InitReport();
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

void MainWindow::AfterStartUp(std::function<void()> command) {
    if (m_startUpPending)
        m_afterStartUp.push_back(std::move(command));
    else
        command();
}

void MainWindow::StartRollCall() {
    AfterStartUp([this] { m_rollCall.Start(); });
}

void MainWindow::InitDatabase() {
    QString name = m_startClass.isEmpty() ? m_config.ClassName() : m_startClass;
    if (!ClassFolder::Exists(name)) {
        // Config.ini names a class that is gone (or no class at all): never create one for it.
        ShowMessage(tr("没有找到班级“%1”，现在使用%2。")
                        .arg(name, RosterMessages::ClassDisplayName(QString())));
        name.clear();
    }
    m_class = ClassFolder::IsDefault(name) ? ClassFolder::DefaultName() : name;
    if (!m_startClass.isEmpty())
        m_config.SetClassName(ClassFolder::IsDefault(name) ? QString() : name);
    ResetOtherClasses();
    OpenClassRoster(true);
}

void MainWindow::ResetOtherClasses() {
    // Today marks cover the time since the program started, in every class. A class that
    // cannot be opened is told about when the teacher switches to it.
    for (const QString& name : ClassFolder::Names()) {
        if (name == m_class)
            continue;
        RosterStore other;
        other.UseFile(ClassFolder::FileOf(name), ClassFolder::BackupFolderOf(name));
        if (!other.Open(m_config.DatabasePassword()))
            other.ResetTodayMarks();
    }
}

void MainWindow::OpenClassRoster(bool startUp) {
    m_store.UseFile(ClassFolder::FileOf(m_class), ClassFolder::BackupFolderOf(m_class));
    RosterStatus failure = m_store.Open(m_config.DatabasePassword());
    // The start-up reset, once for this start of Kestova: switching, renaming, restoring or
    // reopening later keeps the day's marks. A roster that cannot take it is not used.
    if (!failure && startUp && (failure = m_store.ResetTodayMarks()))
        m_store.Close();
    if (failure)
        RosterMessages::Show(RosterMessages::Describe(*failure) +
                                 tr("\r\n\r\n点名和打分暂时不能使用，文件没有被改动。"
                                    "请解决上述问题后重新启动 Kestova。"),
                             *failure);
    ShowClass();
}

void MainWindow::ShowClass() {
    const bool isDefault = ClassFolder::IsDefault(m_class);
    // The default class keeps the texts of a program with one class.
    const QString named = isDefault ? QString() : QStringLiteral(" - %1").arg(m_class);
    if (m_tray)
        m_tray->ShowClassLine(named);
    if (m_floatingWindow)
        m_floatingWindow->setToolTip(isDefault ? QString() : AppTitle() + named);
    m_menu->ShowClasses(ClassFolder::Names(), m_class, isDefault);
}

QString MainWindow::WindowTitle(const QString& title) const {
    return ClassFolder::IsDefault(m_class) ? title : QStringLiteral("%1 - %2").arg(title, m_class);
}

void MainWindow::CloseRosterWindows() {
    for (const QPointer<QDialog>& open :
         {m_openSettings, m_openTotalRanking, m_openTodayRanking, m_openStats, m_openGroups}) {
        if (open)
            open->reject();
    }
}

void MainWindow::SwitchClass(const QString& name) {
    AfterStartUp([this, name] { SwitchClassNow(name); });
}

void MainWindow::SwitchClassNow(const QString& name) {
    if (!ClassFolder::Exists(name)) {
        ShowMessage(tr("没有班级“%1”。").arg(name));
        return;
    }
    if (m_rollCall.RefusesDuringRollCall(tr("切换班级"))) {
        ShowClass();  // the menu's check goes back to the class still open
        return;
    }
    CloseRosterWindows();
    m_class = ClassFolder::IsDefault(name) ? ClassFolder::DefaultName() : name;
    m_config.SetClassName(ClassFolder::IsDefault(name) ? QString() : name);
    OpenClassRoster();
}

void MainWindow::AskClassName(const QString& title, const QString& initial,
                              ClassNameDialog::Command command) {
    ClassNameDialog dialog(title, initial, std::move(command));
    LiveDialog::KeepOthersLive(dialog);
    dialog.exec();
}

void MainWindow::OnNewClass() {
    if (m_rollCall.RefusesDuringRollCall(tr("新建班级")))
        return;
    QString created;
    AskClassName(tr("新建班级"), QString(), [this, &created](const QString& name) {
        // A roll call may have started while the question was open.
        if (const QString refusal = m_rollCall.RefusalDuringRollCall(tr("新建班级"));
            !refusal.isEmpty())
            return refusal;
        if (const RosterStatus failure = ClassFolder::Create(name, m_config.DatabasePassword()))
            return ReasonToCorrect(*failure);
        created = name;
        return QString();
    });
    if (!created.isEmpty())
        SwitchClass(created);
}

void MainWindow::OnRenameClass() {
    if (m_rollCall.RefusesDuringRollCall(tr("重命名班级")))
        return;
    const QString from = m_class;
    AskClassName(tr("重命名班级"), from, [this, from](const QString& to) {
        // Unchanged, or another class chosen meanwhile: nothing to rename.
        if (to == from || m_class != from)
            return QString();
        if (const QString refusal = m_rollCall.RefusalDuringRollCall(tr("重命名班级"));
            !refusal.isEmpty())
            return refusal;
        // Refused before the roster windows close for it.
        if (const RosterStatus refusal = ClassFolder::RefuseName(to))
            return RosterMessages::Describe(*refusal);
        CloseRosterWindows();
        // The roster is closed while its file changes name.
        m_store.Close();
        const RosterStatus failure = ClassFolder::Rename(from, to);
        const QString reason = failure ? ReasonToCorrect(*failure) : QString();
        if (!failure) {
            m_config.SetClassName(to);
            m_class = to;
        }
        OpenClassRoster();
        return reason;
    });
}

void MainWindow::OnDeleteClass() {
    const QString name = m_class;
    if (ClassFolder::IsDefault(name) || m_rollCall.RefusesDuringRollCall(tr("删除班级")))
        return;
    if (AskUser(tr("删除班级“%1”吗？\r\n它的名单会移到 backups/classes 文件夹，不会彻底删除。")
                    .arg(name),
                {tr("删除"), tr("取消")}, 1, MessageIcon::Warning) != 0 ||
        m_class != name || m_rollCall.RefusesDuringRollCall(tr("删除班级")))
        return;
    CloseRosterWindows();
    m_store.Close();
    if (const RosterStatus failure = ClassFolder::Remove(name, QDateTime::currentDateTime())) {
        RosterMessages::Show(*failure);
        OpenClassRoster();
        return;
    }
    // Straight to the default class, not through SwitchClass: the store must never stay closed
    // with the deleted class, whatever else is on screen.
    m_class = ClassFolder::DefaultName();
    m_config.SetClassName(QString());
    OpenClassRoster();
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
    try {
        ScoreReport::PrepareBook(m_reportBook);
    } catch (const ExcelError&) {
        // The export starts a workbook of its own when none is ready.
        m_reportBook.CloseBook();
    }
}

void MainWindow::RegisterHotKeys() {
    m_hotKeyProblems.clear();
    m_desktopHotKeyHelp->BeforeRegistering();
    for (const HotKeyMapping::Binding& binding :
         HotKeyMapping::BindingsFor(m_config.Current().hotKey)) {
        if (!m_hotKeys->Register(binding.id, binding.virtualKey))
            m_hotKeyProblems << m_hotKeys->ErrorText();
    }
}

void MainWindow::OnHotKey(int id) {
    if (id == HotKeyMapping::kMainHotKey || id == HotKeyMapping::kDefaultHotKey)
        StartRollCall();
}

void MainWindow::AddTrayIcon() {
    m_tray = new TrayIcon(this);
    // Queued, so that a roll call or menu does not run inside the tray's own mouse handling.
    connect(m_tray, &QSystemTrayIcon::activated, this, &MainWindow::OnTrayNotify,
            Qt::QueuedConnection);
    // Exported as a DBusMenu to StatusNotifierItem hosts, which hide an item without a menu.
    m_tray->setContextMenu(m_menu);
    ShowClass();
    m_tray->show();
}

void MainWindow::OnTrayNotify(QSystemTrayIcon::ActivationReason reason) {
    switch (m_tray->DoorFor(reason)) {
        case TrayIcon::Door::RollCall:
            StartRollCall();
            break;
        case TrayIcon::Door::None:
            break;
    }
}

void MainWindow::ShowFloatingWindow() {
    m_floatingWindow = std::make_unique<FloatingWindow>();
    connect(m_floatingWindow.get(), &FloatingWindow::RollCallRequested, this,
            &MainWindow::StartRollCall, Qt::QueuedConnection);
    connect(m_floatingWindow.get(), &FloatingWindow::MenuRequested, m_menu,
            [this](const QPoint& at) { m_menu->popup(at); });
    connect(m_floatingWindow.get(), &FloatingWindow::AboutRequested, this, &MainWindow::OnAboutBox,
            Qt::QueuedConnection);
    m_floatingWindow->OnInitDialog();
    // However it comes and goes (Escape, Enter, a later start), the menu follows.
    m_floatingWindow->installEventFilter(this);
    ShowClass();
    m_floatingWindow->show();
}

void MainWindow::OnShowFloating() {
    // A hidden window keeps its place: it comes back where the teacher left it.
    m_floatingWindow->show();
    m_floatingWindow->raise();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_floatingWindow.get() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_menu->OfferFloatingWindow(event->type() == QEvent::Hide);
    return QDialog::eventFilter(watched, event);
}

void MainWindow::OnSetting() {
    OpenSettings(false);
}

void MainWindow::OnImportClassList() {
    OpenSettings(true);
}

void MainWindow::OpenSettings(bool atImportPage) {
    if (LiveDialog::RaiseIfOpen(m_openSettings)) {
        if (atImportPage)
            qobject_cast<SettingsWindow*>(m_openSettings.data())->ShowImportPage();
        return;
    }
    SettingsWindow settings(m_config, m_store, *m_speaker, m_rollCall);
    settings.setWindowTitle(WindowTitle(settings.windowTitle()));
    if (atImportPage)
        settings.ShowImportPage();
    LiveDialog::Run(settings, m_openSettings);
}

void MainWindow::OnAbsentToday() {
    if (LiveDialog::RaiseIfOpen(m_openAbsentToday))
        return;
    AbsentTodayWindow absent(m_store, m_config.Current().scoring, QDate::currentDate());
    if (absent.IsReady())
        LiveDialog::Run(absent, m_openAbsentToday);
}

void MainWindow::OnGroups() {
    if (LiveDialog::RaiseIfOpen(m_openGroups))
        return;
    GroupWindow groups(
        m_rollCall, m_config.Current().scoring, QDate::currentDate(),
        m_programFolder.isEmpty() ? WorkbookEditor::GetModuleDir() : m_programFolder);
    groups.setWindowTitle(WindowTitle(groups.windowTitle()));
    connect(&groups, &GroupWindow::DrawGroupRequested, &m_rollCall,
            &RollCallController::StartGroupDraw);
    if (groups.IsReady())
        LiveDialog::Run(groups, m_openGroups);
}

void MainWindow::OnTotalRanking() {
    if (LiveDialog::RaiseIfOpen(m_openTotalRanking))
        return;
    if (!m_store.IsOpen()) {
        ShowRosterUnavailable(tr("查看排名"), m_store.File());
        return;
    }
    TotalRankingWindow ranking(m_store, m_config.Current().scoring);
    LiveDialog::Run(ranking, m_openTotalRanking);
}

void MainWindow::OnTodayRanking() {
    if (LiveDialog::RaiseIfOpen(m_openTodayRanking))
        return;
    if (!m_store.IsOpen()) {
        ShowRosterUnavailable(tr("查看排名"), m_store.File());
        return;
    }
    TodayRankingWindow ranking(m_store, m_config.Current().scoring);
    LiveDialog::Run(ranking, m_openTodayRanking);
}

void MainWindow::OnExportExcel() {
    const QDateTime at = m_reportClock();
    ScoreReport::Export(
        m_reportBook, m_store, m_config.Current().scoring,
        {m_reportAlign, m_reportNumFmt.code, m_reportBorder, m_reportFont}, at,
        m_programFolder.isEmpty() ? WorkbookEditor::GetModuleDir() : m_programFolder,
        ClassFolder::IsDefault(m_class) ? QString() : m_class);
}

void MainWindow::OnHistory() {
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

void MainWindow::OnStats() {
    if (LiveDialog::RaiseIfOpen(m_openStats))
        return;
    if (!m_store.IsOpen()) {
        ShowRosterUnavailable(tr("查看统计"), m_store.File());
        return;
    }
    const QString programFolder =
        m_programFolder.isEmpty() ? WorkbookEditor::GetModuleDir() : m_programFolder;
    const QString className = ClassFolder::IsDefault(m_class) ? QString() : m_class;
    StatsWindow stats(
        m_store, m_config.Current().scoring, QDate::currentDate(), StatsPeriod::Week,
        [this, programFolder, className](const ClassStats& shown) {
            StatsExport::Export(shown, m_reportClock(), programFolder, className);
        },
        [programFolder](const QString& suggestedName) {
            return QFileDialog::getSaveFileName(
                nullptr, tr("保存图表"),
                ScoreReport::OutputFolder(programFolder) + QLatin1Char('/') + suggestedName,
                tr("PNG 图片 (*.png)"));
        });
    stats.setWindowTitle(WindowTitle(stats.windowTitle()));
    LiveDialog::Run(stats, m_openStats);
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

void MainWindow::OnAboutBox() {
    if (LiveDialog::RaiseIfOpen(m_openAbout))
        return;
    AboutDialog about;
    LiveDialog::Run(about, m_openAbout);
}

void MainWindow::OnCloseApp() {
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
