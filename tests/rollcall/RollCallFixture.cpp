/*
 * Opens a roster database for each test, closes it afterwards, and gives the tests short ways to
 * write and read its rows. The helpers go through the store's own connection, so the code under
 * test sees their changes at once.
 */
#include "RollCallFixture.h"

#include "sqlite/SqliteStatement.h"
#include "sqlite/SqliteTransaction.h"
#include "support/SqlTestSupport.h"
#include "support/TestSupport.h"

#include <QApplication>

RollCallTest::RollCallTest() {
    m_app.OpenRoster();
    // One second keeps a test short when it leaves the panel to close by itself.
    m_app.config.SetSwitchDelay(1);
}

RollCallTest::~RollCallTest() {
    m_app.store.Close();
}

void RollCallTest::FillRoster(const QStringList& names) {
    SqliteConnection& connection = m_app.store.Connection();
    SqliteTransaction transaction(connection);
    // The old rows go in the same transaction that adds the new ones, and an empty list of names
    // leaves both tables empty.
    Execute(QStringLiteral("delete from _name_ten; delete from _name_abc"));
    for (int i = 0; i < names.size(); ++i) {
        // Both tables number a student alike, from 1. Binding the name lets one with a quote in
        // it, such as 王', go in unchanged.
        for (const char* insert : {"insert into _name_ten values (?1, ?2, 0, 0)",
                                   "insert into _name_abc values (?1, ?2, 0, 0, 0, 0, '')"})
            connection.Prepared(QString::fromUtf8(insert)).Bind(1, i + 1).Bind(2, names[i]).Run();
    }
    transaction.Commit();
}

void RollCallTest::FillNumberedRoster(int count) {
    FillRoster(NumberedStudents(count));
}

void RollCallTest::AddVerses(const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i)
        m_app.store.Connection()
            .Prepared(QStringLiteral("insert into _form values (?1, ?2)"))
            .Bind(1, i + 1)
            .Bind(2, lines[i])
            .Run();
}

void RollCallTest::SetInt(const char* table, int sequence, const QString& column, int value) {
    // SQL cannot bind a table or column name, so those two become part of the text and must come
    // from the test itself.
    m_app.store.Connection()
        .Prepared(QStringLiteral("update %1 set %2 = ?1 where 序号 = ?2")
                      .arg(QLatin1String(table), column))
        .Bind(1, value)
        .Bind(2, sequence)
        .Run();
}

QStringList RollCallTest::Row(const char* table, int sequence) {
    SqliteStatement& row = m_app.store.Connection().Prepared(
        QStringLiteral("select * from %1 where 序号 = ?1").arg(QLatin1String(table)));
    row.Bind(1, sequence);
    QStringList values;
    if (row.Step()) {
        for (int i = 0; i < row.ColumnCount(); ++i)
            values << SqliteValues::DisplayText(row.Column(i));
    }
    // At most one row is read, so the statement has not run to its end; the reset finishes the
    // read. A number that is not in the table gives an empty list.
    row.Reset();
    return values;
}

void RollCallTest::Execute(const QString& statement) {
    Exec(m_app.store.Connection(), statement);
}

void RollCallTest::WriteGeometry(int x, int y, int w, int h) {
    m_app.config.WritePanel(QRect(x, y, w, h));
}
