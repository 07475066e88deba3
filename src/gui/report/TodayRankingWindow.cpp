/*
 * Turns today's marks into one string, with the '|' that the base window hands to its view as
 * separator. The base constructor calls the builder once, so the captured store reference is not
 * used later.
 */
#include "report/TodayRankingWindow.h"

TodayRankingWindow::TodayRankingWindow(RosterStore& store, ScoringMode mode, QWidget* parent)
    : RankingWindow(
          tr("今日成绩排名"), 309, [&store, mode] { return BuildRankingText(store, mode); },
          parent) {}

RosterResult<QString> TodayRankingWindow::BuildRankingText(RosterStore& store, ScoringMode mode) {
    QString text = tr("====今日成绩排名====|||");
    if (mode == ScoringMode::TenPoint) {
        const auto rows = store.TenPointRanking(RankingPeriod::Today);
        if (!rows)
            return rows.error;
        // A student Li with 7 points gives "Li : 7分 ||". Name and number go into one arg call, so
        // a "%2" inside a name is not taken for a placeholder.
        for (const TenPointRow& row : *rows)
            text += tr("%1 : %2分 ||").arg(row.name, QString::number(row.today));
        return text;
    }
    const auto rows = store.GradeRanking(RankingPeriod::Today);
    if (!rows)
        return rows.error;
    // Students without a grade today follow the graded ones, in the order they came.
    QString ungraded;
    // The conditional picks the string that the line is appended to.
    for (const GradeRow& row : *rows)
        (row.today.isEmpty() ? ungraded : text) +=
            QStringLiteral("%1 : %2 ||").arg(row.name, row.today);
    return text + ungraded;
}
