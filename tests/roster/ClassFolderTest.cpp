/*
 * Runs ClassFolder against real files: which class names it accepts, and what creating, renaming
 * and removing a class do to its roster and backups. FileOf and BackupFolderOf turn a class name
 * into paths, which the tests hand to RosterStore and RosterBackups to look at the same class from
 * the other side. The operations return std::nullopt on success, so EXPECT_TRUE around a call
 * means that a refusal is expected.
 */
#include "support/SqlTestSupport.h"
#include "support/TestSupport.h"

#include "roster/ClassFolder.h"
#include "roster/RosterBackups.h"
#include "roster/RosterStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The command-line check below spells the same password out inside its SQL, so the two must change
// together.
const QString kPassword = QStringLiteral("ptkz");

// RefuseName gives a value when it objects, hence the negation. The pair of 20 and 21 characters
// fixes the length limit at 20, and the default class's own name is refused so that no second
// class can carry it.
TEST(ClassNames, NamesThatCouldLeaveTheFolderOrConfuseAreRefused) {
    const struct {
        QString name;
        bool allowed;
    } cases[] = {
        {QStringLiteral("二班"), true},      {QStringLiteral("Class 3 (A)"), true},
        {QString(20, QChar(0x73ED)), true},  {QString(), false},
        {QString(21, QChar(0x73ED)), false}, {QStringLiteral("默认班级"), false},
        {QStringLiteral(".hidden"), false},  {QStringLiteral(".."), false},
        {QStringLiteral("../二班"), false},  {QStringLiteral("a\\b"), false},
        {QStringLiteral("a:b"), false},      {QStringLiteral("a*b"), false},
        {QStringLiteral("a?b"), false},      {QStringLiteral("a\"b"), false},
        {QStringLiteral("a<b>"), false},     {QStringLiteral("a|b"), false},
        {QStringLiteral("a\nb"), false},     {QStringLiteral("a\tb"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        EXPECT_EQ(!ClassFolder::RefuseName(c.name), c.allowed);
    }
}

class ClassFolderTest : public testing::Test {
protected:
    // The checks use relative paths such as student.mdb and backups/classes, so they depend on the
    // working directory this member provides for each test.
    ScopedWorkDir m_dir;
};

TEST_F(ClassFolderTest, ANewClassIsARosterOfItsOwnThatTheCommandLineToolOpens) {
    ASSERT_EQ(ClassFolder::Create(QStringLiteral("二班"), kPassword), std::nullopt);
    ASSERT_EQ(ClassFolder::Create(QStringLiteral("B班"), kPassword), std::nullopt);
    ASSERT_EQ(ClassFolder::Create(QStringLiteral("A班"), kPassword), std::nullopt);
    // The classes were created as 二班, B班, A班, so the list follows its own order, with the default
    // class first. That class is listed although its student.mdb has not been created, as the next
    // check shows.
    EXPECT_EQ(ClassFolder::Names(), (QStringList{"默认班级", "A班", "B班", "二班"}));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("student.mdb")));
    EXPECT_TRUE(ClassFolder::Create(QStringLiteral("二班"), kPassword));  // taken
    EXPECT_TRUE(ClassFolder::Create(QStringLiteral("../x"), kPassword));
    // x.mdb is where a name that climbed one folder up would have left its file.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("x.mdb")));

    const QString sqlcipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    // Everything above has already been checked by this point; only the part that needs the
    // external tool is skipped.
    if (sqlcipher.isEmpty())
        GTEST_SKIP() << "the sqlcipher command-line tool is not installed";
    QProcess tool;
    tool.start(sqlcipher, {ClassFolder::FileOf(QStringLiteral("二班"))});
    // The key must be given before the first query, because SQLCipher cannot read the schema
    // without it.
    tool.write("PRAGMA key='ptkz';\nselect name from sqlite_master;\n");
    // End of input is what makes the tool quit; without it the wait would run into its 30-second
    // limit.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"_name_ten", "_name_abc", "_form", "_absent", "_round", "_history",
                           "_history_time"}));
}

