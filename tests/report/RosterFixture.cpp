/*
 * Opens the roster store before each test, closes it afterwards and writes test rows directly
 * through a DbRecordset. A row is made by opening a select on its table, then AddNew, the Put
 * calls and Update, in that order, before Close. AddClass fills both tables with one fixed class,
 * and the expected ranking texts depend on its exact numbers and order.
 */
#include "RosterFixture.h"

#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterSchema.h"

void RosterFixture::SetUp() {
    const RosterStatus failure = m_store.Open(QStringLiteral("ptkz"));
    // The status holds a failure or nothing, so false means success. A fatal failure here keeps
    // the test body from running on a closed store.
    ASSERT_FALSE(failure) << failure->description.toStdString();
}

void RosterFixture::TearDown() {
    m_store.Close();
}

void RosterFixture::AddTen(int sequence, const QString& name, std::optional<int> total, int today) {
    DbRecordset recordset;
    recordset.Open(Roster::SelectAll(Roster::kTenTable), m_store.Connection());
    recordset.AddNew();
    recordset.PutInt("序号", sequence);
    recordset.PutString("姓名", name);
    if (total)
        recordset.PutInt("总分", *total);
    recordset.PutInt("今日", today);
    recordset.Update();
    recordset.Close();
}

void RosterFixture::AddGrade(int sequence, const QString& name, int a, int b, int c, int d,
                             std::optional<QString> today) {
    DbRecordset recordset;
    recordset.Open(Roster::SelectAll(Roster::kGradeTable), m_store.Connection());
    recordset.AddNew();
    recordset.PutInt("序号", sequence);
    recordset.PutString("姓名", name);
    recordset.PutInt("A", a);
    recordset.PutInt("B", b);
    recordset.PutInt("C", c);
    recordset.PutInt("D", d);
    if (today)
        recordset.PutString("今日", *today);
    recordset.Update();
    recordset.Close();
}

void RosterFixture::AddClass() {
    // Three totals of 15 and two marks of 7 today create the ties.
    AddTen(1, "张三", 15, 7);
    AddTen(2, "李四", 20, 0);
    AddTen(3, "王五", 15, 7);
    AddTen(4, "赵六", 15, 3);
    AddTen(5, "O'Neil|Jr", 0, 0);

    // The ungraded student with a null mark comes first in stored order, so that the ranking is
    // the same whether an empty mark is stored as empty text or as null.
    AddGrade(1, "赵六", 2, 0, 0, 0, std::nullopt);
    AddGrade(2, "张三", 2, 0, 0, 0, "A");
    // Empty text, unlike the nullopt above, is written to the field.
    AddGrade(3, "李四", 2, 1, 0, 0, "");
    AddGrade(4, "王五", 0, 3, 1, 0, "B");
    AddGrade(5, "钱七", 0, 0, 0, 1, "D");
    AddGrade(6, "孙八", 0, 0, 0, 0, "");
    AddGrade(7, "周九", 0, 0, 0, 0, "C");
    AddGrade(8, "吴十", 0, 0, 0, 0, "");
}
