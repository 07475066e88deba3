/*
 * Exercises the SQLite wrapper against real encrypted files: creating and opening them, binding
 * and reading statements, and committing or undoing transactions. Every test works in its own
 * temporary directory with the fixture's connection, and most start from a table t that holds the
 * single row 1. Failures are expected as SqliteError, whereas Rollback reports by returning a text
 * that is empty on success. Several tests use inner blocks to choose the moment when a transaction
 * guard's destructor runs.
 */
#include "support/SqlTestSupport.h"
#include "support/TestSupport.h"

#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"
#include "sqlite/SqliteTransaction.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A relative path, so the file it names depends on which ScopedWorkDir is current.
const QString kFile = QStringLiteral("student.mdb");
const QString kPassword = QStringLiteral("ptkz");

// The directory is declared first, so the connection is destroyed before the directory that holds
// its file.
class SqliteTest : public testing::Test {
protected:
    // Create is static and leaves m_connection untouched, so Open has to follow before any SQL can
    // run.
    void OpenWithTable() {
        SqliteConnection::Create(kFile, kPassword);
        m_connection.Open(kFile, kPassword);
        Exec(m_connection, QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)"));
    }
    QStringList Values() { return Rows(m_connection, QStringLiteral("select a from t")); }

    ScopedWorkDir m_dir;
    SqliteConnection m_connection;
};

TEST_F(SqliteTest, CreateMakesAnEncryptedFileAndNeverOverwritesOne) {
    SqliteConnection::Create(kFile, kPassword);
    const QByteArray created = ReadBytes(kFile);
    ASSERT_FALSE(created.isEmpty());
    // An unencrypted database starts with these 15 characters and a zero byte, which the length of
    // 16 takes in. Not finding them shows that even the header is encrypted.
    EXPECT_NE(created.left(16), QByteArray("SQLite format 3", 16));

    // A refused Create must leave the existing file alone: its bytes stay the same and the first
    // password still opens it.
    EXPECT_THROW(SqliteConnection::Create(kFile, QStringLiteral("other")), SqliteError);
    EXPECT_EQ(ReadBytes(kFile), created);
    EXPECT_NO_THROW(m_connection.Open(kFile, kPassword));
}

TEST_F(SqliteTest, CreateInAPlaceThatCannotHoldAFileRaisesAndCreatesNothing) {
    WriteBytes(QStringLiteral("plain-file"), "x");
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("read-only")));
    // Read and execute without write lets the folder be entered but stops files from being created
    // in it.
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
        // Root could create the file in the read-only folder, so that case is skipped for root;
        // the other two still run.
        if (c.rootCanWrite && geteuid() == 0)
            continue;
        // A try block rather than EXPECT_THROW, because the message is inspected too: it has to
        // name the path that failed.
        try {
            SqliteConnection::Create(QString::fromUtf8(c.path), kPassword);
            ADD_FAILURE() << "no error raised";
        } catch (const SqliteError& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.path)));
        }
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(c.path)));
    }
}

TEST_F(SqliteTest, OnlyTheExactPasswordOpensAFileAndOpenNeverCreatesOne) {
    // No file has been created yet, so opening must fail, and the next line checks that the
    // attempt did not leave an empty database behind.
    EXPECT_THROW(m_connection.Open(kFile, kPassword), SqliteError);
    EXPECT_FALSE(QFile::exists(kFile));
    // Separators, a space and non-ASCII characters have to be taken literally as part of the
    // password.
    const QString passwords[] = {kPassword, QStringLiteral("p;w=d;"), QStringLiteral("密码 口令")};
    for (const QString& password : passwords) {
        SCOPED_TRACE(qPrintable(password));
        // Create refuses an existing file, so each password gets an empty directory of its own.
        ScopedWorkDir dir;
        SqliteConnection::Create(kFile, password);
        EXPECT_NO_THROW(m_connection.Open(kFile, password));
        // Tries one password that is too long and one cut to its first character, so neither an
        // extension nor a prefix of the right one may work.
        for (const QString& wrong : {password + QStringLiteral("x"), password.left(1)}) {
            try {
                m_connection.Open(kFile, wrong);
                ADD_FAILURE() << "opened with " << qPrintable(wrong);
            } catch (const SqliteError& error) {
                EXPECT_EQ(error.PrimaryCode(), 26);  // SQLITE_NOTADB
                // The message may reach a user or a log, so it must not carry the real password.
                EXPECT_FALSE(error.Message().contains(password));
            }
            // The connection was open with the right password before the first wrong attempt, so a
            // failed Open must also end the earlier session.
            EXPECT_FALSE(m_connection.IsOpen());
        }
    }
}

