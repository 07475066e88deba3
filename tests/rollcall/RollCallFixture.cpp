#include "RollCallFixture.h"

#include "app/Globals.h"
#include "config/ProfileFile.h"
#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterBootstrap.h"
#include "db/RosterSchema.h"

#include <QApplication>

namespace {

void OpenTable(const QString& statement) {
    SharedRecordset().Open(statement, SharedConnection(), adOpenStatic, adLockOptimistic,
                           adCmdText);
}

}  // namespace

RollCallTest::RollCallTest() {
    QString error;
    const bool opened = Roster::Bootstrap(SharedConnection(), SharedRecordset(),
                                          QLatin1String(Roster::kDefaultPassword), &error);
    EXPECT_TRUE(opened) << error.toStdString();
    g_bRosterAvailable = opened;
    g_bRollCallOnScreen = false;
    g_nTimeLive = 1;
}

RollCallTest::~RollCallTest() {
    SharedRecordset().Close();
    SharedConnection().Close();
}

void RollCallTest::FillRoster(const QStringList& names) {
    DbRecordset& recordset = SharedRecordset();
    SharedConnection().BeginTrans();
    for (const char* table : {Roster::kTenTable, Roster::kGradeTable}) {
        Execute(Roster::DeleteAll(QLatin1String(table)));
        OpenTable(Roster::SelectAll(QLatin1String(table)));
        const bool ten = QLatin1String(table) == QLatin1String(Roster::kTenTable);
        for (int i = 0; i < names.size(); ++i) {
            recordset.AddNew();
            recordset.PutInt(QStringLiteral("序号"), i + 1);
            recordset.PutString(QStringLiteral("姓名"), names[i]);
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
    SharedConnection().CommitTrans();
}

void RollCallTest::FillNumberedRoster(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("学生%1").arg(i);
    FillRoster(names);
}

void RollCallTest::AddVerses(const QStringList& lines) {
    DbRecordset& recordset = SharedRecordset();
    OpenTable(Roster::SelectAll(QLatin1String(Roster::kVerseTable)));
    for (int i = 0; i < lines.size(); ++i) {
        recordset.AddNew();
        recordset.PutInt(QStringLiteral("序号"), i + 1);
        recordset.PutString(QStringLiteral("诗句"), lines[i]);
        recordset.Update();
    }
    recordset.Close();
}

void RollCallTest::SetInt(const char* table, int sequence, const QString& column, int value) {
    OpenTable(Roster::SelectBySequence(QLatin1String(table), sequence));
    SharedRecordset().PutInt(column, value);
    SharedRecordset().Update();
    SharedRecordset().Close();
}

QStringList RollCallTest::Row(const char* table, int sequence) {
    DbRecordset& recordset = SharedRecordset();
    OpenTable(Roster::SelectBySequence(QLatin1String(table), sequence));
    QStringList values;
    if (!recordset.IsEOF()) {
        for (int i = 0; i < recordset.GetFieldCount(); ++i)
            values << recordset.GetValueText(recordset.GetFieldName(i));
    }
    recordset.Close();
    return values;
}

void RollCallTest::Execute(const QString& statement) {
    SharedRecordset().Open(statement, SharedConnection(), adOpenStatic, adLockOptimistic,
                           adCmdText);
    SharedRecordset().Close();
}

void RollCallTest::WriteGeometry(int x, int y, int w, int h) {
    const QString file = QStringLiteral("./Config.ini");
    const QString section = QStringLiteral("Kestova");
    Profile::WriteString(file, section, QStringLiteral("nX"), QString::number(x));
    Profile::WriteString(file, section, QStringLiteral("nY"), QString::number(y));
    Profile::WriteString(file, section, QStringLiteral("nW"), QString::number(w));
    Profile::WriteString(file, section, QStringLiteral("nH"), QString::number(h));
}

ModalWatcher::ModalWatcher(std::function<bool(QWidget*)> handle) : m_handle(std::move(handle)) {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // The handler may run a loop of its own: no second call meanwhile.
        m_timer.stop();
        m_done = m_handle(modal);
        if (!m_done)
            m_timer.start();
    });
    m_timer.start();
}
