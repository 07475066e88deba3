/*
 * Covers the operations that replace the content of a roster and the copies they make first. SetUp
 * opens a new roster and imports two students, so each test starts with one backup, that of the
 * still empty roster. From there the tests import, save, restore or record scores, and compare
 * rows, file bytes and the list of backups. A refused change must leave the roster's bytes or rows
 * as they were.
 */
#include "support/SqlTestSupport.h"
#include "support/TestSupport.h"

#include "roster/RosterStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kFile = QStringLiteral("student.mdb");
const QString kPassword = QStringLiteral("ptkz");

class RosterStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_store.Open(kPassword), std::nullopt);
        ASSERT_EQ(m_store.ReplaceRoster({QStringLiteral("甲"), QStringLiteral("乙")}),
                  std::nullopt);
    }

    // The leading colons reach the free function; inside the class the plain name would find this
    // method instead.
    QStringList Rows(const QString& sql) { return ::Rows(m_store.Connection(), sql); }

    // Reads the folder itself and not the store's own list, so it counts the files that are really
    // there.
    QStringList BackupNames() const {
        return QDir(QStringLiteral("backups")).entryList(QDir::Files, QDir::Name);
    }

    ScopedWorkDir m_dir;
    RosterStore m_store;
};

TEST_F(RosterStoreTest, EveryReplacementIsPrecededByAByteCopyOfTheRoster) {
    const QByteArray beforeSave = ReadBytes(kFile);
    ASSERT_EQ(m_store.WriteTable(ScoringMode::TenPoint,
                                 {{QStringLiteral("姓名"), false}, {QStringLiteral("总分"), true}},
                                 {{QStringLiteral("甲"), QStringLiteral("5")}}),
              std::nullopt);
    const std::vector<RosterBackup> backups = m_store.Backups().List();
    ASSERT_EQ(backups.size(), 2u);  // the import in SetUp, then the save
    EXPECT_EQ(ReadBytes(backups[0].path), beforeSave);
    // The suffix -2 is allowed because the import and the save can fall within the same second.
    EXPECT_TRUE(
        QFileInfo(backups[0].path)
            .fileName()
            .contains(QRegularExpression(QStringLiteral("^student-\\d{8}-\\d{6}(-2)?\\.mdb$"))))
        << qPrintable(backups[0].path);
    EXPECT_EQ(RosterStore::CountStudentsIn(backups[0].path, kPassword, ScoringMode::TenPoint).value,
              2);
    // The older copy was made before the import had written its two students.
    EXPECT_EQ(RosterStore::CountStudentsIn(backups[1].path, kPassword, ScoringMode::TenPoint).value,
              0);
}

TEST_F(RosterStoreTest, OnlyTheNewestTwentyBackupsAreKeptNewestFirst) {
    // A folder of its own keeps the backup made in SetUp out of the count.
    const RosterBackups backups(kFile, QStringLiteral("term-backups"));
    const QDateTime start(QDate(2026, 9, 1), QTime(8, 0));
    for (int i = 0; i < 22; ++i)
        ASSERT_TRUE(backups.Make(start.addSecs(i)));
    // Two within one second keep both, the later one first.
    const RosterResult<QString> again = backups.Make(start.addSecs(21));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->endsWith(QStringLiteral("student-20260901-080021-2.mdb")))
        << qPrintable(*again);

    const std::vector<RosterBackup> kept = backups.List();
    // 23 copies were made, at seconds 0 to 21 and once more at 21. Keeping 20 drops seconds 0, 1
    // and 2, so the list runs from the second copy of 21 down to 3.
    ASSERT_EQ(kept.size(), size_t(RosterBackups::kKept));
    EXPECT_EQ(kept.front().path, *again);
    EXPECT_EQ(kept[1].madeAt, start.addSecs(21));
    EXPECT_EQ(kept.back().madeAt, start.addSecs(3));
    // Counts the files too, since a list cut to length could hide copies that were never deleted.
    EXPECT_EQ(QDir(QStringLiteral("term-backups")).entryList(QDir::Files).size(),
              RosterBackups::kKept);
}

TEST_F(RosterStoreTest, WithoutABackupNothingIsReplaced) {
    QDir(QStringLiteral("backups")).removeRecursively();
    // With a plain file under that name the folder cannot be created, whatever rights the user
    // has.
    WriteBytes(QStringLiteral("backups"), "a file where the folder belongs");
    const QByteArray before = ReadBytes(kFile);

    const RosterStatus imported = m_store.ReplaceRoster({QStringLiteral("丙")});
    const RosterStatus saved = m_store.WriteTable(
        ScoringMode::TenPoint, {{QStringLiteral("姓名"), false}}, {{QStringLiteral("丙")}});
    for (const RosterStatus& failure : {imported, saved}) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, RosterErrorKind::BackupFailed);
    }
    EXPECT_EQ(ReadBytes(kFile), before);
}

