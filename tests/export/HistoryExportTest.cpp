/*
 * Records a draw and two grades in a fresh store, undoes one grade, exports today's history and
 * reads the file back through xlrd. The same fixed moment feeds the store's clock, the period and
 * the file name.
 */
#include "IndependentReaders.h"

#include "export/HistoryExport.h"
#include "roster/RosterStore.h"
#include "support/RecordingMessageSink.h"
#include "support/TestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

const QDateTime kLesson(QDate(2024, 3, 4), QTime(10, 0, 0));

TEST(HistoryExport, WritesTheEventsOfThePeriodNewestFirstStrikingUndoneScores) {
    ScopedWorkDir dir;
    RecordingMessageSink messages;
    RosterStore store([] { return kLesson; });
    // Open, ReplaceRoster, RecordGrade and Undo are expected to return something that tests false
    // on success. RecordDraw below is the other way round.
    ASSERT_FALSE(store.Open(QStringLiteral("ptkz")));
    ASSERT_FALSE(store.ReplaceRoster({QStringLiteral("张三"), QStringLiteral("李四")}));
    ASSERT_TRUE(
        store.RecordDraw({kLesson.addDays(-1), ScoringMode::Grade, 1, QStringLiteral("张三")}));
    ASSERT_FALSE(store.RecordGrade({2, QStringLiteral("李四")}, QStringLiteral("B")));
    ASSERT_FALSE(store.RecordGrade({1, QStringLiteral("张三")}, QStringLiteral("C")));
    // The last undoable score is the C of 张三, so that event stays in the history but has to be
    // struck out.
    ASSERT_FALSE(store.Undo(**store.LastUndoable(ScoringMode::Grade)));

    const QString path =
        HistoryExport::Export(store, HistoryPeriod::Today, kLesson.date(), kLesson, dir.Path());
    ASSERT_EQ(path.toStdString(),
              dir.FilePath(QStringLiteral("2024年03月04日10时00分00秒_记录.xls")).toStdString());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("导出完成！")));

    XLRD_OR_SKIP(dump, path);
    const QJsonObject sheet = XlrdSheet(dump, QStringLiteral("记录"));
    const auto text = [&](int row, int column) {
        return XlrdCell(sheet, row, column).value(QStringLiteral("value")).toString();
    };
    // A missing entry gives -1, which matches neither 0 nor 1.
    const auto struck = [&](int row) {
        return XlrdCell(sheet, row, 2)[QStringLiteral("font")][QStringLiteral("struck")].toInt(-1);
    };
    EXPECT_EQ((QStringList{text(1, 1), text(1, 2), text(1, 3)}),
              (QStringList{"时间", "姓名", "结果"}));
    // Both grades carry the same second, so time alone cannot put the later one first.
    EXPECT_EQ((QStringList{text(2, 1), text(2, 2), text(2, 3)}),
              (QStringList{"2024-03-04 10:00:00", "张三", "C"}));
    EXPECT_EQ(text(3, 2), QStringLiteral("李四"));
    // Yesterday's draw is not today's.
    EXPECT_EQ(sheet[QStringLiteral("rows")].toInt(), 3);
    EXPECT_EQ(struck(2), 1);
    EXPECT_EQ(struck(3), 0);
}

}  // namespace
