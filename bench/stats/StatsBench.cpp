// The statistics of a year of a busy class: 40 students, 200 school days, 20 events a student a
// day, 160,000 history rows. Each figure, the statistics of a period read, shown in the table
// and drawn in the charts, is set against the floor of one aggregate SELECT over the same rows
// (calls per name in the period), measured in turn with it in the same run.

#include "BenchSupport.h"
#include "charts/StatsChartViews.h"
#include "report/StatsWindow.h"
#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteStatement.h"
#include "sqlite/SqliteTransaction.h"
#include "stats/StatsReader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kStudents = 40;
constexpr int kDays = 200;
constexpr int kEventsPerStudent = 20;
constexpr int kRuns = 9;

const QDate kToday = QDate::currentDate();

// The class and its history: each day's events spread over the class, most of them scored
// (0–10), one in five left unscored, now and then one taken back.
void Fill(RosterStore& store) {
    QStringList names;
    for (int i = 0; i < kStudents; ++i)
        names << Bench::StudentName(i);
    if (store.ReplaceRoster(names))
        Bench::Fail(QStringLiteral("cannot replace the roster"));
    SqliteConnection& connection = store.Connection();
    SqliteTransaction transaction(connection);
    const QString insert = QStringLiteral(
        "insert into _history (时间, 模式, 序号, 姓名, 结果, 之前今日, 撤销) "
        "values (?1, 1, ?2, ?3, ?4, '', ?5)");
    for (int day = 0; day < kDays; ++day) {
        const QDateTime start(kToday.addDays(day - kDays + 1), QTime(8, 0));
        for (int event = 0; event < kStudents * kEventsPerStudent; ++event) {
            const int student = (event * 7 + day) % kStudents;
            connection.Prepared(insert)
                .Bind(1, start.addSecs(event * 30).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .Bind(2, student + 1)
                .Bind(3, names[student])
                .Bind(4, event % 5 == 4 ? QString() : QString::number((event + day) % 11))
                .Bind(5, event % 37 == 0 ? 1 : 0)
                .Run();
        }
    }
    transaction.Commit();
}

// The floor: calls per name over range (the whole history when it has no ends), every row of
// the answer stepped through. A range that holds most rows is read by a walk of the table, the
// cheaper way there; a short one through the index of 时间.
void AggregateFloor(SqliteConnection& connection, const DayRange& range, bool mostRows) {
    QString sql = QStringLiteral("select 姓名, count(*) from _history");
    if (mostRows)
        sql += QStringLiteral(" not indexed");
    if (range.first.isValid())
        sql += QStringLiteral(" where 时间 >= ?1 and 时间 < ?2");
    sql += QStringLiteral(" group by 姓名");
    SqliteStatement& statement = connection.Prepared(sql);
    if (range.first.isValid()) {
        statement.Bind(1, range.first.toString(QStringLiteral("yyyy-MM-dd")));
        statement.Bind(2, range.last.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
    }
    int names = 0;
    while (statement.Step())
        ++names;
    if (names != kStudents)
        Bench::Fail(QStringLiteral("the floor found %1 names").arg(names));
}

double Ms(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The median of work against the median of the floor over range, runs taken in turn; before
// each run of work, prepare (untimed).
void Measure(const char* what, SqliteConnection& connection, const DayRange& range, bool mostRows,
             const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> figures;
    std::vector<double> floors;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        figures.push_back(Ms(work));
        floors.push_back(Ms([&] { AggregateFloor(connection, range, mostRows); }));
    }
    Bench::Report(what, Bench::Median(figures), "one aggregate SELECT over the same rows",
                  Bench::Median(floors));
}

StatsWindow* OpenWindow(RosterStore& store, StatsPeriod period) {
    return new StatsWindow(
        std::make_unique<StatsChartViews>(), store, ScoringMode::TenPoint, kToday, period,
        [](const ClassStats&) {}, [](const QString&) { return QString(); });
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir runtimeDir;
    Bench::UseOffscreenPlatform(runtimeDir.path());
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    RosterStore store;
    if (store.Open(QStringLiteral("ptkz")))
        Bench::Fail(QStringLiteral("cannot open a roster"));
    Fill(store);
    SqliteConnection& connection = store.Connection();
    const QDate firstDay = kToday.addDays(1 - kDays);
    if (StatsReader(connection).SetTermStart(firstDay))
        Bench::Fail(QStringLiteral("cannot set the term's start"));

    const DayRange all;
    const DayRange term = RangeOf(StatsPeriod::Term, kToday, firstDay);
    const DayRange month = RangeOf(StatsPeriod::Month, kToday, firstDay);
    const DayRange week = RangeOf(StatsPeriod::Week, kToday, firstDay);
    std::printf("history of %d rows: %d students, %d days, %d events a student a day\n",
                kStudents * kDays * kEventsPerStudent, kStudents, kDays, kEventsPerStudent);

    // Once untimed, so that every figure finds the file's pages in the cache alike.
    AggregateFloor(connection, all, true);
    if (!StatsReader(connection).Read(ScoringMode::TenPoint, all))
        Bench::Fail(QStringLiteral("cannot read the statistics"));
    const auto nothing = [] {};
    Measure("read the statistics of 全部 (core only)", connection, all, true, nothing, [&] {
        if (!StatsReader(connection).Read(ScoringMode::TenPoint, all))
            Bench::Fail(QStringLiteral("cannot read the statistics"));
    });
    // The same for a short period: what the window adds to it is its own work, the table and
    // the charts, whatever the rows.
    Measure("read the statistics of 本周 (core only)", connection, week, false, nothing, [&] {
        if (!StatsReader(connection).Read(ScoringMode::TenPoint, week))
            Bench::Fail(QStringLiteral("cannot read the statistics"));
    });
    std::unique_ptr<StatsWindow> opened;
    Measure(
        "open 统计 on 全部", connection, all, true, [&] { opened.reset(); },
        [&] { opened.reset(OpenWindow(store, StatsPeriod::All)); });
    Measure(
        "open 统计 on 本周", connection, week, false, [&] { opened.reset(); },
        [&] { opened.reset(OpenWindow(store, StatsPeriod::Week)); });

    const std::unique_ptr<StatsWindow> window(OpenWindow(store, StatsPeriod::Week));
    const auto fromWeek = [&] { window->SetPeriod(StatsPeriod::Week); };
    Measure("switch 本周 → 全部", connection, all, true, fromWeek,
            [&] { window->SetPeriod(StatsPeriod::All); });
    Measure("switch 本周 → 本学期", connection, term, true, fromWeek,
            [&] { window->SetPeriod(StatsPeriod::Term); });
    Measure("switch 本周 → 本月", connection, month, false, fromWeek,
            [&] { window->SetPeriod(StatsPeriod::Month); });
    Measure(
        "switch 全部 → 本周", connection, week, false, [&] { window->SetPeriod(StatsPeriod::All); },
        [&] { window->SetPeriod(StatsPeriod::Week); });
    return 0;
}
