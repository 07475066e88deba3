/*
 * Runs ConfigFile against real Config.ini files in a scoped work folder and pins both the values
 * it loads and the text it leaves on disk. The parameterised test writes a case's file, lets
 * Ensure() complete or keep it, compares the text and only then calls Load() and compares the
 * settings. Two further tests cover where the database password comes from and the optional keys
 * that the default file does not name. Text is compared exactly, so line endings and key order
 * count.
 */
#include "support/TestSupport.h"

#include "config/ConfigFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The whole default text. It has one section and ends with a line break, which lets the opt-in
// test append a key and have it land in [Kestova].
const QString kDefaultFile = QStringLiteral(
    "[Kestova]\r\nopen_start=0\r\nhot_key=ctrl+alt+a\r\ntime_live=5\r\nnX=586\r\nnY=343\r\n"
    "nW=320\r\nnH=199\r\nScoring=2\r\n");

// Copies the settings behind the eight default keys into plain fields, so one comparison covers
// them and a failure prints them all. Draw mode, speech and draw count are not in it; the opt-in
// test checks those.
struct Loaded {
    bool openStart;
    QString hotKey;
    int timeLive, x, y, w, h, scoring;

    static Loaded From(const Settings& s) {
        return {s.openStart,          s.hotKey,
                s.switchDelaySeconds, s.panelPosition.x(),
                s.panelPosition.y(),  s.panelSize.width(),
                s.panelSize.height(), static_cast<int>(s.scoring)};
    }
    bool operator==(const Loaded&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Loaded; otherwise a mismatch would be printed as raw bytes.
void PrintTo(const Loaded& s, std::ostream* out) {
    *out << s.openStart << " " << s.hotKey.toStdString() << " " << s.timeLive << " " << s.x << " "
         << s.y << " " << s.w << " " << s.h << " " << s.scoring;
}

const Loaded kDefaults{false, QStringLiteral("ctrl+alt+a"), 5, 586, 343, 320, 199, 2};

struct ConfigCase {
    const char* what;   // the case's name
    const char* file;   // nullptr: no Config.ini
    // 0 when Ensure() returns false, which in these cases goes with rewritten defaults; 1 goes
    // with a file left exactly as it was.
    int kept;           // EnsureConfig's result
    const char* after;  // the file afterwards; nullptr: the defaults
    Loaded loaded;
};

void PrintTo(const ConfigCase& c, std::ostream* out) {
    *out << c.what;
}

class ConfigTest : public ::testing::TestWithParam<ConfigCase> {
protected:
    ScopedWorkDir m_dir;
};

}  // namespace

TEST_P(ConfigTest, EnsureThenLoad) {
    const ConfigCase& c = GetParam();
    const QString path = m_dir.FilePath(QStringLiteral("Config.ini"));
    if (c.file)
        WriteTextFile(path, QString::fromUtf8(c.file));
    ConfigFile config;
    EXPECT_EQ(config.Ensure(), c.kept != 0);
    // Checked before Load(), so a difference here comes from Ensure() alone.
    EXPECT_EQ(ReadTextFile(path), c.after ? QString::fromUtf8(c.after) : kDefaultFile);
    config.Load();
    EXPECT_EQ(Loaded::From(config.Current()), c.loaded);
}

// A non-empty hot_key decides everything: without it nnX=5 is discarded and 586 comes back, with
// it the file is untouched and absent keys load as 0, not as their defaults. On a rewrite other
// keys of the section survive after the eight, once each under a case-insensitive match, so
// class=二班 stays and the later CLASS=三班 goes. Numbers stop at the first character that does not
// fit: 7x gives 7, abc gives 0, +15 gives 15, and open_start=2 counts as true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigTest,
    ::testing::Values(
        ConfigCase{"NoFile", nullptr, 0, nullptr, kDefaults},
        ConfigCase{"EmptyHotKeyLosesEveryOtherSetting",
                   "[Kestova]\r\nhot_key=\r\nScoring=1\r\ntime_live=9\r\n", 0, nullptr, kDefaults},
        ConfigCase{"MissingHotKey", "[Kestova]\r\nnX=5\r\n", 0, nullptr, kDefaults},
        ConfigCase{"AHandSetPasswordStays", "[Kestova]\r\nDatabasePassword=secret\r\n", 0,
                   "[Kestova]\r\nopen_start=0\r\nhot_key=ctrl+alt+a\r\ntime_live=5\r\nnX=586\r\n"
                   "nY=343\r\nnW=320\r\nnH=199\r\nScoring=2\r\nDatabasePassword=secret\r\n",
                   kDefaults},
        ConfigCase{"EveryKeyButTheEightStaysOnceAndOtherSectionsGo",
                   "[Other]\nx=1\n[kestova]\nhot_key=\nnX=5\nclass=二班\nDrawMode=1\nSpeak=1\n"
                   "Language=en\nDatabasePassword=\"a=b; c\"\nCLASS=三班\nSCORING=1\n",
                   0,
                   "[Kestova]\r\nopen_start=0\r\nhot_key=ctrl+alt+a\r\ntime_live=5\r\nnX=586\r\n"
                   "nY=343\r\nnW=320\r\nnH=199\r\nScoring=2\r\nclass=二班\r\nDrawMode=1\r\n"
                   "Speak=1\r\nLanguage=en\r\nDatabasePassword=\"a=b; c\"\r\n",
                   kDefaults},
        ConfigCase{"OnlyAHotKeyIsKeptTheRestLoadsAsZero", "[Kestova]\r\nhot_key=ctrl+alt+q\r\n", 1,
                   "[Kestova]\r\nhot_key=ctrl+alt+q\r\n",
                   Loaded{false, QStringLiteral("ctrl+alt+q"), 0, 0, 0, 0, 0, 0}},
        ConfigCase{"IntegersParseAsAtoiDoes",
                   "[kestova]\nHOT_KEY = ctrl+alt+z\ntime_live= 7x\nnX=-20\nnY=abc\nnW=+15\n"
                   "open_start=2\nScoring=1\n",
                   1,
                   "[kestova]\nHOT_KEY = ctrl+alt+z\ntime_live= 7x\nnX=-20\nnY=abc\nnW=+15\n"
                   "open_start=2\nScoring=1\n",
                   Loaded{true, QStringLiteral("ctrl+alt+z"), 7, -20, 0, 15, 0, 1}}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.what); });

