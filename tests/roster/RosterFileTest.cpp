/*
 * Opens student.mdb as a real file in a scratch folder, in states that run from new, used and
 * half-made to damaged, read-only or replaced by a folder. Most tests go through Bootstrap, which
 * opens the store, resets the today marks and keeps the outcome in m_error, where Kind and File
 * read it. MakeUsedRoster closes the store after filling it, so the tests built on it start from
 * what reached the disk. Where a refused roster must stay untouched, its bytes are read before and
 * compared after.
 */
#include "support/SqlTestSupport.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include "roster/RosterStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <unistd.h>
#include <functional>

namespace {

const QString kFile = QStringLiteral("student.mdb");
const QString kPassword = QStringLiteral("ptkz");

// Opening a roster file and the start-up reset that follows it at every start of Kestova.
class RosterFileTest : public testing::Test {
protected:
    // A start of Kestova: open, then the start-up reset; the store is left closed on a failure.
    bool Bootstrap(const QString& password = kPassword) {
        // A RosterStatus without a value means success, so the reset runs only on a store that
        // opened. The outcome stays in m_error until the next call, which overwrites it.
        m_error = m_store.Open(password);
        if (!m_error)
            m_error = m_store.ResetTodayMarks();
        if (m_error)
            m_store.Close();
        return !m_error;
    }
    SqliteConnection& Connection() { return m_store.Connection(); }
    // Engine is also the answer when there is no error, so this tells something only after a
    // failed Bootstrap.
    RosterErrorKind Kind() const { return m_error ? m_error->kind : RosterErrorKind::Engine; }
    QString File() const { return m_error ? m_error->file : QString(); }

    // A roster that has been used: students with totals and today marks.
    void MakeUsedRoster() {
        // ASSERT_TRUE returns from the function it stands in, which is why this helper has to
        // return void.
        ASSERT_TRUE(Bootstrap());
        Exec(Connection(),
             QStringLiteral("INSERT INTO _name_ten VALUES (1, '甲', 17, 7);"
                            "INSERT INTO _name_ten VALUES (2, '乙', 5, 0);"
                            "INSERT INTO _name_abc VALUES (1, '甲', 1, 2, 0, 0, 'B');"
                            "INSERT INTO _name_abc VALUES (2, '乙', 0, 0, 0, 4, 'D')"));
        // Closed here so that a test can read or replace the file's bytes and open it anew.
        m_store.Close();
    }

