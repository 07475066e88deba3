/*
 * Drives the statistics window as a teacher would, over a store with three students, and checks
 * what it shows and what it passes on. The window takes its export action and its choice of a
 * chart path as callbacks, so the tests can catch the exported figures or direct a chart to a
 * folder that does not exist. Messages go to a recording sink, which lets the failure test count
 * error boxes without any being shown. Buttons are found by their captions, so changing a caption
 * makes these tests fail.
 */
#include "support/RecordingMessageSink.h"
#include "support/TestSupport.h"

#include "charts/StatsChartViews.h"
#include "export/StatsExport.h"
#include "report/StatsTableModel.h"
#include "report/StatsWindow.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

const QDate kToday(2024, 3, 13);  // a Wednesday

// Three students: 甲 called twice this week, 乙 once last month, 丙 never.
class StatsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_store.Open(QStringLiteral("ptkz")));
        ASSERT_FALSE(m_store.ReplaceRoster(
            {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
        m_store.Connection().Execute(QStringLiteral(R"(
            insert into _history (时间, 模式, 序号, 姓名, 结果, 之前今日, 撤销) values
              ('2024-02-20 09:00:00', 1, 2, '乙', '6', '', 0),
              ('2024-03-11 09:00:00', 1, 1, '甲', '8', '', 0),
              ('2024-03-12 09:00:00', 1, 1, '甲', '9', '', 0);
        )"));
    }

    ScopedWorkDir m_dir;
    RosterStore m_store;
};

TEST_F(StatsWindowTest, PeriodsChangeTheFiguresAndExportGetsWhatIsShown) {
    std::vector<ClassStats> exported;
    // The first callback stands for the export and keeps a copy of the figures it is given. The
    // second answers with the path for a saved chart and plays no part here, as that button is not
    // pressed.
    StatsWindow window(
        std::make_unique<StatsChartViews>(), m_store, ScoringMode::TenPoint, kToday,
        StatsPeriod::Week, [&](const ClassStats& shown) { exported.push_back(shown); },
        [](const QString&) { return QString(); });
    // In the week 甲 has 2 calls while 乙 and 丙 have none. Over the whole history the February call
    // of 乙 counts, which leaves only 丙.
    EXPECT_EQ(window.FairnessText(), QStringLiteral("最多 2 次，最少 0 次，2 人未被点到"));
    window.SetPeriod(StatsPeriod::All);
    EXPECT_EQ(window.FairnessText(), QStringLiteral("最多 2 次，最少 0 次，1 人未被点到"));
    EXPECT_EQ(window.Model()->index(1, 2).data().toString(), QStringLiteral("1"));

    // Choosing a student brings the timeline into view.
    ASSERT_EQ(window.Charts()->currentIndex(), 0);
    window.View()->selectRow(0);
    EXPECT_EQ(window.Charts()->currentIndex(), 2);
    // A period switch keeps the student chosen.
    window.SetPeriod(StatsPeriod::Month);
    const QModelIndexList chosen = window.View()->selectionModel()->selectedRows();
    ASSERT_EQ(chosen.size(), 1);
    // Compared by name, since a row number alone would not show that the same student is still
    // chosen.
    EXPECT_EQ(window.Model()->StudentAt(chosen.front().row())->name, QStringLiteral("甲"));

    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("导出"))
            button->click();
    }
    // Exactly one export also proves that the button was found and that changing the period does
    // not export by itself.
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported.front().students.front().calls, 2);
    EXPECT_EQ(exported.front().students[1].calls, 0);  // 乙's call was in February
}

// Each failure is an error box in the teacher's words, with the engine's or the system's own in
// its details, and leaves what was shown or written before as it was.
TEST_F(StatsWindowTest, FailuresAreErrorBoxesWithTheirDetailsApart) {
    // Made before the window, so that messages from its construction are recorded too.
    RecordingMessageSink messages;
    const auto expectOneErrorBox = [&](const char* what) {
        SCOPED_TRACE(what);
        // ASSERT leaves only this lambda, not the test. The messages are then not cleared, so the
        // next step's count fails as well.
        ASSERT_EQ(messages.Messages().size(), 1u);
        const RecordingMessageSink::Message& told = messages.Messages()[0];
        EXPECT_EQ(told.caption, ErrorCaption());
        EXPECT_FALSE(told.text.isEmpty());
        EXPECT_FALSE(told.details.isEmpty());
        // The technical detail must not be repeated in the text meant for the teacher.
        EXPECT_FALSE(told.text.contains(told.details)) << told.text.toStdString();
        messages.Clear();
    };
    StatsWindow window(
        std::make_unique<StatsChartViews>(), m_store, ScoringMode::TenPoint, kToday,
        StatsPeriod::Week, [](const ClassStats&) {},
        [](const QString& name) { return QStringLiteral("/no/such/folder/") + name; });
    ASSERT_TRUE(messages.Messages().empty());
    const QString shown = window.FairnessText();

    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("保存图表…"))
            button->click();
    }
    expectOneErrorBox("the chart's file cannot be made");

    // Without the table the next read fails in the database engine, while the connection itself
    // stays open.
    m_store.Connection().Execute(QStringLiteral("drop table _history"));
    window.SetPeriod(StatsPeriod::All);
    expectOneErrorBox("the history is gone");
    // The text is still the week's, although the period asked for was All.
    EXPECT_EQ(window.FairnessText(), shown);

    // A folder under the workbook's name: the finished file cannot take its place.
    const QDateTime at(kToday, QTime(10, 0));
    const QString path = QDir::currentPath() + QLatin1Char('/') + StatsExport::FileName(at);
    // The subfolder keeps the folder from being empty, so it cannot simply be removed or replaced
    // by a file.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    EXPECT_EQ(StatsExport::Export(window.Model()->Stats(), at, QDir::currentPath()), QString());
    expectOneErrorBox("the workbook cannot be written");
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
