/*
 * Runs DbTransaction over a SQLite database that the fixture creates in a scoped work directory,
 * with a table t holding the single row 1. The tests end a transaction by commit, by explicit
 * rollback or by leaving the guard's scope, then read t back and ask SQLite whether a transaction
 * is still open. The later ones cover a commit that fails, a rollback with nothing left to undo
 * and a begin that cannot succeed.
 */
#include "DbTestSupport.h"
#include "support/TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbTransaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class DbTransactionTest : public testing::Test {
protected:
    void SetUp() override {
        m_connection.CreateDatabase(QStringLiteral("Microsoft.Jet.OLEDB.4.0"),
                                    QStringLiteral("student.mdb"), QStringLiteral("ptkz"));
        ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
        Exec(m_connection, QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)"));
    }

    QStringList Values() { return Rows(m_connection, QStringLiteral("select a from t")); }
    // SQLite switches autocommit off from BEGIN until the transaction ends, so a zero from the
    // engine means one is open, whatever the guard believes.
    bool InTransaction() { return !sqlite3_get_autocommit(m_connection.GetConnection()); }

    // Declared before the connection and so destroyed after it: the database is let go before its
    // directory.
    ScopedWorkDir m_dir;
    DbConnection m_connection;
};

TEST_F(DbTransactionTest, KeepsWhatIsCommittedAndUndoesWhatIsNot) {
    {
        DbTransaction transaction(m_connection);
        Exec(m_connection, QStringLiteral("INSERT INTO t VALUES (2)"));
        transaction.Commit();
    }
    {
        DbTransaction transaction(m_connection);
        Exec(m_connection, QStringLiteral("DELETE FROM t"));
    }
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(Values(), (QStringList{"1", "2"}));

    DbTransaction transaction(m_connection);
    Exec(m_connection, QStringLiteral("DELETE FROM t"));
    EXPECT_EQ(transaction.Rollback(), QString());
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(Values(), (QStringList{"1", "2"}));
}

TEST_F(DbTransactionTest, AFailedCommitLeavesTheTransactionToBeUndone) {
    // A deferred foreign key is checked at the commit, which then fails and keeps the
    // transaction open.
    Exec(m_connection, QStringLiteral("PRAGMA foreign_keys = ON; CREATE TABLE child (p INTEGER "
                                      "REFERENCES t(a) DEFERRABLE INITIALLY DEFERRED)"));
    // SQLite wants a unique index on a referenced column that is no primary key. Without it the
    // insert into child would fail at once with a mismatch, and the commit under test would not be
    // reached.
    Exec(m_connection, QStringLiteral("CREATE UNIQUE INDEX ta ON t(a)"));
    {
        DbTransaction transaction(m_connection);
        // No row of t holds 9, so the violation stays pending until the commit. The valid 3 has to
        // vanish with it.
        Exec(m_connection,
             QStringLiteral("INSERT INTO t VALUES (3); INSERT INTO child VALUES (9)"));
        EXPECT_THROW(transaction.Commit(), DbError);
        EXPECT_TRUE(InTransaction());
    }
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(Values(), QStringList{"1"});
}

TEST_F(DbTransactionTest, NothingLeftToUndoIsNoFailure) {
    // The engine undoes some failures by itself; a closed connection has discarded its transaction.
    DbTransaction undoneByEngine(m_connection);
    Exec(m_connection, QStringLiteral("DELETE FROM t"));
    // Ends the transaction behind the guard's back, as an engine that rolls back by itself would.
    m_connection.RollbackTrans();
    EXPECT_EQ(undoneByEngine.Rollback(), QString());

    {
        DbTransaction discarded(m_connection);
        Exec(m_connection, QStringLiteral("DELETE FROM t"));
        ASSERT_TRUE(m_connection.Close());
    }  // and the guard's end must not raise either
    ASSERT_TRUE(m_connection.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    EXPECT_EQ(Values(), QStringList{"1"});
}

TEST_F(DbTransactionTest, BeginningRaisesWhenItCannot) {
    DbConnection other;
    ASSERT_TRUE(other.Open(RosterConnectionString(), {}, {}, adConnectUnspecified));
    // With no busy timeout the competing begin fails at once instead of waiting for the holder,
    // which lives until the test ends.
    sqlite3_busy_timeout(other.GetConnection(), 0);
    DbTransaction holder(m_connection);  // holds the write lock
    EXPECT_THROW(DbTransaction competing(other), DbError);
    other.Close();
    EXPECT_THROW(DbTransaction closed(other), DbError);
}

}  // namespace
