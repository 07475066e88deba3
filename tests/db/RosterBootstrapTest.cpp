/*
 * Puts files of many kinds in the place of student.mdb, runs Roster::Bootstrap on them and checks
 * the result, the message and the bytes on disk. A missing or half-made roster must end up with
 * its three tables, and a used one must keep its totals and lose its today marks. Anything else
 * must be refused with a message while the file stays as it was. The helpers share one connection
 * and recordset, and a successful Bootstrap leaves the connection open, so tests close it before
 * they read the file, replace it or start again.
 */
#include "DbTestSupport.h"
#include "support/TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbRecordset.h"
#include "db/RosterBootstrap.h"
#include "db/RosterSchema.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <functional>

namespace {

const QString kFile = QStringLiteral("student.mdb");
const QString kPassword = QStringLiteral("ptkz");

class RosterBootstrapTest : public testing::Test {
protected:
    bool Bootstrap(const QString& password = kPassword) {
        // Cleared before each run, so a message left by an earlier call cannot satisfy a later
        // check.
        m_error.clear();
        return Roster::Bootstrap(m_connection, m_recordset, kFile, password, &m_error);
    }

    // A roster that has been used: students with totals and today marks.
    void MakeUsedRoster() {
        // A failed ASSERT ends just the function it stands in and needs a void return type, which
        // is why this helper returns nothing.
        ASSERT_TRUE(Bootstrap()) << qPrintable(m_error);
        Exec(m_connection,
             QStringLiteral("INSERT INTO _name_ten VALUES (1, '甲', 17, 7);"
                            "INSERT INTO _name_ten VALUES (2, '乙', 5, 0);"
                            "INSERT INTO _name_abc VALUES (1, '甲', 1, 2, 0, 0, 'B');"
                            "INSERT INTO _name_abc VALUES (2, '乙', 0, 0, 0, 4, 'D')"));
        // Closed, so that the next Bootstrap meets the roster as a program start would: as a file
        // on disk.
        m_connection.Close();
    }

    ScopedWorkDir m_dir;
    DbConnection m_connection;
    DbRecordset m_recordset;
    QString m_error;
};

TEST_F(RosterBootstrapTest, ANewFileGetsExactlyTheThreeTablesAndIsEncrypted) {
    ASSERT_TRUE(Bootstrap()) << qPrintable(m_error);
    ASSERT_NE(m_connection.GetConnection(), nullptr);  // stays open for the program

    EXPECT_EQ(Rows(m_connection, QStringLiteral("select type, name from sqlite_master")),
              (QStringList{"table|_name_ten", "table|_name_abc", "table|_form"}));
    // Each column: position, name, type, nullable, no default, no key.
    const auto columns = [&](const char* table) {
        return Rows(m_connection, QStringLiteral("PRAGMA table_info(%1)").arg(table));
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
    EXPECT_TRUE(Rows(m_connection, QStringLiteral("select * from sqlite_master where type = "
                                                  "'index'"))
                    .isEmpty());
    EXPECT_TRUE(Rows(m_connection, QStringLiteral("select * from _name_ten")).isEmpty());

    // A plain SQLite file begins with these 15 characters and a zero byte; the explicit length 16
    // takes that zero into the comparison. An encrypted file has other bytes there.
    EXPECT_NE(ReadBytes(kFile).left(16), QByteArray("SQLite format 3", 16));
}

TEST_F(RosterBootstrapTest, TheCommandLineToolsSeeTheKeyedFileAsDesigned) {
    ASSERT_TRUE(Bootstrap()) << qPrintable(m_error);
    m_connection.Close();
    const QString sqlcipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (sqlcipher.isEmpty())
        GTEST_SKIP() << "the sqlcipher command-line tool is not installed";
    QProcess keyed;
    keyed.start(sqlcipher, {kFile});
    // Sent through standard input so that the key is set before the first statement that reads the
    // file.
    keyed.write("PRAGMA key='ptkz';\nselect name from sqlite_master;\n");
    // The end of input makes the tool quit. Without it the tool would wait for more statements
    // until the 30 seconds below ran out.
    keyed.closeWriteChannel();
    ASSERT_TRUE(keyed.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(keyed.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"_name_ten", "_name_abc", "_form"}));

    // Without the key, as plain SQLite reads it (the sqlite3 tool too, where installed).
    QStringList readers{sqlcipher};
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!sqlite3.isEmpty())
        readers << sqlite3;
    for (const QString& reader : readers) {
        SCOPED_TRACE(qPrintable(reader));
        QProcess unkeyed;
        // No key is given here, so the reader takes the encrypted first page for a header, finds
        // none and gives up with an error.
        unkeyed.start(reader, {kFile, QStringLiteral("select name from sqlite_master;")});
        ASSERT_TRUE(unkeyed.waitForFinished(30000));
        EXPECT_NE(unkeyed.exitCode(), 0);
        EXPECT_TRUE(unkeyed.readAllStandardError().contains("not a database"));
    }
}

