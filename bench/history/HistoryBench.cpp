// Opening the history window (reading its first page and painting it) over a history of 100,000
// events, against the floor of opening the same window over an empty history in the same run.
// Reading the whole history at once is printed beside them: what a window that did not page
// would pay before it could show anything.

#include "BenchSupport.h"
#include "report/HistoryWindow.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteStatement.h"
#include "sqlite/SqliteTransaction.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kEvents = 100000;
constexpr int kTodayEvents = 40;
constexpr int kRuns = 9;

// A roster in folder with events history rows, the last kTodayEvents of them today.
void OpenRoster(RosterStore& store, const QString& folder, int events) {
    QDir::setCurrent(folder);
    if (store.Open(QStringLiteral("ptkz")))
        Bench::Fail(QStringLiteral("cannot open a roster in ") + folder);
    // Written as the store writes a draw, in one transaction rather than one a draw.
    SqliteTransaction transaction(store.Connection());
    SqliteStatement& insert = store.Connection().Prepared(
        QStringLiteral("insert into _history values (?1, ?2, ?3, ?4, '', '', 0)"));
    const QDateTime today = QDateTime::currentDateTime();
    for (int i = 0; i < events; ++i) {
        const QDateTime at =
            i < events - kTodayEvents ? today.addDays(-1 - (events - i) / 100) : today;
        insert.Reset();
        insert.Bind(1, at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            .Bind(2, int(ScoringMode::Grade))
            .Bind(3, i % 40 + 1)
            .Bind(4, Bench::StudentName(i % 40))
            .Run();
    }
    transaction.Commit();
}

// The median time to open the window on period and paint it once, in milliseconds.
double OpenWindowMs(RosterStore& store, HistoryPeriod period) {
    return Bench::MedianMs(kRuns, [&] {
        HistoryWindow window(store, QDate::currentDate(), [](HistoryPeriod) {});
        if (period != HistoryPeriod::Today)
            window.SetPeriod(period);
        window.show();
        QImage picture(window.size(), QImage::Format_RGB32);
        window.render(&picture);
        QApplication::processEvents();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir runtimeDir;
    Bench::UseOffscreenPlatform(runtimeDir.path());
    QApplication app(argc, argv);

    QTemporaryDir emptyFolder;
    QTemporaryDir fullFolder;
    RosterStore empty;
    OpenRoster(empty, emptyFolder.path(), 0);
    RosterStore full;
    OpenRoster(full, fullFolder.path(), kEvents);

    const double floorAll = OpenWindowMs(empty, HistoryPeriod::All);
    const double all = OpenWindowMs(full, HistoryPeriod::All);
    const double floorToday = OpenWindowMs(empty, HistoryPeriod::Today);
    const double today = OpenWindowMs(full, HistoryPeriod::Today);
    const double everything = Bench::MedianMs(3, [&] {
        if (!full.HistoryPage(HistoryPeriod::All, QDate::currentDate(), 0, kEvents))
            Bench::Fail(QStringLiteral("cannot read the history"));
    });

    std::printf("history of %d events, %d of them today\n", kEvents, kTodayEvents);
    Bench::Report("open 历史记录 on 全部", all, "the same window, empty history", floorAll);
    Bench::Report("open 历史记录 on 今天", today, "the same window, empty history", floorToday);
    Bench::PrintFigure("read all events at once (not done by the window)", everything);
    return 0;
}
