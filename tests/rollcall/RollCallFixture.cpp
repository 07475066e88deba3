/*
 * Gives the roll-call tests a small roster they can shape through the same recordset layer and
 * connection the store uses. The constructor opens the database and sets a one-second switch
 * delay, which tests override when they need the panel to stay up longer. The helpers write
 * straight to the tables, so rows must be in place before a roll call reads them.
 */
#include "RollCallFixture.h"

#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterSchema.h"

#include <QApplication>

RollCallTest::RollCallTest() {
    m_app.OpenRoster();
    m_app.config.SetSwitchDelay(1);
}

RollCallTest::~RollCallTest() {
    // This body runs before the members are destroyed, and m_dir goes last, so the database is
    // closed before its directory is given up.
    m_app.store.Close();
}

void RollCallTest::FillRoster(const QStringList& names) {
    DbRecordset recordset;
    // One transaction covers both tables, so the deletions and the new rows are committed
    // together.
    m_app.store.Connection().BeginTrans();
    for (const char* table : {Roster::kTenTable, Roster::kGradeTable}) {
        Execute(Roster::DeleteAll(QLatin1String(table)));
        recordset.Open(Roster::SelectAll(QLatin1String(table)), m_app.store.Connection());
        // Wrapping both sides compares the text of the table names, not the pointers.
        const bool ten = QLatin1String(table) == QLatin1String(Roster::kTenTable);
        for (int i = 0; i < names.size(); ++i) {
            recordset.AddNew();
            recordset.PutInt(QStringLiteral("序号"), i + 1);
            recordset.PutString(QStringLiteral("姓名"), names[i]);
            // The tables differ in shape: ten-point rows keep a total and a numeric 今日, grade rows
            // keep four counters and a textual 今日.
            if (ten) {
                recordset.PutInt(QStringLiteral("总分"), 0);
                recordset.PutInt(QStringLiteral("今日"), 0);
            } else {
                for (const char* grade : {"A", "B", "C", "D"})
                    recordset.PutInt(QLatin1String(grade), 0);
                recordset.PutString(QStringLiteral("今日"), QString());
            }
            recordset.Update();
        }
        recordset.Close();
    }
    m_app.store.Connection().CommitTrans();
}

void RollCallTest::FillNumberedRoster(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("学生%1").arg(i);
    FillRoster(names);
}

void RollCallTest::AddVerses(const QStringList& lines) {
    DbRecordset recordset;
    recordset.Open(Roster::SelectAll(QLatin1String(Roster::kVerseTable)), m_app.store.Connection());
    // Lines are added to those already stored, and numbering restarts at 1 in each call.
    for (int i = 0; i < lines.size(); ++i) {
        recordset.AddNew();
        recordset.PutInt(QStringLiteral("序号"), i + 1);
        recordset.PutString(QStringLiteral("诗句"), lines[i]);
        recordset.Update();
    }
    recordset.Close();
}

void RollCallTest::SetInt(const char* table, int sequence, const QString& column, int value) {
    DbRecordset recordset;
    recordset.Open(Roster::SelectBySequence(QLatin1String(table), sequence),
                   m_app.store.Connection());
    // The row must exist, since the value is written to the record the query landed on.
    recordset.PutInt(column, value);
    recordset.Update();
    recordset.Close();
}

QStringList RollCallTest::Row(const char* table, int sequence) {
    DbRecordset recordset;
    recordset.Open(Roster::SelectBySequence(QLatin1String(table), sequence),
                   m_app.store.Connection());
    QStringList values;
    // A missing row gives an empty list, which differs from a row whose columns are empty.
    if (!recordset.IsEOF()) {
        for (int i = 0; i < recordset.GetFieldCount(); ++i)
            values << recordset.GetValueText(recordset.GetFieldName(i));
    }
    recordset.Close();
    return values;
}

void RollCallTest::Execute(const QString& statement) {
    DbRecordset recordset;
    recordset.Open(statement, m_app.store.Connection());
    recordset.Close();
}

void RollCallTest::WriteGeometry(int x, int y, int w, int h) {
    m_app.config.WritePanel(QRect(x, y, w, h));
}