TEST_F(RosterBootstrapTest, AStartWithAnExistingFileClearsTodayAndKeepsTotals) {
    MakeUsedRoster();
    ASSERT_TRUE(Bootstrap()) << qPrintable(m_error);
    // The third column is the total and keeps its 17 and 5; the last is 今日, where the 7 turns to
    // 0.
    EXPECT_EQ(Rows(m_connection, QStringLiteral("select * from _name_ten")),
              (QStringList{"1|甲|17|0", "2|乙|5|0"}));
    EXPECT_EQ(Rows(m_connection, QStringLiteral("select * from _name_abc")),
              (QStringList{"1|甲|1|2|0|0|", "2|乙|0|0|0|4|"}));
    // The cleared grade mark has to be an empty text. For a NULL typeof would answer null.
    EXPECT_EQ(Rows(m_connection, QStringLiteral("select typeof(今日) from _name_abc")),
              (QStringList{"text", "text"}));
    EXPECT_THROW(m_recordset.IsEOF(), DbError);  // left closed
}

TEST_F(RosterBootstrapTest, AWrongPasswordIsReportedAndTheFileIsLeftAlone) {
    MakeUsedRoster();
    const QByteArray before = ReadBytes(kFile);
    EXPECT_FALSE(Bootstrap(QStringLiteral("guessed-wrong")));
    // The message names the full path although Bootstrap was given a relative one, so the user can
    // tell which folder was meant.
    EXPECT_TRUE(m_error.contains(QDir::current().absoluteFilePath(kFile))) << qPrintable(m_error);
    EXPECT_TRUE(m_error.contains(QStringLiteral("密码不正确"))) << qPrintable(m_error);
    // The password that was tried must not show up in a message.
    EXPECT_FALSE(m_error.contains(QStringLiteral("guessed-wrong")));
    EXPECT_EQ(m_connection.GetConnection(), nullptr);
    EXPECT_EQ(ReadBytes(kFile), before);
}

// A plain database of the engine, made without a key.
QByteArray PlainDatabase(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE _name_ten (a); INSERT INTO _name_ten VALUES (1)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(path);
}

// The used roster with one byte changed at offset.
QByteArray Damaged(qsizetype offset) {
    QByteArray bytes = ReadBytes(kFile);
    // XOR with a value other than zero changes the byte whatever it held, so the damage is
    // certain.
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5a);
    return bytes;
}

