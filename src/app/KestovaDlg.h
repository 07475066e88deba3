#pragma once

#include <QDialog>
#include <QString>

// The program's main window. It is never shown: it runs the start-up sequence and owns what
// lives for the whole run of the program.
class CKestovaDlg : public QDialog {
    Q_OBJECT

public:
    explicit CKestovaDlg(QWidget* parent = nullptr);

    // The start-up sequence: configuration, then the roster database. Returns true.
    bool OnInitDialog();

    // Keeps a configuration file that names a hot key (returns 1); otherwise (re)writes the file
    // with the eight defaults (returns 0).
    static int EnsureConfig(const QString& path);
    // Fills the process-wide settings from ./Config.ini; no value is validated here.
    static void LoadConfig();
    // Creates student.mdb when missing, opens the shared connection and clears the today marks.
    // When that fails the teacher is told once, and g_bRosterAvailable stays false.
    void InitDatabase();
};
