#include "support/TestSupport.h"

#include "app/Globals.h"
#include "app/MainWindow.h"

#include <gtest/gtest.h>

namespace {

const QString kDefaultFile = QStringLiteral(
    "[Kestova]\r\nopen_start=0\r\nhot_key=ctrl+alt+a\r\ntime_live=5\r\nnX=586\r\nnY=343\r\n"
    "nW=320\r\nnH=199\r\nScoring=2\r\n");

struct Settings {
    bool openStart;
    QString hotKey;
    int timeLive, x, y, w, h, scoring;

    static Settings Loaded() {
        return {g_bOpenStart, g_strHotKey, g_nTimeLive, g_nX, g_nY, g_nW, g_nH, g_nScoring};
    }
    bool operator==(const Settings&) const = default;
};

void PrintTo(const Settings& s, std::ostream* out) {
    *out << s.openStart << " " << s.hotKey.toStdString() << " " << s.timeLive << " " << s.x << " "
         << s.y << " " << s.w << " " << s.h << " " << s.scoring;
}

const Settings kDefaults{false, QStringLiteral("ctrl+alt+a"), 5, 586, 343, 320, 199, 2};

struct ConfigCase {
    const char* what;   // the case's name
    const char* file;   // nullptr: no Config.ini
    int kept;           // EnsureConfig's result
    const char* after;  // the file afterwards; nullptr: the defaults
    Settings loaded;
};

void PrintTo(const ConfigCase& c, std::ostream* out) {
    *out << c.what;
}

// Restores the process-wide settings after each case.
class ConfigTest : public ::testing::TestWithParam<ConfigCase> {
protected:
    ScopedWorkDir m_dir;
    SavedGlobals m_globals;
};

}  // namespace

TEST_P(ConfigTest, EnsureThenLoad) {
    const ConfigCase& c = GetParam();
    const QString path = m_dir.FilePath(QStringLiteral("Config.ini"));
    if (c.file)
        WriteTextFile(path, QString::fromUtf8(c.file));
    EXPECT_EQ(MainWindow::EnsureConfig(QStringLiteral("./Config.ini")), c.kept);
    EXPECT_EQ(ReadTextFile(path), c.after ? QString::fromUtf8(c.after) : kDefaultFile);
    MainWindow::LoadConfig();
    EXPECT_EQ(Settings::Loaded(), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigTest,
    ::testing::Values(
        ConfigCase{"NoFile", nullptr, 0, nullptr, kDefaults},
        ConfigCase{"EmptyHotKeyLosesEveryOtherSetting",
                   "[Kestova]\r\nhot_key=\r\nScoring=1\r\ntime_live=9\r\n", 0, nullptr, kDefaults},
        ConfigCase{"MissingHotKey", "[Kestova]\r\nnX=5\r\n", 0, nullptr, kDefaults},
        ConfigCase{"OnlyAHotKeyIsKeptTheRestLoadsAsZero", "[Kestova]\r\nhot_key=ctrl+alt+q\r\n", 1,
                   "[Kestova]\r\nhot_key=ctrl+alt+q\r\n",
                   Settings{false, QStringLiteral("ctrl+alt+q"), 0, 0, 0, 0, 0, 0}},
        ConfigCase{"IntegersParseAsAtoiDoes",
                   "[kestova]\nHOT_KEY = ctrl+alt+z\ntime_live= 7x\nnX=-20\nnY=abc\nnW=+15\n"
                   "open_start=2\nScoring=1\n",
                   1,
                   "[kestova]\nHOT_KEY = ctrl+alt+z\ntime_live= 7x\nnX=-20\nnY=abc\nnW=+15\n"
                   "open_start=2\nScoring=1\n",
                   Settings{true, QStringLiteral("ctrl+alt+z"), 7, -20, 0, 15, 0, 1}}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.what); });