TEST_F(RosterStoreTest, ARestorePutsTheCopyBackAfterBackingUpTheRosterItReplaces) {
    ASSERT_EQ(m_store.ReplaceRoster({QStringLiteral("丙")}), std::nullopt);
    // The newest copy is the one made just before 丙 replaced the two students.
    const QString twoStudents = m_store.Backups().List().front().path;

    // A status with a value is a failure. The store must stay open on the current roster, which
    // the next query relies on.
    EXPECT_TRUE(m_store.Restore(twoStudents, QStringLiteral("wrong")));
    EXPECT_EQ(Rows(QStringLiteral("select 姓名 from _name_ten")), QStringList{"丙"});

    ASSERT_EQ(m_store.Restore(twoStudents, kPassword), std::nullopt);
    ASSERT_TRUE(m_store.IsOpen());
    EXPECT_EQ(Rows(QStringLiteral("select 姓名 from _name_ten")), (QStringList{"甲", "乙"}));
    const QString replaced = m_store.Backups().List().front().path;
    EXPECT_EQ(RosterStore::CountStudentsIn(replaced, kPassword, ScoringMode::Grade).value, 1);
    // One copy each from the two imports and the successful restore; the refused restore added
    // none.
    EXPECT_EQ(BackupNames().size(), 3u);
}

TEST_F(RosterStoreTest, AnyListedCopyRestoresWithTwentyAndMorePresentAndIsNeverDeletedByIt) {
    // Twenty-one copies of rosters named after their copy, made a second apart.
    QDateTime clock(QDate(2026, 9, 1), QTime(8, 0));
    // Each reading of the clock moves it on by a second, so copies made in quick succession still
    // get different times. The lambda refers to the local clock, which is declared first and so
    // outlives the store.
    RosterStore store([&clock] { return clock = clock.addSecs(1); });
    store.UseFile(QStringLiteral("class.mdb"), QStringLiteral("class-backups"));
    ASSERT_EQ(store.Open(kPassword), std::nullopt);
    // 21 imports make 21 copies. The first holds the empty roster and is dropped as the oldest, so
    // the 20 left hold 第0份 to 第19份, one student each, and the open roster holds 第20份.
    for (int i = 0; i <= RosterBackups::kKept; ++i)
        ASSERT_EQ(store.ReplaceRoster({QStringLiteral("第%1份").arg(i)}), std::nullopt);
    ASSERT_EQ(store.Backups().List().size(), size_t(RosterBackups::kKept));

    // The oldest copy is the critical one: the backup made by the restore itself would otherwise
    // push it out of the list before it is read.
    for (const bool oldest : {true, false, true}) {
        SCOPED_TRACE(oldest ? "oldest" : "newest");
        const std::vector<RosterBackup> listed = store.Backups().List();
        const RosterBackup chosen = oldest ? listed.back() : listed.front();
        const QByteArray copy = ReadBytes(chosen.path);
        QStringList names;
        {
            // The block closes the reader before the restore uses the same copy.
            SqliteConnection reader;
            reader.Open(chosen.path, kPassword);
            names = ::Rows(reader, QStringLiteral("select 姓名 from _name_ten"));
        }
        ASSERT_EQ(names.size(), 1);

        ASSERT_EQ(store.Restore(chosen.path, kPassword), std::nullopt);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(::Rows(store.Connection(), QStringLiteral("select 姓名 from _name_ten")), names);
        EXPECT_EQ(ReadBytes(chosen.path), copy);  // the copy restored is still there, unchanged
        // One above the usual number is allowed, as the copy being restored is spared when old
        // ones are deleted.
        EXPECT_LE(store.Backups().List().size(), size_t(RosterBackups::kKept) + 1);
    }
}

