#include "report/TotalRankingWindow.h"

#include "app/Globals.h"
#include "db/DbRecordset.h"
#include "db/RosterSchema.h"

TotalRankingWindow::TotalRankingWindow(QWidget* parent)
    : RankingWindow(
          QStringLiteral("总成绩排名"), 311, [] { return BuildRankingText(g_nScoring); }, parent) {}

QString TotalRankingWindow::BuildRankingText(int scoring) {
    QString text = QStringLiteral("====总成绩排名====|||");
    if (scoring == 1) {
        ReadRows(Roster::TotalRankingTen(), [&text](const DbRecordset& row) {
            const int total = row.GetInt(QStringLiteral("总分"));
            text += QStringLiteral("%1 : %2分 ||")
                        .arg(row.GetString(QStringLiteral("姓名")), QString::number(total));
        });
    } else {
        ReadRows(Roster::TotalRankingGrade(), [&text](const DbRecordset& row) {
            const int a = row.GetInt(QStringLiteral("A"));
            const int b = row.GetInt(QStringLiteral("B"));
            const int c = row.GetInt(QStringLiteral("C"));
            const int d = row.GetInt(QStringLiteral("D"));
            text += QStringLiteral("%1 : %2 A , %3 B , %4 C , %5 D ||")
                        .arg(row.GetString(QStringLiteral("姓名")), QString::number(a),
                             QString::number(b), QString::number(c), QString::number(d));
        });
    }
    return text;
}
