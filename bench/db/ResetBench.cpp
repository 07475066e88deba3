// Times the start-up reset (the real bootstrap: open, key, clear every today mark of both score
// tables) on a roster of 10,000 students, against a floor measured on the same file in the same
// run: open and key the file, then one UPDATE per table in one transaction.

#include "BenchSupport.h"
#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterBootstrap.h"
#include "db/RosterSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kStudents = 10000;
// An odd number, so that Median returns a true middle value.
constexpr int kRuns = 5;
// Used both by the bootstrap and by OpenRoster, which must agree on it to open the same roster.
const QString kPassword = QStringLiteral("ptkz");

// Runs all statements in sql, separated by semicolons, and stops at the first that fails.
void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
        Bench::Fail(
            QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(message)));
}

void OpenRoster(DbConnection& connection) {
    const QString text = DbConnection::BuildConnectionString(
        QString::fromUtf8(Roster::kProvider), QString::fromUtf8(Roster::kFileName), kPassword);
    if (!connection.Open(text, QString(), QString(), adConnectUnspecified))
        Bench::Fail(QStringLiteral("open: %1").arg(connection.LastOpenFailure()));
}

// Needs both tables to exist, so main runs the bootstrap first.
void FillRoster() {
    DbConnection connection;
    OpenRoster(connection);
    sqlite3* db = connection.GetConnection();
    // One transaction for all 20,000 inserts; otherwise each would be committed by itself and
    // filling would take far longer.
    Exec(db, "BEGIN");
    sqlite3_stmt* ten = nullptr;
    sqlite3_stmt* grade = nullptr;
    // ?1 stands twice, so one bound number fills the first and third columns: student 7 becomes 7,
    // 学生7, 7, 0. Both statements take the same two parameters, which lets the loop below treat
    // them alike.
    sqlite3_prepare_v2(db, "INSERT INTO _name_ten VALUES (?1, ?2, ?1, 0)", -1, &ten, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO _name_abc VALUES (?1, ?2, 1, 2, 3, 4, '')", -1, &grade,
                       nullptr);
    for (int i = 1; i <= kStudents; ++i) {
        const QByteArray name = QStringLiteral("学生%1").arg(i).toUtf8();
        for (sqlite3_stmt* statement : {ten, grade}) {
            sqlite3_bind_int(statement, 1, i);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how
            // long name lives.
            sqlite3_bind_text(statement, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(statement);
            // A statement must be reset before it can be bound and run again for the next student.
            sqlite3_reset(statement);
        }
    }
    sqlite3_finalize(ten);
    sqlite3_finalize(grade);
    Exec(db, "COMMIT");
}

// Every student has a mark for today, so every row really changes.
void MarkEveryone() {
    DbConnection connection;
    OpenRoster(connection);
    // 7 and 'B' differ from the cleared values 0 and '', which the previous timed run left behind.
    Exec(connection.GetConnection(),
         "BEGIN; UPDATE _name_ten SET 今日 = 7; UPDATE _name_abc SET 今日 = 'B'; COMMIT");
}

double TimeReset() {
    // Marking comes before the timer starts, so its cost stays out of the figure. The elapsed time
    // is read before connection and recordset are destroyed, so their destruction is not counted
    // either.
    MarkEveryone();
    DbConnection connection;
    DbRecordset recordset;
    QString error;
    QElapsedTimer timer;
    timer.start();
    if (!Roster::Bootstrap(connection, recordset, QStringLiteral("student.mdb"), kPassword, &error))
        Bench::Fail(QStringLiteral("bootstrap: %1").arg(error));
    return timer.nsecsElapsed() / 1e6;
}

double TimeFloor() {
    // The same preparation as in TimeReset, so that both clear equally many marks.
    MarkEveryone();
    DbConnection connection;
    QElapsedTimer timer;
    timer.start();
    OpenRoster(connection);
    Exec(connection.GetConnection(),
         "BEGIN; UPDATE _name_ten SET 今日=0; UPDATE _name_abc SET 今日=''; COMMIT");
    return timer.nsecsElapsed() / 1e6;
}

// Opening changes no marks, so none are set beforehand. main subtracts this time from the other
// two.
double TimeOpen() {
    DbConnection connection;
    QElapsedTimer timer;
    timer.start();
    OpenRoster(connection);
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The roster's file name is relative, so the current folder decides where it is created.
    QDir::setCurrent(dir.path());
    {
        // The inner block destroys this connection before FillRoster opens its own.
        DbConnection connection;
        DbRecordset recordset;
        QString error;
        if (!Roster::Bootstrap(connection, recordset, QStringLiteral("student.mdb"), kPassword,
                               &error))
            Bench::Fail(QStringLiteral("bootstrap: %1").arg(error));
    }
    FillRoster();

    std::vector<double> reset;
    std::vector<double> floor;
    std::vector<double> open;
    // The three measurements take turns, so that a slow spell of the machine touches all of them
    // instead of one.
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
    std::printf("start-up reset (bootstrap: open, key, clear both tables): %8.1f ms\n", resetMs);
    std::printf("floor (open, key, one UPDATE per table, one transaction): %8.1f ms\n", floorMs);
    std::printf("ratio reset/floor: %.2f (target: within 3)\n", resetMs / floorMs);
    // The shared cost of opening pulls the first ratio towards 1. With reset 60, floor 40 and open
    // 20 ms it is 1.5, but without opening 40 / 20 = 2. The second ratio becomes unsteady when the
    // floor is hardly slower than opening.
    std::printf(
        "open and key alone: %.1f ms; without it: reset %.1f ms, floor %.1f ms, "
        "ratio %.2f\n",
        openMs, resetMs - openMs, floorMs - openMs, (resetMs - openMs) / (floorMs - openMs));
    // Leaves the temporary folder before dir's destructor deletes it, since some systems refuse to
    // remove a process's current folder.
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
