/*
 * Exercises the life of a DbConnection on an encrypted roster file: creating it, opening it by
 * connection string, closing or releasing it, and running transactions. A file has to be created
 * before it can be opened, and an open connection closed before it is opened again. Creation and
 * transaction errors arrive as DbError exceptions, while a failed Open returns false and leaves a
 * fixed text in GetErrorText and the details in LastOpenFailure.
 */
#include "DbTestSupport.h"
#include "support/TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbRecordset.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
const QString kFile = QStringLiteral("student.mdb");
const QString kOpenFailure = QStringLiteral("There is an error when open the connection!");

class DbConnectionTest : public testing::Test {
protected:
    // Declared before the connection, so it is destroyed after it and the folder outlives the open
    // file.
    ScopedWorkDir m_dir;
    DbConnection m_connection;
};

TEST_F(DbConnectionTest, CreateDatabaseMakesAnEncryptedFileAndNeverOverwritesOne) {
    m_connection.CreateDatabase(kProvider, kFile, QStringLiteral("ptkz"));
    const QByteArray created = ReadBytes(kFile);
    ASSERT_FALSE(created.isEmpty());
    // An unencrypted SQLite file starts with these 15 characters and a zero byte. The explicit
    // length of 16 takes the literal's terminator into the comparison.
    EXPECT_NE(created.left(16), QByteArray("SQLite format 3", 16));

    // A different password is used so that an overwrite would show twice: the bytes would change,
    // and the original password would no longer open the file.
    EXPECT_THROW(m_connection.CreateDatabase(kProvider, kFile, QStringLiteral("other")), DbError);
    EXPECT_EQ(ReadBytes(kFile), created);
    EXPECT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
}

TEST_F(DbConnectionTest, CreateDatabaseInAPlaceThatCannotHoldAFileRaisesAndCreatesNothing) {
    WriteBytes(QStringLiteral("plain-file"), "x");
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("read-only")));
    // Read and enter rights without the write right let the folder be looked into but take no new
    // entries.
    QFile::setPermissions(QStringLiteral("read-only"), QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        const char* path;
        bool rootCanWrite;
    };
    const Case cases[] = {
        {"plain-file/student.mdb", false},  // the parent is a regular file
        {"missing/student.mdb", false},     // the folder does not exist
        {"read-only/student.mdb", true},    // permissions do not bind root
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Root may write into the folder regardless of its permissions, so no error could be
        // expected there.
        if (c.rootCanWrite && geteuid() == 0)
            continue;
        // EXPECT_THROW would discard the exception, and the description has to be checked for the
        // path.
        try {
            m_connection.CreateDatabase(kProvider, QString::fromUtf8(c.path),
                                        QStringLiteral("ptkz"));
            ADD_FAILURE() << "no error raised";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.Description().contains(QString::fromUtf8(c.path)));
        }
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(c.path)));
    }
}

TEST_F(DbConnectionTest, OpenTakesThePasswordFromTheConnectionString) {
    // The password runs to the final ";", so it may hold ";" and "=" itself.
    const QString passwords[] = {QStringLiteral("ptkz"), QStringLiteral("p;w=d;"),
                                 QStringLiteral("密码 口令"), QStringLiteral("password=x")};
    for (const QString& password : passwords) {
        SCOPED_TRACE(qPrintable(password));
        // CreateDatabase refuses an existing file, so each password needs a folder of its own for
        // the same file name.
        ScopedWorkDir dir;
        DbConnection connection;
        connection.CreateDatabase(kProvider, kFile, password);
        // Reading only up to the first ";" would turn "p;w=d;" into "p", and this call would fail.
        EXPECT_TRUE(connection.Open(RosterConnectionString(password), {}, {}, -1));
        // An open connection refuses any Open, so without this Close the two failures below would
        // prove nothing about the passwords.
        ASSERT_TRUE(connection.Close());
        // One character too many and the first character alone both have to fail, which shows that
        // the password is compared whole.
        EXPECT_FALSE(
            connection.Open(RosterConnectionString(password + QStringLiteral("x")), {}, {}, -1));
        EXPECT_FALSE(connection.Open(RosterConnectionString(password.left(1)), {}, {}, -1));
    }
}

