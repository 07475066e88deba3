/*
 * Turns the all-time standings into one string for the base window to roll, from the table that
 * fits the scoring mode. Nothing is sorted here: the lines keep the order in which the store
 * returns the rows.
 */
#include "report/TotalRankingWindow.h"

TotalRankingWindow::TotalRankingWindow(RosterStore& store, ScoringMode mode, QWidget* parent)
    : RankingWindow(
          tr("总成绩排名"), 311, [&store, mode] { return BuildRankingText(store, mode); }, parent) {
}

RosterResult<QString> TotalRankingWindow::BuildRankingText(RosterStore& store, ScoringMode mode) {
    QString text = tr("====总成绩排名====|||");
    if (mode == ScoringMode::TenPoint) {
        const auto rows = store.TenPointRanking(RankingPeriod::AllTime);
        if (!rows)
            return rows.error;
        for (const TenPointRow& row : *rows)
            text += tr("%1 : %2分 ||").arg(row.name, QString::number(row.total));
        return text;
    }
    const auto rows = store.GradeRanking(RankingPeriod::AllTime);
    if (!rows)
        return rows.error;
    // Counts of 3, 1, 0 and 2 for Li give "Li : 3 A , 1 B , 0 C , 2 D ||". One arg call fills all
    // five places, so a percent sign in a name cannot shift the counts.
    for (const GradeRow& row : *rows)
        text += QStringLiteral("%1 : %2 A , %3 B , %4 C , %5 D ||")
                    .arg(row.name, QString::number(row.a), QString::number(row.b),
                         QString::number(row.c), QString::number(row.d));
    return text;
}
