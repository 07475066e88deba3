/*
 * Checks the desktop entry that starts the program at login, from its text up to the settings
 * check box that controls it. The first tests call Autostart directly for quoting, creation,
 * removal and the choice of folder. The rest click the box on a GeneralPage and look at three
 * places: the entry file, the setting in memory and the recorded messages. A click acts on the
 * entry and the setting at once, while Config.ini waits for OK. The setting has to be in place
 * before the page is built, because it decides whether the click checks or unchecks the box.
 */
#include "settings/SettingsTestSupport.h"

#include "platform/Autostart.h"
#include "settings/GeneralPage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The one text expected for every failure here, whether the folder cannot be used or the entry
// cannot be removed.
const QString kRegistryError = QStringLiteral("打开注册表出错！");

// Returns the value from the first line that starts with the key and an equals sign, so "Exec"
// does not match "TryExec=". The value may itself contain "=". A missing key and an empty value
// both give an empty string.
QString EntryLine(const QString& entry, const QString& key) {
    for (const QString& line : entry.split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// desktop-file-validate (desktop-file-utils) is the format's own checker.
void ExpectValidEntry(const QString& path) {
    // A failed ASSERT here leaves this helper alone; the calling test carries on.
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    ASSERT_TRUE(validate.waitForFinished()) << "desktop-file-validate did not run";
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    // The validator can print warnings and still exit with 0, so silence is required as well. The
    // failure message above is evaluated just when that check fails, so after a success the output
    // is still unread at this point.
    EXPECT_TRUE(validate.readAllStandardOutput().trimmed().isEmpty());
}

TEST(Autostart, ExecQuotesThePathAndPathNamesTheWorkingDirectory) {
    // The expected values are raw strings, so each backslash counts as written. One backslash in
    // the path becomes two by quoting and four by the string escape; a quote mark ends up with two
    // backslashes before it.
    const struct {
        const char* executable;
        const char* exec;
    } cases[] = {
        {"/usr/bin/kestova", R"("/usr/bin/kestova")"},
        {"/home/li lei/my apps/kestova", R"("/home/li lei/my apps/kestova")"},
        // Inside quotes ", `, $ and \ take a backslash; the string escapes then double every
        // backslash; % is doubled so it is not a field code.
        {R"(/opt/a"b`c$d\e%f/kestova)", R"("/opt/a\\"b\\`c\\$d\\\\e%%f/kestova")"},
        {"/opt/课堂 点名/kestova", R"("/opt/课堂 点名/kestova")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        const QString entry = Autostart::DesktopEntry(QString::fromUtf8(c.executable),
                                                      QStringLiteral("/home/li lei/课堂"));
        EXPECT_EQ(EntryLine(entry, QStringLiteral("Exec")), QString::fromUtf8(c.exec));
        // Path is a plain string and not a command line, so the space in it needs no quotes,
        // unlike in Exec.
        EXPECT_EQ(EntryLine(entry, QStringLiteral("Path")), "/home/li lei/课堂");
        EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
        EXPECT_EQ(EntryLine(entry, QStringLiteral("Type")), "Application");
        EXPECT_EQ(EntryLine(entry, QStringLiteral("Name")), "Kestova");
        EXPECT_EQ(EntryLine(entry, QStringLiteral("X-GNOME-Autostart-enabled")), "true");
    }
}

TEST(Autostart, CreatedEntryIsValidAndAtomic) {
    SettingsEnvironment environment;
    // The space and the dollar sign make the validator judge a command that really needs quoting
    // and escaping.
    const Autostart autostart(QStringLiteral("/opt/my apps/$kestova"));
    EXPECT_EQ(autostart.EntryPath(), environment.AutostartEntry());
    // Open() has to succeed while there is still no entry, as the next check confirms. It prepares
    // for the calls that follow and does not create the file.
    ASSERT_TRUE(autostart.Open());
    EXPECT_FALSE(autostart.Exists());
    ASSERT_TRUE(autostart.Create());
    EXPECT_TRUE(autostart.Exists());
    ExpectValidEntry(autostart.EntryPath());
    // The Hidden filter matters: without it a leftover temporary file with a leading dot would go
    // unnoticed.
    EXPECT_EQ(QDir(autostart.FolderPath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kestova.desktop")})
        << "no temporary file is left behind";
    ASSERT_TRUE(autostart.Remove());
    EXPECT_FALSE(autostart.Exists());
}

TEST(Autostart, DefaultsToDotConfigUnderHome) {
    SettingsEnvironment environment;
    ScopedEnv home("HOME", environment.WorkDir().toLocal8Bit());
    // An empty or relative XDG_CONFIG_HOME does not count under the base directory rules, so both
    // values must fall back to .config below HOME.
    for (const char* configHome : {"", "relative/config"}) {
        ScopedEnv xdg("XDG_CONFIG_HOME", QByteArray(configHome));
        EXPECT_EQ(Autostart().EntryPath(),
                  environment.WorkDir() + QStringLiteral("/.config/autostart/kestova.desktop"))
            << configHome;
    }
}

class AutostartClick : public ::testing::Test {
protected:
    void SetUp() override {
        // A usable hot key and a delay within 1 to 60 let a later click on OK pass the page's
        // checks and reach the file.
        m_environment.App().config.SetHotKey(QStringLiteral("ctrl+alt+a"));
        m_environment.App().config.SetSwitchDelay(5);
    }

    SettingsEnvironment m_environment;
};

TEST_F(AutostartClick, CheckingCreatesTheEntryForThisProgramAndFolder) {
    // The box therefore opens unchecked, and the click below checks it.
    m_environment.App().config.SetOpenStart(false);
    GeneralPage page(m_environment.App().config, m_environment.App().speaker);
    page.findChild<QCheckBox*>(QStringLiteral("autostart"))->click();
    EXPECT_TRUE(m_environment.App().config.Current().openStart);
    EXPECT_TRUE(m_environment.Messages().Texts().isEmpty());
    const QString entry = ReadTextFile(m_environment.AutostartEntry());
    // The test program is the running application here, so its own path is expected in Exec. The
    // plain quotes match as long as that path holds no character that needs escaping.
    EXPECT_EQ(EntryLine(entry, QStringLiteral("Exec")),
              QStringLiteral("\"%1\"").arg(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(EntryLine(entry, QStringLiteral("Path")), QDir::currentPath());
    ExpectValidEntry(m_environment.AutostartEntry());
    EXPECT_TRUE(m_environment.ConfigKeys().isEmpty()) << "Config.ini waits for OK";
}

// An entry that is already there is not overwritten, even though its Exec names another program.
// The setting still turns on.
TEST_F(AutostartClick, AnExistingEntryIsLeftAlone) {
    m_environment.App().config.SetOpenStart(false);
    const QString foreign = QStringLiteral("[Desktop Entry]\nType=Application\nExec=/elsewhere\n");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_environment.AutostartEntry()).path()));
    WriteTextFile(m_environment.AutostartEntry(), foreign);
    GeneralPage page(m_environment.App().config, m_environment.App().speaker);
    page.findChild<QCheckBox*>(QStringLiteral("autostart"))->click();
    EXPECT_TRUE(m_environment.App().config.Current().openStart);
    EXPECT_EQ(ReadTextFile(m_environment.AutostartEntry()), foreign);
}

// Unchecking goes by the file's path alone; what the file holds plays no part.
TEST_F(AutostartClick, UncheckingDeletesTheEntryWhateverItHolds) {
    m_environment.App().config.SetOpenStart(true);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_environment.AutostartEntry()).path()));
    WriteTextFile(m_environment.AutostartEntry(), QStringLiteral("not even an entry"));
    GeneralPage page(m_environment.App().config, m_environment.App().speaker);
    QCheckBox* box = page.findChild<QCheckBox*>(QStringLiteral("autostart"));
    // The click toggles, so from an unchecked box the test would take the creating path instead of
    // the deleting one.
    ASSERT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(m_environment.App().config.Current().openStart);
    EXPECT_FALSE(QFileInfo::exists(m_environment.AutostartEntry()));
    // OK then stores the new state.
    m_environment.Messages().Clear();
    QList<QAbstractButton*> buttons = page.findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->text() == QStringLiteral("确定"))
            button->click();
    }
    EXPECT_EQ(m_environment.ConfigKeys().value(QStringLiteral("open_start")), "0");
}

