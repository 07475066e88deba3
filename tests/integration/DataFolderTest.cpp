/*
 * Checks two decisions made from environment variables: which Qt platform to use, and which folder
 * holds the program's data. The platform choice is tested first as a plain function of three
 * strings and then through the real environment. The DataHome tests point HOME into a temporary
 * folder, vary XDG_DATA_HOME, and follow Path and Enter through to the resulting working folder,
 * its permissions and the error text.
 */
#include "support/TestSupport.h"

#include "platform/DataHome.h"
#include "platform/DisplayPlatform.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Each row gives the values of WAYLAND_DISPLAY, DISPLAY and QT_QPA_PLATFORM in that order. An
// empty expectation means that the platform setting is to be left alone.
TEST(DisplayPlatform, XWaylandOnlyWhenWaylandWouldBeChosenAndXWaylandIsThere) {
    const struct {
        const char* wayland;
        const char* display;
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"wayland-0", ":0", "", "xcb"},
        {"wayland-0", ":0", "wayland", "xcb"},
        {"wayland-0", ":0", "wayland;xcb", "xcb"},
        {"wayland-0", ":0", "wayland-egl", "xcb"},
        // An explicit other choice is the user's.
        {"wayland-0", ":0", "offscreen", ""},
        {"wayland-0", ":0", "xcb", ""},
        // Without XWayland there is nothing to switch to.
        {"wayland-0", "", "", ""},
        // Plain X11.
        {"", ":0", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wayland) + "|" + c.display + "|" + c.chosen);
        EXPECT_EQ(DisplayPlatform::PlatformFor(c.wayland, c.display, c.chosen),
                  QByteArray(c.expected));
    }
}

TEST(DisplayPlatform, PreferXWaylandSetsTheEnvironment) {
    ScopedEnv wayland("WAYLAND_DISPLAY", QByteArray("wayland-0"));
    ScopedEnv display("DISPLAY", QByteArray(":7"));
    ScopedEnv platform("QT_QPA_PLATFORM", std::nullopt);
    DisplayPlatform::PreferXWayland();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");
}

// The order of the members matters: m_home is initialized from m_dir, and members are constructed
// in the order they are declared.
class DataHomeTest : public ::testing::Test {
protected:
    ScopedWorkDir m_dir;
    ScopedEnv m_home{"HOME", m_dir.FilePath(QStringLiteral("home")).toLocal8Bit()};
};

TEST_F(DataHomeTest, PathFollowsXdgDataHome) {
    const QString byDefault = m_dir.FilePath(QStringLiteral("home/.local/share/kestova"));
    const struct {
        // Unset and empty are separate cases that must give the same default. The last row also
        // shows that a trailing slash in the value does not end up doubled in the path.
        std::optional<QByteArray> xdgDataHome;
        QString expected;
    } cases[] = {
        {std::nullopt, byDefault},
        {QByteArray(""), byDefault},
        // Relative values are invalid and ignored.
        {QByteArray("data"), byDefault},
        {QByteArray("/srv/teacher/data/"), QStringLiteral("/srv/teacher/data/kestova")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("(unset)").toStdString());
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataHome::Path(), c.expected);
    }
}

TEST_F(DataHomeTest, EnterCreatesAPrivateFolderAndWorksThere) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    const QString expected = m_dir.FilePath(QStringLiteral("home/.local/share/kestova"));
    QString error;
    ASSERT_TRUE(DataHome::Enter(&error)) << error.toStdString();
    EXPECT_EQ(QDir::currentPath(), expected);
    // Masking with the group and other bits leaves out the owner's bits, so the check passes when
    // none of the six foreign permissions is set.
    EXPECT_EQ(QFileInfo(expected).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                   QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions())
        << "the roster's folder is the owner's alone";

    // Entering again keeps what is there.
    WriteTextFile(expected + QStringLiteral("/Config.ini"), QStringLiteral("kept"));
    // Leaving the folder first makes the second Enter do real work. The relative read below then
    // proves both that it changed back and that the file survived.
    QDir::setCurrent(m_dir.Path());
    ASSERT_TRUE(DataHome::Enter(&error));
    EXPECT_EQ(ReadTextFile(QStringLiteral("Config.ini")), QStringLiteral("kept"));
}

TEST_F(DataHomeTest, UnusableFolderIsReportedAndTheWorkingFolderStays) {
    WriteTextFile(m_dir.FilePath(QStringLiteral("file")), QStringLiteral("x"));
    const struct {
        const char* xdgDataHome;
        const char* complaint;
    } cases[] = {
        {"/file/data", "无法创建数据文件夹"},          // a parent that is a file
        {"/file-as-data-home", "无法进入数据文件夹"},  // the folder itself is a file
    };
    // The second case needs its parent folder to exist and a plain file to sit where the kestova
    // folder belongs, so that the failure comes from entering and not from creating.
    ASSERT_TRUE(QDir().mkpath(m_dir.FilePath(QStringLiteral("file-as-data-home"))));
    WriteTextFile(m_dir.FilePath(QStringLiteral("file-as-data-home/kestova")), QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome);
        ScopedEnv xdg("XDG_DATA_HOME", (m_dir.Path() + QLatin1String(c.xdgDataHome)).toLocal8Bit());
        QString error;
        EXPECT_FALSE(DataHome::Enter(&error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.complaint))) << error.toStdString();
        // Path is asked while this row's XDG_DATA_HOME is still in force, so it names the folder
        // that Enter just tried.
        EXPECT_TRUE(error.contains(DataHome::Path())) << error.toStdString();
        // currentPath reports a path with symbolic links resolved, so the expected folder has to
        // be made canonical before the two are compared.
        EXPECT_EQ(QDir::currentPath(), QFileInfo(m_dir.Path()).canonicalFilePath());
    }
}

}  // namespace
