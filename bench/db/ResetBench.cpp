// Times the start-up reset (as a start of Kestova runs it: open, key, clear every today mark of
// both score tables) on a roster of 10,000 students, against a floor measured on the same file in
// the same run: open and key the file, then one UPDATE per table in one transaction.

#include "BenchSupport.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kStudents = 10000;
constexpr int kRuns = 5;
const QString kPassword = QStringLiteral("ptkz");

// An SQL error ends the whole program through Bench::Fail, so callers carry on without checking
// anything. The string may hold several statements, as in MarkEveryone and TimeFloor.
void Exec(SqliteConnection& connection, const char* sql) {
    try {
        connection.Execute(QString::fromUtf8(sql));
    } catch (const SqliteError& error) {
        Bench::Fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), error.Message()));
    }
}

void OpenRoster(SqliteConnection& connection) {
    try {
        connection.Open(QString::fromUtf8(Roster::kFileName), kPassword);
    } catch (const SqliteError& error) {
        Bench::Fail(QStringLiteral("open: %1").arg(error.Message()));
    }
}

// Needs the tables to exist already, which main ensures by opening a RosterStore first. ?1 fills
// two columns of _name_ten, so student 3 becomes (3, 学生3, 3, 0).
void FillRoster() {
    SqliteConnection connection;
    OpenRoster(connection);
    // One transaction covers all 20,000 inserts; otherwise each would be committed on its own.
    Exec(connection, "BEGIN");
    SqliteStatement& ten =
        connection.Prepared(QStringLiteral("INSERT INTO _name_ten VALUES (?1, ?2, ?1, 0)"));
    SqliteStatement& grade = connection.Prepared(
        QStringLiteral("INSERT INTO _name_abc VALUES (?1, ?2, 1, 2, 3, 4, '')"));
    for (int i = 1; i <= kStudents; ++i) {
        const QString name = QStringLiteral("学生%1").arg(i);
        for (SqliteStatement* statement : {&ten, &grade}) {
            // SQLite refuses new bindings on a statement that has been stepped and not yet reset.
            statement->Reset();
            statement->Bind(1, i).Bind(2, name).Run();
        }
    }
    Exec(connection, "COMMIT");
}

// Every student has a mark for today, so every row really changes.
void MarkEveryone() {
    SqliteConnection connection;
    OpenRoster(connection);
    Exec(connection,
         "BEGIN; UPDATE _name_ten SET 今日 = 7; UPDATE _name_abc SET 今日 = 'B'; COMMIT");
}

// The marks are set again before the clock starts, because the previous run left them cleared.
double TimeReset() {
    MarkEveryone();
    RosterStore store;
    QElapsedTimer timer;
    timer.start();
    const RosterStatus opened = store.Open(kPassword);
    // A set RosterStatus means failure. If opening fails, the reset is skipped and that failure is
    // the one reported below.
    const RosterStatus reset = opened ? opened : store.ResetTodayMarks();
    // Read before the check and before store is destroyed, so neither counts towards the figure.
    const double ms = timer.nsecsElapsed() / 1e6;
    if (reset)
        Bench::Fail(QStringLiteral("start-up reset: %1").arg(reset->detail));
    return ms;
}

double TimeFloor() {
    MarkEveryone();
    SqliteConnection connection;
    QElapsedTimer timer;
    timer.start();
    OpenRoster(connection);
    Exec(connection, "BEGIN; UPDATE _name_ten SET 今日=0; UPDATE _name_abc SET 今日=''; COMMIT");
    // The elapsed time is taken before connection is destroyed, so its clean-up is not counted, as
    // in TimeReset.
    return timer.nsecsElapsed() / 1e6;
}

double TimeOpen() {
    SqliteConnection connection;
    QElapsedTimer timer;
    timer.start();
    OpenRoster(connection);
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The roster file is opened relative to the working directory, so this must come before the
    // first open.
    QDir::setCurrent(dir.path());
    if (const RosterStatus failure = RosterStore().Open(kPassword))
        Bench::Fail(QStringLiteral("create: %1").arg(failure->detail));
    FillRoster();

    std::vector<double> reset;
    std::vector<double> floor;
    std::vector<double> open;
    // The three measurements take turns, so a change in the machine's load affects them all.
    for (int run = 0; run < kRuns; ++run) {
        reset.push_back(TimeReset());
        floor.push_back(TimeFloor());
        open.push_back(TimeOpen());
    }
    const double resetMs = Bench::Median(reset);
    const double floorMs = Bench::Median(floor);
    const double openMs = Bench::Median(open);
    std::printf("roster: %d students in _name_ten and _name_abc, median of %d runs\n", kStudents,
                kRuns);
    std::printf("start-up reset (open, key, clear both tables): %8.1f ms\n", resetMs);
    std::printf("floor (open, key, one UPDATE per table, one transaction): %8.1f ms\n", floorMs);
    std::printf("ratio reset/floor: %.2f (target: within 3)\n", resetMs / floorMs);
    // Opening costs both sides the same and pulls the ratio towards 1. With reset 30, floor 20 and
    // open 10 ms, the ratio is 1.5 with it and 2.0 without.
    std::printf(
        "open and key alone: %.1f ms; without it: reset %.1f ms, floor %.1f ms, "
        "ratio %.2f\n",
        openMs, resetMs - openMs, floorMs - openMs, (resetMs - openMs) / (floorMs - openMs));
    // Leaves the temporary folder before dir's destructor removes it, since some platforms cannot
    // delete the current directory.
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
