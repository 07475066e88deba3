/*
 * Brings the program to a usable state at start-up: makes sure ./Config.ini is there, loads it
 * into process-wide globals, then opens the roster database. The order matters, because LoadConfig
 * reads the file that EnsureConfig may just have written. A database failure does not stop the
 * start-up; it is shown to the user and recorded in g_bRosterAvailable.
 */
#include "app/KestovaDlg.h"

#include "app/Globals.h"
#include "app/ProfileFile.h"
#include "app/UserMessage.h"
#include "db/RosterBootstrap.h"

#include <QFile>
#include <QFileInfo>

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

CKestovaDlg::CKestovaDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(AppTitle());
}

bool CKestovaDlg::OnInitDialog() {
    EnsureConfig(kConfigFile);
    LoadConfig();
    InitDatabase();
    return true;
}

int CKestovaDlg::EnsureConfig(const QString& path) {
    if (QFileInfo::exists(path)) {
        // Only hot_key is tested, so a file that has one is kept as it is, even when other keys
        // are missing from it.
        if (!Profile::ReadString(path, kSection, QStringLiteral("hot_key")).isEmpty())
            return 1;
        // A file without a hot key is not trusted at all: it is replaced by the defaults.
        QFile::remove(path);
    }
    for (const auto& [key, value] : kDefaults)
        Profile::WriteString(path, kSection, QLatin1String(key), QLatin1String(value));
    return 0;
}

void CKestovaDlg::LoadConfig() {
    // Any number other than 0 counts as on.
    g_bOpenStart = ReadIntSetting("open_start") != 0;
    g_strHotKey = ReadSetting("hot_key");
    g_nTimeLive = ReadIntSetting("time_live");
    g_nX = ReadIntSetting("nX");
    g_nY = ReadIntSetting("nY");
    g_nW = ReadIntSetting("nW");
    g_nH = ReadIntSetting("nH");
    g_nScoring = ReadIntSetting("Scoring");
}

void CKestovaDlg::InitDatabase() {
    QString reason;
    // InitDatabase returns nothing, so this global is how the rest of the program learns the
    // outcome. The reason is passed on to the user only when Bootstrap fails.
    g_bRosterAvailable = Roster::Bootstrap(SharedConnection(), SharedRecordset(),
                                           Roster::PasswordSetting(kConfigFile), &reason);
    if (!g_bRosterAvailable)
        ShowMessage(reason + QStringLiteral("\r\n\r\n点名和打分暂时不能使用，文件没有被改动。"
                                            "请解决上述问题后重新启动 Kestova。"),
                    MessageIcon::Error);
}