TEST_F(RosterBootstrapTest, ForeignOrDamagedFilesAreRefusedAndLeftByteIdentical) {
    MakeUsedRoster();
    ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    // Looks up where the grade table starts, so that one case can damage that table alone. SQLite
    // counts pages from 1, so page n starts at (n - 1) * 1024: for page 3 and offset 200 the
    // changed byte is 2048 + 200 = 2248.
    const int abcPage = Rows(m_connection, QStringLiteral("select rootpage from sqlite_master "
                                                          "where name = '_name_abc'"))
                            .value(0)
                            .toInt();
    m_connection.Close();
    // Page 1 holds the schema and must stay intact, or the file would already be refused as having
    // a wrong password and the clearing would not be reached.
    ASSERT_GT(abcPage, 2);
    QByteArray random(4096, '\0');
    // A fixed formula in place of a random source gives the same bytes on every run, starting with
    // 13 and 151.
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);

    struct Case {
        const char* what;
        QByteArray bytes;
        QString reason;
    };
    // The bytes are gathered before the loop first overwrites the roster, since Damaged needs the
    // intact file. A wrong key and a broken first page both fail the cipher's check of that page,
    // so text, noise and damage share the wrong-password message. The unencrypted database can be
    // recognised and gets a reason of its own.
    const Case cases[] = {
        {"plain database", PlainDatabase(QStringLiteral("plain.db")),
         QStringLiteral("未加密的数据库")},
        {"text file", QByteArray("Name,Score\n甲,7\n"), QStringLiteral("密码不正确")},
        {"random bytes", random, QStringLiteral("密码不正确")},
        {"damaged first page", Damaged(100), QStringLiteral("密码不正确")},
        // _name_ten is cleared first; the failure on _name_abc must undo it.
        {"damaged grade table", Damaged((abcPage - 1) * 1024 + 200),
         QStringLiteral("无法清除今日成绩")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(kFile, c.bytes);
        EXPECT_FALSE(Bootstrap());
        EXPECT_TRUE(m_error.contains(kFile)) << qPrintable(m_error);
        EXPECT_TRUE(m_error.contains(c.reason)) << qPrintable(m_error);
        EXPECT_EQ(m_connection.GetConnection(), nullptr);
        // Holds for the damaged grade table too, although _name_ten was cleared before the
        // failure.
        EXPECT_EQ(ReadBytes(kFile), c.bytes);
    }
}

TEST_F(RosterBootstrapTest, AHalfMadeRosterGetsItsMissingTablesAndKeepsWhatItHas) {
    const QString provider = QString::fromUtf8(Roster::kProvider);
    struct Case {
        const char* what;
        // Leaves the file in the state in which a start was cut short; tenRows is what _name_ten
        // must hold after the next start.
        std::function<void()> make;
        QStringList tenRows;
    };
    const Case cases[] = {
        {"killed before the first page was written", [] { WriteBytes(kFile, {}); }, {}},
        {"killed before any table was made",
         [&] { m_connection.CreateDatabase(provider, kFile, kPassword); },
         {}},
        {"killed after the first table",
         [&] {
             m_connection.CreateDatabase(provider, kFile, kPassword);
             ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, -1));
             // Takes the column list from the schema, so the table has the shape Bootstrap expects
             // and just the other two are missing. Its row shows that an existing table is kept:
             // the total 3 stays and the today 3 becomes 0.
             Exec(m_connection, QStringLiteral("CREATE TABLE _name_ten ( %1 );"
                                               "INSERT INTO _name_ten VALUES (1, '甲', 3, 3)")
                                    .arg(QString::fromUtf8(Roster::kTenColumns)));
             m_connection.Close();
         },
         {"1|甲|3|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so kFile does not exist until make creates it and no case
        // inherits the previous roster.
        ScopedWorkDir dir;
        c.make();
        ASSERT_TRUE(Bootstrap()) << qPrintable(m_error);
        EXPECT_EQ(Rows(m_connection, QStringLiteral("select name from sqlite_master")),
                  (QStringList{"_name_ten", "_name_abc", "_form"}));
        EXPECT_EQ(Rows(m_connection, QStringLiteral("select * from _name_ten")), c.tenRows);
        m_connection.Close();
        EXPECT_NE(ReadBytes(kFile).left(16), QByteArray("SQLite format 3", 16));
    }
}

TEST_F(RosterBootstrapTest, ATableOfTheWrongShapeIsStillRefused) {
    m_connection.CreateDatabase(QString::fromUtf8(Roster::kProvider), kFile, kPassword);
    ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, -1));
    // The name is right, so the table counts as present, but it has no 今日 to clear. The two
    // missing tables must not remain in the file after the failure either, or the bytes would
    // differ.
    Exec(m_connection,
         QStringLiteral("CREATE TABLE _name_ten (a); INSERT INTO _name_ten VALUES (1)"));
    m_connection.Close();
    const QByteArray before = ReadBytes(kFile);
    EXPECT_FALSE(Bootstrap());
    EXPECT_TRUE(m_error.contains(QStringLiteral("无法清除今日成绩"))) << qPrintable(m_error);
    EXPECT_EQ(ReadBytes(kFile), before);
}

