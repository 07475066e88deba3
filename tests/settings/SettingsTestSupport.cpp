/*
 * Prepares the surroundings of a settings test and reads the results back as plain text.
 * SettingsEnvironment redirects the configuration folder and parses Config.ini, while ScopedRoster
 * opens a database through the caller's store, fills both score tables and lists their rows. Rows
 * and GridRows both join values with "|", so a table and a grid can be checked against similar
 * string lists. The store passed to ScopedRoster must outlive it, because the destructor closes
 * it.
 */
#include "settings/SettingsTestSupport.h"

#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterSchema.h"
#include "support/TestPaths.h"

#include <QAbstractButton>
#include <QDir>
#include <QPixmap>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

// Relies on the member order in the class: m_configHome comes first, so its path exists here, and
// m_app comes last, so it is built with the variable already set.
SettingsEnvironment::SettingsEnvironment()
    : m_xdgConfigHome("XDG_CONFIG_HOME", m_configHome.path().toLocal8Bit()) {}

QString SettingsEnvironment::AutostartEntry() const {
    return m_configHome.filePath(QStringLiteral("autostart/kestova.desktop"));
}

// Splits on line feeds and trims, which also removes the carriage return of "\r\n" files. Only the
// first "=" separates key and value, so "a=b=c" gives "b=c" for a. If a key is repeated, the last
// value wins.
QMap<QString, QString> SettingsEnvironment::ConfigKeys() {
    QMap<QString, QString> keys;
    bool inSection = false;
    const QString text = ReadTextFile(QStringLiteral("Config.ini"));
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inSection = line == QStringLiteral("[Kestova]");
        else if (inSection && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// A set status means failure. GoogleTest does not allow ASSERT macros in a constructor, so the
// failure is recorded and the test runs on.
ScopedRoster::ScopedRoster(RosterStore& store) : m_store(store) {
    const RosterStatus failure = m_store.Open(QStringLiteral("ptkz"));
    EXPECT_FALSE(failure) << (failure ? failure->description.toStdString() : std::string());
}

ScopedRoster::~ScopedRoster() {
    m_store.Close();
}

// Scores are derived from sequence so that rows can be told apart: 5 gives the total 50 in one
// table and 5 in each of A to D in the other. Today's value starts as 0 and "B" respectively.
void ScopedRoster::AddStudent(int sequence, const QString& name) {
    DbRecordset recordset;
    const QString sequenceColumn = QString::fromUtf8(Roster::kSequenceColumn);
    const QString nameColumn = QString::fromUtf8(Roster::kNameColumn);
    const QString today = QString::fromUtf8(Roster::kTodayColumn);

    recordset.Open(Roster::SelectAll(QString::fromUtf8(Roster::kTenTable)), m_store.Connection());
    recordset.AddNew();
    recordset.PutInt(sequenceColumn, sequence);
    recordset.PutString(nameColumn, name);
    recordset.PutInt(QString::fromUtf8(Roster::kTotalColumn), sequence * 10);
    recordset.PutInt(today, 0);
    recordset.Update();
    recordset.Close();

    recordset.Open(Roster::SelectAll(QString::fromUtf8(Roster::kGradeTable)), m_store.Connection());
    recordset.AddNew();
    recordset.PutInt(sequenceColumn, sequence);
    recordset.PutString(nameColumn, name);
    for (const char* grade : {"A", "B", "C", "D"})
        recordset.PutInt(QString::fromLatin1(grade), sequence);
    recordset.PutString(today, QStringLiteral("B"));
    recordset.Update();
    recordset.Close();
}

QStringList ScopedRoster::Rows(const QString& table) {
    DbRecordset recordset;
    recordset.Open(Roster::SelectAll(table), m_store.Connection());
    QStringList rows;
    while (!recordset.IsEOF()) {
        QStringList values;
        for (short field = 0; field < recordset.GetFieldCount(); ++field)
            values << recordset.GetValueText(recordset.GetFieldName(field));
        rows << values.join(QLatin1Char('|'));
        recordset.MoveNext();
    }
    recordset.Close();
    return rows;
}

// Searches nested children too and compares the whole text, so a trailing "…" must be included.
QAbstractButton* FindButton(QWidget* page, const QString& text) {
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Reads through the model, so a cell without an item simply gives an empty text.
QStringList GridRows(const QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList HeaderTexts(const QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
    return texts;
}

// grab() renders the widget itself, so it need not be visible on a screen.
void SaveImage(QWidget* widget, const QString& name) {
    const QString folder = TestPaths::Output();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
}