TEST_F(ClassFolderTest, RenamingAndRemovingKeepTheRosterAndSpareTheDefaultClass) {
    ASSERT_EQ(ClassFolder::Create(QStringLiteral("二班"), kPassword), std::nullopt);
    const QByteArray roster = ReadBytes(ClassFolder::FileOf(QStringLiteral("二班")));

    // Both refusals must leave 二班 in place, since the rename that follows still has to find it.
    EXPECT_TRUE(ClassFolder::Rename(QStringLiteral("默认班级"), QStringLiteral("x")));
    EXPECT_TRUE(ClassFolder::Rename(QStringLiteral("二班"), QStringLiteral("a/b")));
    ASSERT_EQ(ClassFolder::Rename(QStringLiteral("二班"), QStringLiteral("三班")), std::nullopt);
    EXPECT_EQ(ClassFolder::Names(), (QStringList{"默认班级", "三班"}));
    // Equal bytes show that renaming moves the roster and does not rewrite it.
    EXPECT_EQ(ReadBytes(ClassFolder::FileOf(QStringLiteral("三班"))), roster);

    EXPECT_TRUE(ClassFolder::Remove(QStringLiteral("默认班级"), QDateTime::currentDateTime()));
    ASSERT_EQ(ClassFolder::Remove(QStringLiteral("三班"), QDateTime::currentDateTime()),
              std::nullopt);
    EXPECT_EQ(ClassFolder::Names(), QStringList{"默认班级"});
    // Removing a class leaves its roster behind as a backup. The list is built from the name
    // alone, so it can still be read once the class is gone.
    const std::vector<RosterBackup> kept =
        RosterBackups(ClassFolder::FileOf(QStringLiteral("三班")),
                      ClassFolder::BackupFolderOf(QStringLiteral("三班")))
            .List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].path.startsWith(QStringLiteral("backups/classes/三班-")));
    EXPECT_EQ(ReadBytes(kept[0].path), roster);
}

TEST_F(ClassFolderTest, BackupsFollowTheirClassThroughARenameAndANewClassAdoptsNone) {
    const QString from = QStringLiteral("二班");
    const QString to = QStringLiteral("三班");
    ASSERT_EQ(ClassFolder::Create(from, kPassword), std::nullopt);
    // Builds a new RosterBackups on each call, so the list reflects the folder after the latest
    // rename or creation.
    const auto backupsOf = [](const QString& name) {
        return RosterBackups(ClassFolder::FileOf(name), ClassFolder::BackupFolderOf(name)).List();
    };
    {
        // The inner block destroys the store before the rename, so that it no longer holds the
        // class's file.
        RosterStore store;
        store.UseFile(ClassFolder::FileOf(from), ClassFolder::BackupFolderOf(from));
        ASSERT_EQ(store.Open(kPassword), std::nullopt);
        // Each replacement leaves one backup, which gives the three copies expected below.
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(store.ReplaceRoster({QStringLiteral("学生%1").arg(i)}), std::nullopt);
    }
    const std::vector<RosterBackup> before = backupsOf(from);
    ASSERT_EQ(before.size(), 3u);
    std::vector<QByteArray> copies;
    // The contents are read now because the old paths stop being valid once the class is renamed.
    for (const RosterBackup& backup : before)
        copies.push_back(ReadBytes(backup.path));

    ASSERT_EQ(ClassFolder::Rename(from, to), std::nullopt);
    const std::vector<RosterBackup> moved = backupsOf(to);
    ASSERT_EQ(moved.size(), before.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(moved[i].madeAt, before[i].madeAt);
        EXPECT_EQ(ReadBytes(moved[i].path), copies[i]);
        // The copies' file names take the new class name as prefix, while their times and contents
        // stay the same.
        EXPECT_TRUE(QFileInfo(moved[i].path).fileName().startsWith(to + QLatin1Char('-')));
    }
    EXPECT_TRUE(backupsOf(from).empty());
    // The renamed class restores its own copies.
    RosterStore renamed;
    renamed.UseFile(ClassFolder::FileOf(to), ClassFolder::BackupFolderOf(to));
    ASSERT_EQ(renamed.Open(kPassword), std::nullopt);
    ASSERT_EQ(renamed.Restore(moved.back().path, kPassword), std::nullopt);
    renamed.Close();

    // Reusing the old name must start with no backups: the earlier copies now belong to 三班.
    ASSERT_EQ(ClassFolder::Create(from, kPassword), std::nullopt);
    EXPECT_TRUE(backupsOf(from).empty());
}

}  // namespace
