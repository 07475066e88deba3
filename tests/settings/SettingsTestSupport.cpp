/*
 * Gives settings tests a private place to run and plain text to compare. The environment points
 * the configuration folder at a temporary one, the roster guard opens a database on the store it
 * is given and closes it at scope end, and the free functions turn tables, headers and widgets
 * into strings or images. Problems are recorded with non-fatal checks, so a test carries on after
 * one.
 */
#include "settings/SettingsTestSupport.h"

#include "roster/RosterSchema.h"
#include "sqlite/SqliteStatement.h"
#include "support/TestPaths.h"

#include <QAbstractButton>
#include <QDir>
#include <QPixmap>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

// Members are initialised in declaration order, so the temporary folder exists before its path is
// read here, and the variable is set before m_app is built.
SettingsEnvironment::SettingsEnvironment()
    : m_xdgConfigHome("XDG_CONFIG_HOME", m_configHome.path().toLocal8Bit()) {}

QString SettingsEnvironment::AutostartEntry() const {
    return m_configHome.filePath(QStringLiteral("autostart/kestova.desktop"));
}

QMap<QString, QString> SettingsEnvironment::ConfigKeys() {
    QMap<QString, QString> keys;
    bool inSection = false;
    const QString text = ReadTextFile(QStringLiteral("Config.ini"));
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Trimming also drops the carriage return that is left when CRLF text is split at the
        // newline.
        line = line.trimmed();
        // A header switches collecting on or off until the next header. Other lines split at the
        // first equals sign, so a=b=c gives key a with value b=c, and a repeated key keeps its
        // last value.
        if (line.startsWith(QLatin1Char('[')))
            inSection = line == QStringLiteral("[Kestova]");
        else if (inSection && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

ScopedRoster::ScopedRoster(RosterStore& store) : m_store(store) {
    const RosterStatus failure = m_store.Open(QStringLiteral("ptkz"));
    EXPECT_FALSE(failure) << (failure ? failure->detail.toStdString() : std::string());
}

ScopedRoster::~ScopedRoster() {
    m_store.Close();
}

void ScopedRoster::AddStudent(int sequence, const QString& name) {
    SqliteConnection& connection = m_store.Connection();
    connection.Prepared(QStringLiteral("insert into _name_ten values (?1, ?2, ?3, 0)"))
        .Bind(1, sequence)
        .Bind(2, name)
        .Bind(3, sequence * 10)
        .Run();
    // ?1 is bound once and fills five columns: sequence 3 is stored as 3, name, 3, 3, 3, 3, B.
    connection
        .Prepared(QStringLiteral("insert into _name_abc values (?1, ?2, ?1, ?1, ?1, ?1, 'B')"))
        .Bind(1, sequence)
        .Bind(2, name)
        .Run();
}

QStringList ScopedRoster::Rows(const QString& table) {
    SqliteStatement& all = m_store.Connection().Prepared(Roster::SelectAll(table));
    QStringList rows;
    while (all.Step()) {
        QStringList values;
        for (int field = 0; field < all.ColumnCount(); ++field)
            values << SqliteValues::DisplayText(all.Column(field));
        rows << values.join(QLatin1Char('|'));
    }
    all.Reset();
    return rows;
}

// Searches descendants at any depth and returns the first exact match; an & mnemonic counts as
// part of the text.
QAbstractButton* FindButton(QWidget* page, const QString& text) {
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Reads the model rather than the view, so hidden or scrolled-out cells are included.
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

void SaveImage(QWidget* widget, const QString& name) {
    const QString folder = TestPaths::Output();
    // Saving a pixmap does not create folders; mkpath also succeeds when the folder is already
    // there.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
}
