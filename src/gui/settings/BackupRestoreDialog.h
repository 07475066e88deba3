#pragma once

#include "config/Settings.h"
#include "roster/RosterBackups.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTableWidget;
class RollCallController;
class RosterStore;

// The roster's backups, newest first, each with when it was taken and how many students it
// holds. "恢复" puts the chosen one back in place of the roster, after backing the roster up.
class BackupRestoreDialog : public QDialog {
    Q_OBJECT

public:
    BackupRestoreDialog(RosterStore& store, const RollCallController& rollCall,
                        const QString& password, ScoringMode mode, QWidget* parent = nullptr);

private:
    void Fill(ScoringMode mode);
    void OnRestore();

    RosterStore& m_store;
    const RollCallController& m_rollCall;
    const QString m_password;
    std::vector<RosterBackup> m_backups;
    QTableWidget* m_list = nullptr;
    QPushButton* m_restoreButton = nullptr;
};
