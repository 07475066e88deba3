#pragma once

#include "support/RecordingMessageSink.h"
#include "support/TestApp.h"
#include "support/TestSupport.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QTableView;
class QWidget;

// Everything a settings test changes outside itself, put back afterwards: the working directory
// (Config.ini and student.mdb), the autostart folder and the messages; App() holds what the main
// window would own.
class SettingsEnvironment {
public:
    SettingsEnvironment();
    SettingsEnvironment(const SettingsEnvironment&) = delete;
    SettingsEnvironment& operator=(const SettingsEnvironment&) = delete;

    QString WorkDir() const { return m_workDir.Path(); }
    QString ConfigHome() const { return m_configHome.path(); }
    QString AutostartEntry() const;
    RecordingMessageSink& Messages() { return m_messages; }
    TestApp& App() { return m_app; }

    // The keys of section Kestova of ./Config.ini with their values; empty when there is no file.
    static QMap<QString, QString> ConfigKeys();

private:
    ScopedWorkDir m_workDir;
    QTemporaryDir m_configHome;
    ScopedEnv m_xdgConfigHome;
    RecordingMessageSink m_messages;
    TestApp m_app;
};

// A roster database in the working directory, open in store for the scope.
class ScopedRoster {
public:
    explicit ScopedRoster(RosterStore& store);
    ~ScopedRoster();
    ScopedRoster(const ScopedRoster&) = delete;
    ScopedRoster& operator=(const ScopedRoster&) = delete;

    // Appends a student with the given 序号 and name (scores 0) to both score tables.
    void AddStudent(int sequence, const QString& name);
    // Every row of table, each as its column values joined by "|", in stored order.
    QStringList Rows(const QString& table);

private:
    RosterStore& m_store;
};

// The button of page (push, check or radio button) that shows text; a test failure and null when
// there is none.
QAbstractButton* FindButton(QWidget* page, const QString& text);

// Every row of grid as its cell texts joined by "|".
QStringList GridRows(const QTableView* grid);
// The column titles of grid.
QStringList HeaderTexts(const QTableView* grid);

// Saves widget as <name>.png in the test output folder.
void SaveImage(QWidget* widget, const QString& name);
