#pragma once

#include "settings/SettingsPage.h"

#include <QString>
#include <QVector>

#include "config/Settings.h"

class ConfigFile;
class QLabel;
class QPushButton;
class RollCallController;
class RosterStore;
class QTableWidget;

// The roster editor: the score table of the current scoring mode in an editable grid. "保存"
// replaces the whole table with the grid, all or nothing.
class RosterEditorPage : public SettingsPage {
    Q_OBJECT

public:
    RosterEditorPage(const ConfigFile& config, RosterStore& store,
                     const RollCallController& rollCall, QWidget* parent = nullptr);

protected:
    void OnOK() override;

private:
    // A column of the table: its name, whether it holds integers, and for text the most
    // characters it takes.
    struct Column {
        QString name;
        bool isInt;
        int maxChars;
    };

    void SetUpGrid();
    void Load();
    // A grid that does not hold the whole roster must never replace it.
    void SetEditable(bool editable);
    void OnAdd();
    void OnRestoreBackup();
    void OnDelete();
    void AppendRow();
    void Relabel(int fromRow);
    // The first cell too long for its column, as a message for the teacher; empty when none.
    QString FindOverlongCell() const;
    QString CellText(int row, int column) const;

    const ConfigFile& m_config;
    RosterStore& m_store;
    const RollCallController& m_rollCall;
    const ScoringMode m_mode;
    QVector<Column> m_columns;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_restoreButton = nullptr;
    QLabel* m_notice = nullptr;
};
