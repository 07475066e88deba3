#include "report/TodayRankingWindow.h"

#include "app/Globals.h"
#include "db/DbRecordset.h"
#include "db/RosterSchema.h"

TodayRankingWindow::TodayRankingWindow(QWidget* parent)
    : RankingWindow(
          QStringLiteral("今日成绩排名"), 309, [] { return BuildRankingText(g_nScoring); },
          parent) {}

QString TodayRankingWindow::BuildRankingText(int scoring) {
    QString text = QStringLiteral("====今日成绩排名====|||");
    if (scoring == 1) {
        ReadRows(Roster::TodayRankingTen(), [&text](const DbRecordset& row) {
            const int today = row.GetInt(QStringLiteral("今日"));
            text += QStringLiteral("%1 : %2分 ||")
                        .arg(row.GetString(QStringLiteral("姓名")), QString::number(today));
        });
        return text;
    }
    // Students without a grade today follow the graded ones, in the order they came.
    QString ungraded;
    ReadRows(Roster::TodayRankingGrade(), [&text, &ungraded](const DbRecordset& row) {
        const QString grade = row.GetString(QStringLiteral("今日"));
        const QString line =
            QStringLiteral("%1 : %2 ||").arg(row.GetString(QStringLiteral("姓名")), grade);
        (grade.isEmpty() ? ungraded : text) += line;
    });
    return text + ungraded;
}
