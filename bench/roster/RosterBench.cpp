// Times the roster store's everyday operations on a roster of 10,000 students: scoring one
// student, taking the score back, the start-up reset and replacing the roster with 10,000 new
// names. Each is set against a floor measured on the same file in the same run: the fewest
// statements that make the same change, in one transaction, through the same connection.

#include "BenchSupport.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteStatement.h"
#include "sqlite/SqliteTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kStudents = 10000;
// Both run counts are odd, so a sorted set of times has one middle value to serve as the median.
constexpr int kScoreRuns = 101;
constexpr int kRuns = 9;
const QString kPassword = QStringLiteral("ptkz");

// Numbering starts at 1, so the student with sequence s stands at names[s - 1]; main relies on
// this when it pairs a sequence with a name.
QStringList Names(const QString& prefix) {
    QStringList names;
    for (int i = 1; i <= kStudents; ++i)
        names << prefix + Bench::StudentName(i);
    return names;
}

template <typename Work>
double TimeMs(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// A RosterStatus that holds a value is a failure and an empty one is success, so the test reads
// the opposite way to a bool result.
void Check(const RosterStatus& failure, const char* what) {
    if (failure)
        Bench::Fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(what), failure->detail));
}

// Spreads the runs over the roster: run 0 gives student 1, run 1 gives 98 and run 100 gives 9701.
// With 101 runs the product stays below kStudents, so no student comes up twice.
int StudentOfRun(int run) {
    return 1 + (run * 97) % kStudents;
}

// The floor of a score: the counter and 今日 in one UPDATE, the history in one INSERT.
void FloorScore(SqliteConnection& connection, int sequence, const QString& name) {
    SqliteTransaction transaction(connection);
    // ?1 is used twice: the same 7 becomes the day's mark and is added to the total.
    connection
        .Prepared(QStringLiteral("update _name_ten set 今日 = ?1, 总分 = 总分 + ?1 "
                                 "where 序号 = ?2 and 姓名 = ?3"))
        .Bind(1, 7)
        .Bind(2, sequence)
        .Bind(3, name)
        .Run();
    connection
        .Prepared(QStringLiteral("insert into _history values ('2027-01-02 08:00:00', 1, ?1, ?2, "
                                 "'7', '0', 0)"))
        .Bind(1, sequence)
        .Bind(2, name)
        .Run();
    transaction.Commit();
}

// Must follow FloorScore for the same student on the same connection: it subtracts the 7 points
// added there and finds the history row through the connection's last insert. The UPDATE before
// that lookup inserts nothing, so the row id still belongs to that score.
void FloorUndo(SqliteConnection& connection, int sequence, const QString& name) {
    SqliteTransaction transaction(connection);
    connection
        .Prepared(QStringLiteral("update _name_ten set 今日 = 0, 总分 = 总分 - 7 "
                                 "where 序号 = ?1 and 姓名 = ?2"))
        .Bind(1, sequence)
        .Bind(2, name)
        .Run();
    connection.Prepared(QStringLiteral("update _history set 撤销 = 1 where rowid = ?1"))
        .Bind(1, connection.LastInsertedRow())
        .Run();
    transaction.Commit();
}

void FloorReset(SqliteConnection& connection) {
    // Opening is part of the floor because the store's figure includes it too; the relative file
    // name resolves against the folder main made current.
    connection.Open(QStringLiteral("student.mdb"), kPassword);
    SqliteTransaction transaction(connection);
    connection.Execute(
        QStringLiteral("update _name_ten set 今日 = 0; update _name_abc set 今日 = ''"));
    transaction.Commit();
}

void FloorReplace(SqliteConnection& connection, const QStringList& names) {
    // QFile::copy refuses to overwrite, so the copy left by the previous run has to go first. On
    // the first run there is nothing to remove, and the result is ignored.
    QFile::remove(QStringLiteral("floor-copy.mdb"));
    if (!QFile::copy(QStringLiteral("student.mdb"), QStringLiteral("floor-copy.mdb")))
        Bench::Fail(QStringLiteral("copy"));
    SqliteTransaction transaction(connection);
    connection.Execute(QStringLiteral("delete from _name_ten; delete from _name_abc"));
    SqliteStatement& insert =
        connection.Prepared(QStringLiteral("insert into _name_ten values (?1, ?2, 0, 0)"));
    for (int i = 0; i < names.size(); ++i) {
        // The one prepared statement serves every row, and it has to be reset after a run before
        // new values can be bound.
        insert.Reset();
        insert.Bind(1, i + 1).Bind(2, names[i]).Run();
    }
    // Fills the second table from the first, so it has to come after the insert loop; inside the
    // same transaction it sees the rows just written.
    connection.Execute(
        QStringLiteral("insert into _name_abc select 序号, 姓名, 0, 0, 0, 0, '' from _name_ten"));
    transaction.Commit();
}