    // Declared before the store: members are destroyed in reverse order, so the store goes before
    // the folder that holds its file.
    ScopedWorkDir m_dir;
    RosterStore m_store;
    RosterStatus m_error;
};

TEST_F(RosterFileTest, ANewFileGetsTheThreeTablesAndTheDrawsAndIsEncrypted) {
    ASSERT_TRUE(Bootstrap());
    ASSERT_TRUE(m_store.IsOpen());  // stays open for the program

    // Six tables and one index, compared in the order the engine lists them. A new table needs its
    // entry at the matching place, here and in the other lists of names in these tests.
    EXPECT_EQ(Rows(Connection(), QStringLiteral("select type, name from sqlite_master")),
              (QStringList{"table|_name_ten", "table|_name_abc", "table|_form", "table|_absent",
                           "table|_round", "table|_history", "index|_history_time"}));
    // Each column: position, name, type, nullable, no default, no key.
    const auto columns = [&](const char* table) {
        return Rows(Connection(), QStringLiteral("PRAGMA table_info(%1)").arg(table));
    };
    EXPECT_EQ(columns("_name_ten"),
              (QStringList{"0|序号|INTEGER|0|NULL|0", "1|姓名|VARCHAR(20)|0|NULL|0",
                           "2|总分|INTEGER|0|NULL|0", "3|今日|INTEGER|0|NULL|0"}));
    EXPECT_EQ(columns("_name_abc"),
              (QStringList{"0|序号|INTEGER|0|NULL|0", "1|姓名|VARCHAR(20)|0|NULL|0",
                           "2|A|INTEGER|0|NULL|0", "3|B|INTEGER|0|NULL|0", "4|C|INTEGER|0|NULL|0",
                           "5|D|INTEGER|0|NULL|0", "6|今日|VARCHAR(1)|0|NULL|0"}));
    EXPECT_EQ(columns("_form"),
              (QStringList{"0|序号|INTEGER|0|NULL|0", "1|诗句|VARCHAR(50)|0|NULL|0"}));
    EXPECT_TRUE(Rows(Connection(), QStringLiteral("select * from _name_ten")).isEmpty());

    // The literal has 15 characters; the length of 16 takes in its closing zero byte, which is
    // part of the header of a plain SQLite file.
    EXPECT_NE(ReadBytes(kFile).left(16), QByteArray("SQLite format 3", 16));
}

TEST_F(RosterFileTest, TheCommandLineToolsSeeTheKeyedFileAsDesigned) {
    ASSERT_TRUE(Bootstrap());
    // The file is released before another process reads it.
    m_store.Close();
    const QString sqlcipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (sqlcipher.isEmpty())
        GTEST_SKIP() << "the sqlcipher command-line tool is not installed";
    QProcess keyed;
    keyed.start(sqlcipher, {kFile});
    // The key has to be given before the first statement that reads the file, or that statement
    // fails.
    keyed.write("PRAGMA key='ptkz';\nselect name from sqlite_master;\n");
    // End of input is what makes the tool exit; without it waitForFinished would run into its 30
    // seconds.
    keyed.closeWriteChannel();
    ASSERT_TRUE(keyed.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(keyed.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"_name_ten", "_name_abc", "_form", "_absent", "_round", "_history",
                           "_history_time"}));

    // Without the key, as plain SQLite reads it (the sqlite3 tool too, where installed).
    QStringList readers{sqlcipher};
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!sqlite3.isEmpty())
        readers << sqlite3;
    for (const QString& reader : readers) {
        SCOPED_TRACE(qPrintable(reader));
        QProcess unkeyed;
        unkeyed.start(reader, {kFile, QStringLiteral("select name from sqlite_master;")});
        ASSERT_TRUE(unkeyed.waitForFinished(30000));
        // Both signs are needed: the exit code shows that the query failed, the message that it
        // failed because the content was not recognised.
        EXPECT_NE(unkeyed.exitCode(), 0);
        EXPECT_TRUE(unkeyed.readAllStandardError().contains("not a database"));
    }
}

TEST_F(RosterFileTest, AStartWithAnExistingFileClearsTodayAndKeepsTotals) {
    MakeUsedRoster();
    ASSERT_TRUE(Bootstrap());
    // The totals 17 and 5 stay, while the 7 of today becomes 0.
    EXPECT_EQ(Rows(Connection(), QStringLiteral("select * from _name_ten")),
              (QStringList{"1|甲|17|0", "2|乙|5|0"}));
    // The counts per grade stay and the marks B and D are emptied, which leaves nothing after the
    // last bar.
    EXPECT_EQ(Rows(Connection(), QStringLiteral("select * from _name_abc")),
              (QStringList{"1|甲|1|2|0|0|", "2|乙|0|0|0|4|"}));
    // The type tells an empty text from NULL: a mark cleared to NULL would give "null" here.
    EXPECT_EQ(Rows(Connection(), QStringLiteral("select typeof(今日) from _name_abc")),
              (QStringList{"text", "text"}));
}

