/*
 * Checks the statistics table at the level of its model, with figures built in memory and no
 * database. A class with both current and gone students is shown, sorted and shown again, while
 * the test reads back texts, flags, colours and the mapping between rows and students. The
 * grade-mode test reuses that class and changes only the mode, the grades and the gone names.
 */
#include "report/StatsTableModel.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

namespace {

StudentTally Student(int sequence, const char* name, int calls, int scores, int points) {
    StudentTally student;
    student.sequence = sequence;
    student.name = QString::fromUtf8(name);
    student.calls = calls;
    student.scores = scores;
    student.points = points;
    return student;
}

ClassStats TenPointClass() {
    ClassStats stats;
    stats.mode = ScoringMode::TenPoint;
    stats.students = {Student(1, "甲", 2, 2, 15), Student(2, "乙", 5, 0, 0),
                      Student(3, "丙", 3, 1, 9)};
    // 戊 has more calls than anyone else, so a sort that mixed the two groups would lift this row
    // above the separator.
    stats.gone = {Student(7, "丁", 1, 1, 4), Student(4, "戊", 6, 0, 0)};
    return stats;
}

// Column column of every row, as shown.
QStringList Shown(const StatsTableModel& model, int column) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

TEST(StatsTableModelTest, GoneNamesFollowTheSeparatorGreyedWhateverTheSort) {
    StatsTableModel model;
    model.Show(TenPointClass());
    ASSERT_EQ(model.columnCount(), 8);
    EXPECT_EQ(model.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("总分"));
    EXPECT_EQ(model.SeparatorRow(), 3);
    EXPECT_EQ(Shown(model, 1), (QStringList{"甲", "乙", "丙", "", "丁", "戊"}));
    // The mean to one decimal, empty without scores; a gone name's old number is not shown.
    EXPECT_EQ(Shown(model, 5), (QStringList{"7.5", "", "9.0", "", "4.0", ""}));
    EXPECT_EQ(Shown(model, 0), (QStringList{"1", "2", "3", "以下姓名已不在名单中", "", ""}));
    EXPECT_FALSE(model.flags(model.index(3, 1)) & Qt::ItemIsSelectable);
    const QBrush grey = QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(model.index(4, 2).data(Qt::ForegroundRole).value<QBrush>(), grey);
    EXPECT_NE(model.index(1, 2).data(Qt::ForegroundRole).value<QBrush>(), grey);

    // A selection on 丙 follows it to its new row.
    const QPersistentModelIndex chosen = model.index(2, 1);
    // The persistent index follows only if the model updates it while sorting; a model reset would
    // make it invalid, with row -1. By calls the current students run 5, 3, 2, so 丙 moves from row
    // 2 to row 1.
    model.sort(2, Qt::DescendingOrder);
    EXPECT_EQ(Shown(model, 1), (QStringList{"乙", "丙", "甲", "", "戊", "丁"}));
    EXPECT_EQ(chosen.row(), 1);
    EXPECT_EQ(model.StudentAt(chosen.row())->name, QStringLiteral("丙"));
    // The separator is a row of the table but stands for no student.
    EXPECT_EQ(model.StudentAt(3), nullptr);

    // The order holds for the next period's figures.
    model.Show(TenPointClass());
    EXPECT_EQ(Shown(model, 1), (QStringList{"乙", "丙", "甲", "", "戊", "丁"}));
    EXPECT_EQ(model.RowOf(QStringLiteral("甲")), 2);
    // RowOf finds current students only: 戊 is shown in row 4 and still gives -1.
    EXPECT_EQ(model.RowOf(QStringLiteral("戊")), -1);
}

TEST(StatsTableModelTest, GradeModeShowsTheFourCountsAndNoSeparatorWithoutGoneNames) {
    ClassStats stats = TenPointClass();
    stats.mode = ScoringMode::Grade;
    stats.gone.clear();
    stats.students[0].grades = {1, 0, 2, 0};
    StatsTableModel model;
    model.Show(stats);
    QStringList headings;
    for (int column = 0; column < model.columnCount(); ++column)
        headings << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headings, (QStringList{"序号", "姓名", "被点名", "打分", "A", "B", "C", "D", "缺席",
                                     "最近点名"}));
    EXPECT_EQ(model.SeparatorRow(), -1);
    EXPECT_EQ(model.rowCount(), 3);
    // Column 6 is C, where 甲 has 2. The four letters take the place of the total and the mean,
    // which makes ten columns instead of eight.
    EXPECT_EQ(Shown(model, 6), (QStringList{"2", "0", "0"}));
}

}  // namespace