TEST_F(AutostartClick, UnusableFolderIsReportedAndChangesNothing) {
    // A regular file where a folder should be stops even root.
    WriteTextFile(m_environment.WorkDir() + QStringLiteral("/plain-file"), QStringLiteral("x"));
    // The configuration folder would have to lie below a regular file, so it can neither be
    // created nor opened.
    ScopedEnv xdg("XDG_CONFIG_HOME",
                  (m_environment.WorkDir() + QStringLiteral("/plain-file/config")).toLocal8Bit());
    // Covers both directions: false tries to create the entry and true tries to remove it. Either
    // way the setting must keep the value it had before the click.
    for (const bool openStart : {false, true}) {
        SCOPED_TRACE(openStart);
        m_environment.Messages().Clear();
        m_environment.App().config.SetOpenStart(openStart);
        GeneralPage page(m_environment.App().config, m_environment.App().speaker);
        page.findChild<QCheckBox*>(QStringLiteral("autostart"))->click();
        EXPECT_EQ(m_environment.Messages().Texts(), QStringList{kRegistryError});
        EXPECT_EQ(m_environment.App().config.Current().openStart, openStart);
    }
}

TEST_F(AutostartClick, EntryThatCannotBeRemovedIsReported) {
    // A folder in the entry's place cannot be removed as a file, not even by root.
    ASSERT_TRUE(QDir().mkpath(m_environment.AutostartEntry() + QStringLiteral("/x")));
    // Unlike the test before, the autostart folder is usable here and the removal itself fails.
    // The inner folder x also keeps the obstacle from being removed as an empty directory. The
    // setting stays on, matching what is still on disk.
    m_environment.App().config.SetOpenStart(true);
    GeneralPage page(m_environment.App().config, m_environment.App().speaker);
    page.findChild<QCheckBox*>(QStringLiteral("autostart"))->click();
    EXPECT_EQ(m_environment.Messages().Texts(), QStringList{kRegistryError});
    EXPECT_TRUE(m_environment.App().config.Current().openStart);
}

}  // namespace