TEST_F(RosterFileTest, ReopeningKeepsTodayOnlyTheStartUpResetClearsIt) {
    // Open alone must not touch the marks. The second round would show a change that the first one
    // had written to the file, and the reset after the loop proves that the marks could still be
    // cleared.
    MakeUsedRoster();
    // A switch, a rename, a restore: the file is opened again without a new start of Kestova.
    for (int reopen = 0; reopen < 2; ++reopen) {
        ASSERT_EQ(m_store.Open(kPassword), std::nullopt);
        EXPECT_EQ(Rows(Connection(), QStringLiteral("select 今日 from _name_ten")),
                  (QStringList{"7", "0"}));
        EXPECT_EQ(Rows(Connection(), QStringLiteral("select 今日 from _name_abc")),
                  (QStringList{"B", "D"}));
        m_store.Close();
    }
    ASSERT_EQ(m_store.Open(kPassword), std::nullopt);
    ASSERT_EQ(m_store.ResetTodayMarks(), std::nullopt);
    EXPECT_EQ(Rows(Connection(), QStringLiteral("select 今日 from _name_ten")),
              (QStringList{"0", "0"}));
}

TEST_F(RosterFileTest, AWrongPasswordIsReportedAndTheFileIsLeftAlone) {
    MakeUsedRoster();
    const QByteArray before = ReadBytes(kFile);
    EXPECT_FALSE(Bootstrap(QStringLiteral("guessed-wrong")));
    EXPECT_EQ(Kind(), RosterErrorKind::WrongPasswordOrDamaged);
    // The error names the file by its absolute path, although the store works with a relative one.
    EXPECT_EQ(File(), QDir::current().absoluteFilePath(kFile));
    // The detail text may be shown or logged, so the password tried must not appear in it.
    EXPECT_FALSE(m_error->detail.contains(QStringLiteral("guessed-wrong")));
    EXPECT_EQ(m_store.IsOpen(), false);
    EXPECT_EQ(ReadBytes(kFile), before);
}

// A plain database of the engine, made without a key.
QByteArray PlainDatabase(const QString& path) {
    // The table bears the name of a roster table, so the refusal expected for this file cannot
    // come from that name being absent.
    SqliteConnection::Create(path, QString());
    SqliteConnection plain;
    plain.Open(path, QString());
    Exec(plain, QStringLiteral("CREATE TABLE _name_ten (a); INSERT INTO _name_ten VALUES (1)"));
    return ReadBytes(path);
}

// The used roster with one byte changed at offset.
QByteArray Damaged(qsizetype offset) {
    // XOR with a value other than zero changes the byte whatever it was, and the length stays the
    // same. The offset must lie inside the file.
    QByteArray bytes = ReadBytes(kFile);
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5a);
    return bytes;
}