// Changes the library's defaults for every connection opened afterwards, as a newer library
// version would ship them; restores the shipped ones at the end of the scope.
class ScopedCipherDefaults {
public:
    ScopedCipherDefaults(int pageSize, int kdfIterations) {
        Set(QStringLiteral(
                "PRAGMA cipher_default_page_size = %1; PRAGMA cipher_default_kdf_iter = %2")
                .arg(pageSize)
                .arg(kdfIterations));
    }
    // Puts back fixed numbers, not values read on entry. Without this step the tests that follow
    // in the same process would run with the changed defaults.
    ~ScopedCipherDefaults() {
        Set(
            QStringLiteral("PRAGMA cipher_default_page_size = 1024; "
                           "PRAGMA cipher_default_kdf_iter = 64000"));
    }

private:
    static void Set(const QString& pragmas) {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        EXPECT_EQ(sqlite3_exec(db, pragmas.toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
};

TEST_F(RosterBootstrapTest, TheRosterFormatStaysTheSameWhateverTheLibraryDefaults) {
    const QByteArray golden = ReadBytes(TestPaths::Data() + QStringLiteral("/roster/golden.mdb"));
    // Bootstrap accepts an empty file as a half-made roster, so golden data that could not be read
    // has to be caught here.
    ASSERT_FALSE(golden.isEmpty());
    // Needs a name to last until the end of the test; a temporary would restore the defaults in
    // the same statement.
    const ScopedCipherDefaults newerLibrary(4096, 256000);
    WriteBytes(kFile, golden);
    ASSERT_TRUE(Bootstrap()) << qPrintable(m_error);
    EXPECT_EQ(Rows(m_connection, QStringLiteral("select * from _name_ten")),
              (QStringList{"1|林小舟|42|0", "2|陈一鸣|7|0"}));
    m_connection.Close();

    // A roster made now has the golden one's format: 1024-byte pages.
    ScopedWorkDir fresh;
    ASSERT_TRUE(Bootstrap()) << qPrintable(m_error);
    m_connection.Close();
    EXPECT_EQ(ReadBytes(kFile).size() % 1024, 0);
    // Pages of 4096 bytes would pass the check above as well, so the size decides. The schema and
    // three tables take at least four pages, which would be 16384 bytes at that page size.
    EXPECT_LT(ReadBytes(kFile).size(), 4 * 4096);
}

TEST_F(RosterBootstrapTest, AFolderInThePlaceOfTheFileIsRefused) {
    ASSERT_TRUE(QDir().mkdir(kFile));
    EXPECT_FALSE(Bootstrap());
    EXPECT_TRUE(m_error.contains(QStringLiteral("文件夹"))) << qPrintable(m_error);
    EXPECT_TRUE(QFileInfo(kFile).isDir());
}

TEST_F(RosterBootstrapTest, AReadOnlyRosterIsReportedAndLeftAlone) {
    if (geteuid() == 0)
        GTEST_SKIP() << "file modes do not bind root";
    MakeUsedRoster();
    const QByteArray before = ReadBytes(kFile);
    // Takes the write permission but leaves reading possible, so the refusal comes from the
    // missing write access and the bytes can still be compared.
    ASSERT_TRUE(QFile::setPermissions(kFile, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_FALSE(Bootstrap());
    EXPECT_TRUE(m_error.contains(QStringLiteral("只读"))) << qPrintable(m_error);
    EXPECT_EQ(ReadBytes(kFile), before);
}

TEST_F(RosterBootstrapTest, AWorkingFolderThatIsGoneIsReported) {
    // Works as root too, where a read-only folder would still take the file.
    ASSERT_TRUE(QDir().rmdir(m_dir.Path()));
    EXPECT_FALSE(Bootstrap());
    EXPECT_TRUE(m_error.contains(kFile)) << qPrintable(m_error);
    EXPECT_TRUE(m_error.contains(QStringLiteral("无法创建"))) << qPrintable(m_error);
    EXPECT_EQ(m_connection.GetConnection(), nullptr);
}

}  // namespace
