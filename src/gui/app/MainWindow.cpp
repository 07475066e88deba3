#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/AppIcon.h"
#include "app/ContextMenu.h"
#include "app/DescriptionDialog.h"
#include "app/FloatingWindow.h"
#include "app/Globals.h"
#include "app/TrayIcon.h"
#include "app/UserMessage.h"
#include "config/ProfileFile.h"
#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterBootstrap.h"
#include "excel/ExcelBook.h"
#include "export/ScoreReport.h"
#include "platform/GlobalHotKeys.h"
#include "platform/HotKeyMapping.h"
#include "platform/TerminationSignals.h"
#include "report/TodayRankingWindow.h"
#include "report/TotalRankingWindow.h"
#include "rollcall/RunRollCall.h"
#include "settings/SettingsWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

#include <array>
#include <utility>

namespace {

const QString kConfigFile = QStringLiteral("./Config.ini");
const QString kSection = QStringLiteral("Kestova");

// The keys and defaults of a new configuration file, in the order they are written.
const std::array<std::pair<const char*, const char*>, 8> kDefaults = {{
    {"open_start", "0"},
    {"hot_key", "ctrl+alt+a"},
    {"time_live", "5"},
    {"nX", "586"},
    {"nY", "343"},
    {"nW", "320"},
    {"nH", "199"},
    {"Scoring", "2"},
}};

QString ReadSetting(const char* key) {
    return Profile::ReadString(kConfigFile, kSection, QLatin1String(key));
}

int ReadIntSetting(const char* key) {
    return Profile::Atoi(ReadSetting(key));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(GlobalHotKeys::Create(), parent) {}

MainWindow::MainWindow(std::unique_ptr<GlobalHotKeys> hotKeys, QWidget* parent)
    : QDialog(parent),
      m_hotKeys(std::move(hotKeys)),
      m_menu(new ContextMenu({
                                 .setting = [this] { OnSetting(); },
                                 .totalRanking = [this] { OnTotalRanking(); },
                                 .todayRanking = [this] { OnTodayRanking(); },
                                 .exportExcel = [this] { OnExportExcel(); },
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

bool MainWindow::OnInitDialog() {
    EnsureConfig(kConfigFile);
    LoadConfig();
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

int MainWindow::EnsureConfig(const QString& path) {
    if (QFileInfo::exists(path)) {
        if (!Profile::ReadString(path, kSection, QStringLiteral("hot_key")).isEmpty())
            return 1;
        // A file without a hot key is not trusted at all: it is replaced by the defaults.
        QFile::remove(path);
    }
    for (const auto& [key, value] : kDefaults)
        Profile::WriteString(path, kSection, QLatin1String(key), QLatin1String(value));
    return 0;
}

void MainWindow::LoadConfig() {
    g_bOpenStart = ReadIntSetting("open_start") != 0;
    g_strHotKey = ReadSetting("hot_key");
    g_nTimeLive = ReadIntSetting("time_live");
    g_nX = ReadIntSetting("nX");
    g_nY = ReadIntSetting("nY");
    g_nW = ReadIntSetting("nW");
    g_nH = ReadIntSetting("nH");
    g_nScoring = ReadIntSetting("Scoring");
}

void MainWindow::InitDatabase() {
    QString reason;
    g_bRosterAvailable = Roster::Bootstrap(SharedConnection(), SharedRecordset(),
                                           Roster::PasswordSetting(kConfigFile), &reason);
    if (!g_bRosterAvailable)
        ShowMessage(reason + QStringLiteral("\r\n\r\n点名和打分暂时不能使用，文件没有被改动。"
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
    try {
        ScoreReport::PrepareBook(g_excelBook);
    } catch (const ExcelError&) {
        // The export starts a workbook of its own when none is ready.
        g_excelBook.CloseExcel();
    }
}

void MainWindow::RegisterHotKeys() {
    m_hotKeyProblems.clear();
    for (const HotKeyMapping::Binding& binding : HotKeyMapping::BindingsFor(g_strHotKey)) {
        if (!m_hotKeys->Register(binding.id, binding.virtualKey))
            m_hotKeyProblems << m_hotKeys->ErrorText();
    }
}

void MainWindow::OnHotKey(int id) {
    if (id == HotKeyMapping::kMainHotKey || id == HotKeyMapping::kDefaultHotKey)
        RunRollCall();
}

void MainWindow::AddTrayIcon() {
    m_tray = new TrayIcon(this);
    // Queued, so that a roll call or menu does not run inside the tray's own mouse handling.
    connect(m_tray, &QSystemTrayIcon::activated, this, &MainWindow::OnTrayNotify,
            Qt::QueuedConnection);
    // Exported as a DBusMenu to StatusNotifierItem hosts, which hide an item without a menu.
    m_tray->setContextMenu(m_menu);
    m_tray->show();
}

void MainWindow::OnTrayNotify(QSystemTrayIcon::ActivationReason reason) {
    switch (m_tray->DoorFor(reason)) {
        case TrayIcon::Door::RollCall:
            RunRollCall();
            break;
        case TrayIcon::Door::None:
            break;
    }
}

void MainWindow::ShowFloatingWindow() {
    m_floatingWindow = std::make_unique<FloatingWindow>();
    connect(m_floatingWindow.get(), &FloatingWindow::RollCallRequested, this, &RunRollCall,
            Qt::QueuedConnection);
    connect(m_floatingWindow.get(), &FloatingWindow::MenuRequested, m_menu,
            [this](const QPoint& at) { m_menu->popup(at); });
    connect(m_floatingWindow.get(), &FloatingWindow::AboutRequested, this, &MainWindow::OnAboutBox,
            Qt::QueuedConnection);
    m_floatingWindow->OnInitDialog();
    m_floatingWindow->show();
}

void MainWindow::OnSetting() {
    SettingsWindow setting;
    setting.exec();
}

void MainWindow::OnTotalRanking() {
    TotalRankingWindow ranking;
    ranking.exec();
}

void MainWindow::OnTodayRanking() {
    TodayRankingWindow ranking;
    ranking.exec();
}

void MainWindow::OnExportExcel() {
    const QDateTime at = m_reportClock();
    ScoreReport::Export(g_excelBook, g_nScoring,
                        {m_reportAlign, m_reportNumFmt.code, m_reportBorder, m_reportFont}, at,
                        m_programFolder.isEmpty() ? ExcelBook::GetModuleDir() : m_programFolder);
}

void MainWindow::OnAbout() {
    DescriptionDialog about;
    about.exec();
}

void MainWindow::OnAboutBox() {
    AboutDialog about;
    about.exec();
}

void MainWindow::OnCloseApp() {
    m_hotKeys->Unregister(HotKeyMapping::kMainHotKey);
    m_hotKeys->Unregister(HotKeyMapping::kDefaultHotKey);
    if (m_tray)
        m_tray->hide();
    SharedConnection().Close();
    SharedRecordset().Release();
    SharedConnection().Release();
    // Nothing may use the roster from here on, not even a roll call whose panel is still up.
    g_bRosterAvailable = false;
    // Every open modal loop returns now, innermost first, and then the program's own loop with 0.
    QCoreApplication::exit(0);
    // Chosen while the start-up still waits for the teacher, the program's own loop has not
    // begun and would ignore that exit; the next loop to begin ends at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
