#include "RosterFixture.h"

#include "sqlite/SqliteStatement.h"

void RosterFixture::SetUp() {
    const RosterStatus failure = m_store.Open(QStringLiteral("ptkz"));
    ASSERT_FALSE(failure) << failure->detail.toStdString();
}

void RosterFixture::TearDown() {
    m_store.Close();
}

// A value left out stays null, as a row added by another program may have it.
void RosterFixture::AddTen(int sequence, const QString& name, std::optional<int> total, int today) {
    SqliteStatement& insert = m_store.Connection().Prepared(
        QStringLiteral("insert into _name_ten (序号, 姓名, 总分, 今日) values (?1, ?2, ?3, ?4)"));
    insert.Bind(1, sequence).Bind(2, name).Bind(4, today);
    if (total)
        insert.Bind(3, *total);
    insert.Run();
}

void RosterFixture::AddGrade(int sequence, const QString& name, int a, int b, int c, int d,
                             std::optional<QString> today) {
    SqliteStatement& insert = m_store.Connection().Prepared(
        QStringLiteral("insert into _name_abc values (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
    insert.Bind(1, sequence).Bind(2, name).Bind(3, a).Bind(4, b).Bind(5, c).Bind(6, d);
    if (today)
        insert.Bind(7, *today);
    insert.Run();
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