// An empty value counts as absent in both places: an empty variable falls through to the file, and
// an empty key to the fallback. A key in another section or a garbled file ends at the fallback
// too.
TEST(ConfigFilePassword, ComesFromTheEnvironmentThenTheConfigFile) {
    ScopedWorkDir dir;
    struct Case {
        std::optional<QByteArray> environment;
        const char* config;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, nullptr, "ptkz"},
        {std::nullopt, "[Kestova]\r\nDatabasePassword=班级;密码\r\n", "班级;密码"},
        {QByteArray(), "[Kestova]\r\nDatabasePassword=c1\r\n", "c1"},
        {QByteArray("e;1"), "[Kestova]\r\nDatabasePassword=c1\r\n", "e;1"},
        {std::nullopt, "[Kestova]\r\nDatabasePassword=\r\n", "ptkz"},
        {std::nullopt, "[Other]\r\nDatabasePassword=c1\r\n", "ptkz"},
        {std::nullopt, "\x01\x02 garbage ===\n[[[", "ptkz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv env("KESTOVA_DB_PASSWORD", c.environment);
        const QString config = dir.FilePath(QStringLiteral("Config.ini"));
        // The cases share one folder, so an earlier case's file must not answer for a case without
        // one.
        QFile::remove(config);
        if (c.config)
            WriteTextFile(config, QString::fromUtf8(c.config));
        EXPECT_EQ(ConfigFile(config).DatabasePassword(), QString::fromUtf8(c.expected));
        // Asking for the password must neither create a file nor alter one.
        EXPECT_EQ(QFile::exists(config), c.config != nullptr);
        if (c.config) {
            EXPECT_EQ(ReadTextFile(config), QString::fromUtf8(c.config));
        }
    }
}

// Values outside the known set fall back instead of failing: DrawMode=3 gives Random and Speak=2
// gives false. DrawCount is clamped to 1 to 10, so 11 becomes 10 and -5 becomes 1; text gives 1 as
// well.
TEST(ConfigFileOptIns, DrawModeSpeakAndDrawCountReadOnlyTheirNumbersAndANewFileNamesNone) {
    ScopedWorkDir dir;
    const struct {
        const char* line;  // nullptr: no such key
        DrawMode drawMode;
        bool speak;
        int drawCount;  // as Settings::DrawCount() gives it
    } cases[] = {
        {nullptr, DrawMode::Random, false, 1},
        {"DrawMode=0", DrawMode::Random, false, 1},
        {"DrawMode=1", DrawMode::Rounds, false, 1},
        {"DrawMode=2", DrawMode::LeastCalled, false, 1},
        {"DrawMode=3", DrawMode::Random, false, 1},
        {"DrawMode=-1", DrawMode::Random, false, 1},
        {"DrawMode=x1", DrawMode::Random, false, 1},
        {"Speak=0", DrawMode::Random, false, 1},
        {"Speak=1", DrawMode::Random, true, 1},
        {"Speak=2", DrawMode::Random, false, 1},
        {"Speak=yes", DrawMode::Random, false, 1},
        {"Speak=", DrawMode::Random, false, 1},
        {"DrawCount=3", DrawMode::Random, false, 3},
        {"DrawCount=10", DrawMode::Random, false, 10},
        {"DrawCount=11", DrawMode::Random, false, 10},
        {"DrawCount=0", DrawMode::Random, false, 1},
        {"DrawCount=-5", DrawMode::Random, false, 1},
        {"DrawCount=lots", DrawMode::Random, false, 1},
    };
    const QString path = dir.FilePath(QStringLiteral("Config.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "no key");
        QFile::remove(path);
        ConfigFile config(path);
        config.Ensure();
        EXPECT_EQ(ReadTextFile(path), kDefaultFile);
        if (c.line)
            WriteTextFile(path, kDefaultFile + QString::fromUtf8(c.line) + QStringLiteral("\r\n"));
        config.Load();
        EXPECT_EQ(config.Current().drawMode, c.drawMode);
        EXPECT_EQ(config.Current().speakName, c.speak);
        EXPECT_EQ(config.Current().DrawCount(), c.drawCount);
    }
}