TEST_F(DbConnectionTest, OpenWithAWrongPasswordFailsWithTheFixedTextAndADetailedReason) {
    m_connection.CreateDatabase(kProvider, kFile, QStringLiteral("ptkz"));
    EXPECT_FALSE(m_connection.Open(RosterConnectionString(QStringLiteral("secret-guess")), {}, {},
                                   adConnectUnspecified));
    EXPECT_EQ(m_connection.GetErrorText(), kOpenFailure);
    EXPECT_EQ(m_connection.GetConnection(), nullptr);
    // SQLite reports a file it can't decrypt as not being a database. The reason may carry that
    // message but not the password that was tried.
    EXPECT_TRUE(m_connection.LastOpenFailure().contains(QStringLiteral("not a database")));
    EXPECT_FALSE(m_connection.LastOpenFailure().contains(QStringLiteral("secret-guess")));
}

TEST_F(DbConnectionTest, OpenNeverCreatesAFile) {
    // No file was created beforehand. SQLite can create a missing file while opening it, so the
    // absence is checked after the failure as well.
    EXPECT_FALSE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    EXPECT_EQ(m_connection.GetErrorText(), kOpenFailure);
    EXPECT_FALSE(QFile::exists(kFile));
}

TEST_F(DbConnectionTest, OpenOnAnOpenConnectionIsRefusedAndTheConnectionStaysUsable) {
    m_connection.CreateDatabase(kProvider, kFile, QStringLiteral("ptkz"));
    ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    EXPECT_FALSE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    EXPECT_EQ(m_connection.GetErrorText(), kOpenFailure);
    // Exec needs a live handle and a statement that succeeds, so this proves that the refused Open
    // left the first connection in place.
    Exec(m_connection, QStringLiteral("CREATE TABLE t (a INTEGER)"));
}

TEST_F(DbConnectionTest, CloseAndReleaseFollowTheirFlagsAndTexts) {
    m_connection.CreateDatabase(kProvider, kFile, QStringLiteral("ptkz"));
    ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    EXPECT_TRUE(m_connection.Close());
    EXPECT_EQ(m_connection.GetConnection(), nullptr);
    // Closing twice is a plain success and leaves no error text, unlike closing after Release
    // below.
    EXPECT_TRUE(m_connection.Close());
    EXPECT_EQ(m_connection.GetErrorText(), QString());

    ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    // Release goes further than Close: afterwards Close still returns true but sets an error text,
    // and Open fails even with the right password.
    m_connection.Release();
    EXPECT_EQ(m_connection.GetConnection(), nullptr);
    EXPECT_TRUE(m_connection.Close());
    EXPECT_EQ(m_connection.GetErrorText(), QStringLiteral("Connectin is not available!"));
    EXPECT_FALSE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    // A second Release on an already released connection has to be harmless.
    m_connection.Release();
}

TEST_F(DbConnectionTest, FileExistsForFilesAndFolders) {
    WriteBytes(QStringLiteral("a-file"), "x");
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("a-folder")));
    EXPECT_TRUE(DbConnection::FileExists(QStringLiteral("a-file")));
    EXPECT_TRUE(DbConnection::FileExists(QStringLiteral("a-folder")));
    EXPECT_TRUE(DbConnection::FileExists(m_dir.FilePath(QStringLiteral("a-file"))));
    EXPECT_FALSE(DbConnection::FileExists(QStringLiteral("missing")));
}

TEST_F(DbConnectionTest, TransactionsCommitOrRollBackEverything) {
    m_connection.CreateDatabase(kProvider, kFile, QStringLiteral("ptkz"));
    ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    Exec(m_connection, QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)"));
    // One recordset serves all the statements: a delete returns no rows and leaves it closed, so
    // it can be opened again at once.
    DbRecordset recordset;

    m_connection.BeginTrans();
    recordset.Open(QStringLiteral("delete from t"), m_connection);
    recordset.Open(QStringLiteral("select * from t"), m_connection);
    recordset.AddNew();
    recordset.PutInt(QStringLiteral("a"), 2);
    recordset.Update();
    recordset.Close();
    // Both changes have to vanish together: the deleted 1 comes back and the added 2 is gone.
    m_connection.RollbackTrans();
    EXPECT_EQ(Rows(m_connection, QStringLiteral("select a from t")), QStringList{"1"});

    m_connection.BeginTrans();
    recordset.Open(QStringLiteral("delete from t"), m_connection);
    m_connection.CommitTrans();
    EXPECT_TRUE(Rows(m_connection, QStringLiteral("select a from t")).isEmpty());

    EXPECT_THROW(m_connection.CommitTrans(), DbError);  // none begun
    m_connection.Close();
    // The connection is closed here, so there is nothing to begin a transaction on.
    EXPECT_THROW(m_connection.BeginTrans(), DbError);
}

}  // namespace