// Gives every row a mark before a reset is timed, so that each run has values to clear in both
// tables rather than those an earlier reset left empty.
void MarkEveryone(SqliteConnection& connection) {
    connection.Execute(
        QStringLiteral("update _name_ten set 今日 = 7; update _name_abc set 今日 = 'B'"));
}

// Small figures need more digits than Bench::Report gives them.
void Print(const char* what, std::vector<double> times, const char* floorWhat,
           std::vector<double> floorTimes) {
    const double ms = Bench::Median(std::move(times));
    const double floorMs = Bench::Median(std::move(floorTimes));
    std::printf("%-56s %9.3f ms\n  floor: %-48s %9.3f ms   ratio %.2f\n", what, ms, floorWhat,
                floorMs, ms / floorMs);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QStringList names = Names(QStringLiteral("甲"));
    const QStringList others = Names(QStringLiteral("乙"));

    RosterStore store;
    Check(store.Open(kPassword), "open");
    Check(store.ReplaceRoster(names), "replace");

    std::vector<double> score, undo, scoreFloor, undoFloor;
    for (int run = 0; run < kScoreRuns; ++run) {
        const int sequence = StudentOfRun(run);
        const DrawnStudent student{sequence, names[sequence - 1], 0};
        score.push_back(TimeMs([&] { Check(store.RecordPoints(student, 7), "score"); }));
        // The lookup of the event stays outside the timed calls, so the undo figure covers Undo
        // alone.
        const RosterResult<std::optional<HistoryEvent>> last =
            store.LastUndoable(ScoringMode::TenPoint);
        // Two separate cases end the run here: the read failed, or it succeeded and found no event
        // to undo.
        if (!last || !*last)
            Bench::Fail(QStringLiteral("nothing to undo"));
        undo.push_back(TimeMs([&] { Check(store.Undo(**last), "undo"); }));
        scoreFloor.push_back(
            TimeMs([&] { FloorScore(store.Connection(), sequence, student.name); }));
        undoFloor.push_back(TimeMs([&] { FloorUndo(store.Connection(), sequence, student.name); }));
    }

    // Replacing on the open roster, as the import does; then the resets, each on a roster opened
    // afresh (a replace right after a reopen would time a cold page cache).
    std::vector<double> replace, replaceFloor;
    for (int run = 0; run < kRuns; ++run) {
        replace.push_back(
            TimeMs([&] { Check(store.ReplaceRoster(run % 2 ? names : others), "replace"); }));
        replaceFloor.push_back(
            TimeMs([&] { FloorReplace(store.Connection(), run % 2 ? others : names); }));
    }

    std::vector<double> reset, resetFloor;
    // Each pass starts with the store open, since MarkEveryone needs its connection, and closes it
    // before timing so that opening is measured.
    for (int run = 0; run < kRuns; ++run) {
        MarkEveryone(store.Connection());
        store.Close();
        reset.push_back(TimeMs([&] {
            Check(store.Open(kPassword), "reopen");
            Check(store.ResetTodayMarks(), "reset");
        }));
        MarkEveryone(store.Connection());
        store.Close();
        // A new connection for each run, used while the store is closed, so the floor also pays
        // for opening the file.
        SqliteConnection floor;
        resetFloor.push_back(TimeMs([&] { FloorReset(floor); }));
        floor.Close();
        // Reopened untimed, to give the next pass the open store it expects.
        Check(store.Open(kPassword), "reopen");
    }

    std::printf("roster: %d students; scores and undos: median of %d, the rest of %d runs\n",
                kStudents, kScoreRuns, kRuns);
    Print("score one student (ten-point, with its history)", score,
          "one UPDATE and one INSERT in a transaction", scoreFloor);
    Print("undo the last score", undo, "two UPDATEs in a transaction", undoFloor);
    Print("start-up reset (open, key, clear both tables)", reset, "open, key, one UPDATE per table",
          resetFloor);
    Print("replace the roster with 10,000 names (and back it up)", replace,
          "file copy, DELETEs, 10,000 INSERTs, one INSERT ... SELECT", replaceFloor);
    // Leaves the temporary folder before dir is destroyed and removes it, as some platforms refuse
    // to delete the current directory. The store is declared after dir, so it is destroyed first.
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