TEST_F(RosterFileTest, ForeignOrDamagedFilesAreRefusedAndLeftByteIdentical) {
    MakeUsedRoster();
    ASSERT_EQ(m_store.Open(kPassword), std::nullopt);
    // The root page is looked up rather than assumed. Pages count from 1, so page n starts at byte
    // (n - 1) * 1024; for page 3, offset 200 within the page is byte 2248.
    const int abcPage = Rows(Connection(), QStringLiteral("select rootpage from sqlite_master "
                                                          "where name = '_name_abc'"))
                            .value(0)
                            .toInt();
    m_store.Close();
    // Page 1 holds the schema. Damage there would already make the open fail, and the last case
    // could not reach the reset.
    ASSERT_GT(abcPage, 2);
    // Bytes from a fixed formula, 13 and 151 being the first two, so each run tests the same
    // content.
    QByteArray random(4096, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);

    struct Case {
        const char* what;
        QByteArray bytes;
        RosterErrorKind kind;
    };
    // The whole array is built before the loop starts. Damaged reads kFile, which must still be
    // the used roster then; from the first round on the loop overwrites it.
    const Case cases[] = {
        {"plain database", PlainDatabase(QStringLiteral("plain.db")),
         RosterErrorKind::FileIsPlainDatabase},
        {"text file", QByteArray("Name,Score\n甲,7\n"), RosterErrorKind::WrongPasswordOrDamaged},
        {"random bytes", random, RosterErrorKind::WrongPasswordOrDamaged},
        {"damaged first page", Damaged(100), RosterErrorKind::WrongPasswordOrDamaged},
        // _name_ten is cleared first; the failure on _name_abc must undo it.
        {"damaged grade table", Damaged((abcPage - 1) * 1024 + 200),
         RosterErrorKind::TodayResetFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(kFile, c.bytes);
        // The failed Bootstrap also closes the store, which lets the next round replace the file.
        EXPECT_FALSE(Bootstrap());
        EXPECT_EQ(Kind(), c.kind);
        EXPECT_TRUE(File().endsWith(kFile));
        EXPECT_EQ(m_store.IsOpen(), false);
        EXPECT_EQ(ReadBytes(kFile), c.bytes);
    }
}

TEST_F(RosterFileTest, AHalfMadeRosterGetsItsMissingTablesAndKeepsWhatItHas) {
    struct Case {
        const char* what;
        // Runs after the round has its own folder, so the relative kFile lands there and no round
        // sees the file of another.
        std::function<void()> make;
        // The rows expected after the start, with today already cleared: 3 and 3 go in, 3 and 0
        // come out.
        QStringList tenRows;
    };
    const Case cases[] = {
        {"killed before the first page was written", [] { WriteBytes(kFile, {}); }, {}},
        {"killed before any table was made",
         [] { SqliteConnection::Create(kFile, kPassword); },
         {}},
        {"killed after the first table",
         [&] {
             // The connection is local to the lambda and is gone before Bootstrap opens the same
             // file. The column list comes from Roster, so this table has the right shape and its
             // row must survive.
             SqliteConnection::Create(kFile, kPassword);
             SqliteConnection connection;
             connection.Open(kFile, kPassword);
             Exec(connection, QStringLiteral("CREATE TABLE _name_ten ( %1 );"
                                             "INSERT INTO _name_ten VALUES (1, '甲', 3, 3)")
                                  .arg(QString::fromUtf8(Roster::kTenColumns)));
         },
         {"1|甲|3|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir dir;
        c.make();
        ASSERT_TRUE(Bootstrap());
        EXPECT_EQ(
            Rows(Connection(), QStringLiteral("select name from sqlite_master "
                                              "where type = 'table'")),
            (QStringList{"_name_ten", "_name_abc", "_form", "_absent", "_round", "_history"}));
        EXPECT_EQ(Rows(Connection(), QStringLiteral("select * from _name_ten")), c.tenRows);
        // Closed before the bytes are read and before the folder of this round goes away.
        m_store.Close();
        EXPECT_NE(ReadBytes(kFile).left(16), QByteArray("SQLite format 3", 16));
    }
}

TEST_F(RosterFileTest, ATableOfTheWrongShapeIsStillRefused) {
    {
        // The block ends the connection's life before the store opens the file.
        SqliteConnection::Create(kFile, kPassword);
        SqliteConnection connection;
        connection.Open(kFile, kPassword);
        Exec(connection,
             QStringLiteral("CREATE TABLE _name_ten (a); INSERT INTO _name_ten VALUES (1)"));
    }
    // The missing tables are added; the one of the wrong shape is refused by the reset.
    ASSERT_EQ(m_store.Open(kPassword), std::nullopt);
    m_store.Close();
    // Taken after a first open, because that open adds the missing tables and so changes the file.
    // What follows may change nothing: the open finds its tables, and the reset fails on a table
    // that has no column 今日.
    const QByteArray before = ReadBytes(kFile);
    EXPECT_FALSE(Bootstrap());
    EXPECT_EQ(Kind(), RosterErrorKind::TodayResetFailed);
    EXPECT_EQ(ReadBytes(kFile), before);
}

// Changes the library's defaults for every connection opened afterwards, as a newer library
// version would ship them; restores the shipped ones at the end of the scope.
class ScopedCipherDefaults {
public:
    // The defaults belong to the library and not to a connection, so they outlast the short-lived
    // one that Set uses.
    ScopedCipherDefaults(int pageSize, int kdfIterations) {
        Set(QStringLiteral(
                "PRAGMA cipher_default_page_size = %1; PRAGMA cipher_default_kdf_iter = %2")
                .arg(pageSize)
                .arg(kdfIterations));
    }
    // Writes fixed values and not the ones found at the start, so two of these scopes must not be
    // nested: the end of the inner one would also end the outer one's settings.
    ~ScopedCipherDefaults() {
        Set(
            QStringLiteral("PRAGMA cipher_default_page_size = 1024; "
                           "PRAGMA cipher_default_kdf_iter = 64000"));
    }

private:
    static void Set(const QString& pragmas) {
        SqliteConnection memory;
        memory.Open(QStringLiteral(":memory:"), QString());
        Exec(memory, pragmas);
    }
};

TEST_F(RosterFileTest, TheRosterFormatStaysTheSameWhateverTheLibraryDefaults) {
    const QByteArray golden = ReadBytes(TestPaths::Data() + QStringLiteral("/roster/golden.mdb"));
    ASSERT_FALSE(golden.isEmpty());
    // Needs a name: an unnamed temporary would restore the shipped defaults at the end of this
    // statement.
    const ScopedCipherDefaults newerLibrary(4096, 256000);
    // Works on a copy, since the start writes to the file and the golden one must stay as it is.
    WriteBytes(kFile, golden);
    ASSERT_TRUE(Bootstrap());
    EXPECT_EQ(Rows(Connection(), QStringLiteral("select * from _name_ten")),
              (QStringList{"1|林小舟|42|0", "2|陈一鸣|7|0"}));
    m_store.Close();

    // A roster made now has the golden one's format: 1024-byte pages.
    ScopedWorkDir fresh;
    ASSERT_TRUE(Bootstrap());
    m_store.Close();
    EXPECT_EQ(ReadBytes(kFile).size() % 1024, 0);
    // A multiple of 1024 would also fit 4096-byte pages, so the size decides. The schema page, six
    // tables and one index take at least 8 pages: 8192 bytes at 1024 each, but 32768 at 4096,
    // above the limit of 16384.
    EXPECT_LT(ReadBytes(kFile).size(), 4 * 4096);
}

TEST_F(RosterFileTest, AFolderInThePlaceOfTheFileIsRefused) {
    ASSERT_TRUE(QDir().mkdir(kFile));
    EXPECT_FALSE(Bootstrap());
    EXPECT_EQ(Kind(), RosterErrorKind::FileIsFolder);
    EXPECT_TRUE(QFileInfo(kFile).isDir());
}

TEST_F(RosterFileTest, AReadOnlyRosterIsReportedAndLeftAlone) {
    // Root may write to a file whatever its mode, so the refusal could not be provoked.
    if (geteuid() == 0)
        GTEST_SKIP() << "file modes do not bind root";
    MakeUsedRoster();
    const QByteArray before = ReadBytes(kFile);
    ASSERT_TRUE(QFile::setPermissions(kFile, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_FALSE(Bootstrap());
    EXPECT_EQ(Kind(), RosterErrorKind::FileReadOnly);
    EXPECT_EQ(ReadBytes(kFile), before);
}

// rmdir removes only an empty folder, so nothing may be written to it before this point. The store
// then has no place to create its file, which is told apart from a file that exists but cannot be
// used.
TEST_F(RosterFileTest, AWorkingFolderThatIsGoneIsReported) {
    // Works as root too, where a read-only folder would still take the file.
    ASSERT_TRUE(QDir().rmdir(m_dir.Path()));
    EXPECT_FALSE(Bootstrap());
    EXPECT_TRUE(File().endsWith(kFile));
    EXPECT_EQ(Kind(), RosterErrorKind::FileUncreatable);
    EXPECT_EQ(m_store.IsOpen(), false);
}

}  // namespace
