#pragma once

#include "report/RankingDialog.h"

// "总成绩排名": every student's all-time standing, rolling like film credits.
class CReportSum : public CRankingDialog {
    Q_OBJECT

public:
    explicit CReportSum(QWidget* parent = nullptr);

    // The title and one line per student of the scoring table of mode scoring (the ten-point
    // table in mode 1, the grade table otherwise), best first. Raises CDbError.
    static QString BuildRankingText(int scoring);
};