TEST_F(SqliteTest, StatementsBindByIndexAndReportTheChangedRows) {
    OpenWithTable();
    SqliteStatement& insert = m_connection.Prepared(QStringLiteral("insert into t values (?1)"));
    // Run returns the number of changed rows: 1 for this insert, and 0 for the update below, since
    // no row holds 5.
    EXPECT_EQ(insert.Bind(1, 2).Run(), 1);
    // SQLite refuses new bindings on a statement that has run until it is reset.
    insert.Reset();
    // Bound text is data and is not parsed as SQL, so the quote and the drop are stored as they
    // stand. The INTEGER column keeps the value as text because it does not look like a number.
    EXPECT_EQ(insert.Bind(1, QStringLiteral("x'); drop table t; --")).Run(), 1);
    EXPECT_EQ(m_connection.Prepared(QStringLiteral("update t set a = a + 1 where a = ?1"))
                  .Bind(1, 5)
                  .Run(),
              0);
    EXPECT_EQ(Values(), (QStringList{"1", "2", "x'); drop table t; --"}));
    // A prepared text must hold exactly one statement; a second one raises instead of being
    // ignored.
    EXPECT_THROW(m_connection.Prepared(QStringLiteral("select 1; select 2")), SqliteError);
    EXPECT_THROW(m_connection.Prepared(QStringLiteral("select nothing from nowhere")), SqliteError);

    SqliteStatement& read = m_connection.Prepared(QStringLiteral("select a, null from t"));
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Integer(0), 1);
    EXPECT_TRUE(read.IsNull(1));
    // Null reads as an empty text but raises as an integer, so callers have to test IsNull before
    // asking for a number.
    EXPECT_EQ(read.Text(1), QString());
    EXPECT_THROW(read.Integer(1), SqliteError);
}

TEST_F(SqliteTest, AClosedConnectionRaisesInsteadOfRunning) {
    OpenWithTable();
    m_connection.Close();
    EXPECT_FALSE(m_connection.IsOpen());
    EXPECT_THROW(m_connection.Execute(QStringLiteral("delete from t")), SqliteError);
    EXPECT_THROW(m_connection.Prepared(QStringLiteral("select 1")), SqliteError);
    // The transaction begins in its constructor, so constructing it is what has to raise.
    EXPECT_THROW(SqliteTransaction transaction(m_connection), SqliteError);
}

TEST_F(SqliteTest, TransactionsKeepWhatIsCommittedAndUndoWhatIsNot) {
    OpenWithTable();
    {
        SqliteTransaction transaction(m_connection);
        Exec(m_connection, QStringLiteral("INSERT INTO t VALUES (2)"));
        transaction.Commit();
    }
    {
        SqliteTransaction transaction(m_connection);
        // The block ends without Commit, so the guard's destructor has to bring back rows 1 and 2.
        Exec(m_connection, QStringLiteral("DELETE FROM t"));
    }
    EXPECT_FALSE(m_connection.InTransaction());
    EXPECT_EQ(Values(), (QStringList{"1", "2"}));

    SqliteTransaction transaction(m_connection);
    Exec(m_connection, QStringLiteral("DELETE FROM t"));
    // Undoes explicitly while the guard is still alive; its destructor later finds nothing left to
    // undo.
    EXPECT_EQ(transaction.Rollback(), QString());
    EXPECT_FALSE(m_connection.InTransaction());
    EXPECT_EQ(Values(), (QStringList{"1", "2"}));
}

TEST_F(SqliteTest, AFailedCommitLeavesTheTransactionToBeUndone) {
    OpenWithTable();
    // A deferred foreign key is checked at the commit, which then fails and keeps the
    // transaction open.
    Exec(m_connection, QStringLiteral("PRAGMA foreign_keys = ON; CREATE UNIQUE INDEX ta ON t(a); "
                                      "CREATE TABLE child (p INTEGER REFERENCES t(a) "
                                      "DEFERRABLE INITIALLY DEFERRED)"));
    {
        SqliteTransaction transaction(m_connection);
        // The table t now holds 1 and 3, so the child's 9 has no parent and the commit must fail.
        Exec(m_connection,
             QStringLiteral("INSERT INTO t VALUES (3); INSERT INTO child VALUES (9)"));
        EXPECT_THROW(transaction.Commit(), SqliteError);
        EXPECT_TRUE(m_connection.InTransaction());
    }
    EXPECT_FALSE(m_connection.InTransaction());
    // The valid row 3 is gone as well, because the whole transaction is undone and not just the
    // offending insert.
    EXPECT_EQ(Values(), QStringList{"1"});
}

TEST_F(SqliteTest, NothingLeftToUndoIsNoFailure) {
    OpenWithTable();
    // The engine undoes some failures by itself; a closed connection has discarded its
    // transaction.
    SqliteTransaction undoneByEngine(m_connection);
    // A literal ROLLBACK ends the transaction behind the guard's back, as the engine does after
    // some errors.
    Exec(m_connection, QStringLiteral("DELETE FROM t; ROLLBACK"));
    EXPECT_EQ(undoneByEngine.Rollback(), QString());
    {
        SqliteTransaction discarded(m_connection);
        Exec(m_connection, QStringLiteral("DELETE FROM t"));
        m_connection.Close();
    }  // and the guard's end must not raise either
    // Reopening reads what the file really holds, which shows that neither delete was kept.
    m_connection.Open(kFile, kPassword);
    EXPECT_EQ(Values(), QStringList{"1"});
}

TEST_F(SqliteTest, ACompetingWriterIsReportedWhenTheTransactionBegins) {
    OpenWithTable();
    SqliteConnection other;
    other.Open(kFile, kPassword);
    // The lock has to be taken when the transaction begins. If it were taken at the first write,
    // the second begin would succeed and the conflict would show up only later.
    SqliteTransaction holder(m_connection);  // holds the write lock
    try {
        SqliteTransaction competing(other);
        ADD_FAILURE() << "began beside another writer";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.PrimaryCode(), 5);  // SQLITE_BUSY
    }
}

}  // namespace
