#pragma once

#include "support/ModalWatcher.h"
#include "support/RecordingMessageSink.h"
#include "support/TestApp.h"
#include "support/TestSupport.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// A fresh working directory holding a fresh roster database, opened in m_app, and every message
// recorded instead of shown.
class RollCallTest : public ::testing::Test {
protected:
    RollCallTest();
    ~RollCallTest() override;

    // Replaces both score tables with names, numbered from 1, every score 0.
    void FillRoster(const QStringList& names);
    // A roster of "学生1" to "学生<count>".
    void FillNumberedRoster(int count);
    void AddVerses(const QStringList& lines);
    // Sets one integer column of the row with sequence number sequence.
    void SetInt(const char* table, int sequence, const QString& column, int value);
    // Every column of the row with sequence number sequence as text ("" for none).
    QStringList Row(const char* table, int sequence);
    // Runs a statement that returns no rows.
    void Execute(const QString& statement);
    // Writes the panel's place into ./Config.ini.
    void WriteGeometry(int x, int y, int w, int h);

    ScopedWorkDir m_dir;
    RecordingMessageSink m_messages;
    TestApp m_app;
};