TEST_F(RosterStoreTest, ACopyRestoresARosterThatDoesNotOpen) {
    ASSERT_EQ(m_store.ReplaceRoster({QStringLiteral("丙")}), std::nullopt);
    const QString twoStudents = m_store.Backups().List().front().path;
    m_store.Close();
    WriteBytes(kFile, "damaged beyond reading");
    // A value here is an error: the open has to fail, so that the restore starts from a store that
    // is not open.
    ASSERT_TRUE(m_store.Open(kPassword));

    ASSERT_EQ(m_store.Restore(twoStudents, kPassword), std::nullopt);
    ASSERT_TRUE(m_store.IsOpen());
    EXPECT_EQ(Rows(QStringLiteral("select 姓名 from _name_ten")), (QStringList{"甲", "乙"}));
    // The damaged file was kept among the copies too.
    EXPECT_EQ(ReadBytes(m_store.Backups().List().front().path), "damaged beyond reading");
}

TEST_F(RosterStoreTest, ScoreColumnsTakeWholeNumbersUpTo32767AndNothingElse) {
    const std::vector<EditorColumn> columns = {{QStringLiteral("姓名"), false},
                                               {QStringLiteral("总分"), true},
                                               {QStringLiteral("今日"), true}};
    struct Case {
        QString text;
        // No value means that the text must be refused.
        std::optional<int> stored;
    };
    // 32767 and 32768 mark the limit from both sides. Full-width digits and surrounding spaces are
    // accepted, while signs, fractions, exponents and trailing letters are not.
    const Case cases[] = {
        {QStringLiteral("12"), 12},       {QStringLiteral("１２"), 12},
        {QStringLiteral(" 7 "), 7},       {QString(), 0},
        {QStringLiteral("32767"), 32767}, {QStringLiteral("32768"), {}},
        {QStringLiteral("40000"), {}},    {QStringLiteral("-1"), {}},
        {QStringLiteral("1.5"), {}},      {QStringLiteral("abc"), {}},
        {QStringLiteral("1e3"), {}},      {QStringLiteral("１２a"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        // Taken anew for each case, because an accepted one changes the file and adds a backup.
        const QByteArray before = ReadBytes(kFile);
        const qsizetype backups = BackupNames().size();
        const RosterStatus failure =
            m_store.WriteTable(ScoringMode::TenPoint, columns,
                               {{QStringLiteral("甲"), QStringLiteral("0"), QStringLiteral("0")},
                                {QStringLiteral("乙"), c.text, QStringLiteral("3")}});
        if (c.stored) {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(Rows(QStringLiteral("select 总分 from _name_ten where 序号 = 2")),
                      QStringList{QString::number(*c.stored)});
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, RosterErrorKind::NotANumber);
        // The error points to the cell: the second row, counted from 1, with its column and the
        // text as it was typed.
        EXPECT_EQ(failure->sequence, 2);
        EXPECT_EQ(failure->column, QStringLiteral("总分"));
        EXPECT_EQ(failure->text, c.text);
        EXPECT_EQ(ReadBytes(kFile), before);
        // The numbers are checked before the backup is made, so a refused save leaves no copy
        // behind either.
        EXPECT_EQ(BackupNames().size(), backups);
    }
}

TEST_F(RosterStoreTest, AScoreThatWouldPassTheLargestNumberIsRefusedBeforeWriting) {
    // Leaves room for exactly 7 more points, 32760 + 7 = 32767, and no room for another B.
    Exec(m_store.Connection(), QStringLiteral("update _name_ten set 总分 = 32760 where 序号 = 1;"
                                              "update _name_abc set B = 32767 where 序号 = 1"));

    const DrawnStudent first{1, QStringLiteral("甲")};
    const RosterStatus tooMuch = m_store.RecordPoints(first, 8);
    ASSERT_TRUE(tooMuch);
    EXPECT_EQ(tooMuch->kind, RosterErrorKind::CounterFull);
    EXPECT_EQ(tooMuch->name, QStringLiteral("甲"));
    // The value reported is the total already stored, not the sum that would not fit.
    EXPECT_EQ(tooMuch->value, 32760);
    EXPECT_EQ(m_store.RecordGrade(first, QStringLiteral("B"))->kind, RosterErrorKind::CounterFull);
    // Total and today stand or fall together: neither may move when the sum is refused.
    EXPECT_EQ(Rows(QStringLiteral("select 总分, 今日 from _name_ten where 序号 = 1")),
              QStringList{"32760|0"});
    EXPECT_EQ(Rows(QStringLiteral("select B, 今日 from _name_abc where 序号 = 1")),
              QStringList{"32767|"});

    // Reaching the limit exactly is still allowed; 8 points would have made 32768.
    EXPECT_EQ(m_store.RecordPoints(first, 7), std::nullopt);
    EXPECT_EQ(Rows(QStringLiteral("select 总分 from _name_ten where 序号 = 1")),
              QStringList{"32767"});
}

}  // namespace
