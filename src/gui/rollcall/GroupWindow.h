#pragma once

#include "config/Settings.h"
#include "draw/StudentGroups.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class RollCallController;
class RosterStore;

// "随机分组": splits the students present today into a number of groups or into groups of a
// size, at random or balanced by the scoring mode's totals, and shows them large, in the roll
// call panel's colours, for the class to see. 重新分组 makes and keeps a new grouping, 抽一组
// asks for a group draw, 复制 puts the groups on the clipboard one a line, 导出 writes them to
// a workbook. The class's last grouping is kept in its roster and shown when the window opens.
class GroupWindow : public QDialog {
    Q_OBJECT

public:
    GroupWindow(RollCallController& rollCall, ScoringMode mode, QDate today, QString programFolder,
                QWidget* parent = nullptr);

    // False when the roster could not be read (the teacher has been told): then the window is
    // not to be shown.
    bool IsReady() const { return m_ready; }

    // 重新分组: splits anew by the controls and keeps the grouping; false (the teacher told why)
    // when there was nobody to group or it could not be kept, or while a roll call is on, as a
    // group draw's panel records its group in the round of the grouping it was drawn from.
    bool Regroup();
    // The groups as plain text, one a line: "第 1 组：甲、乙".
    QString GroupsText() const;
    const std::vector<StudentGroup>& Groups() const { return m_groups; }

Q_SIGNALS:
    // 抽一组 was pressed: the roll call draws one of the kept groups.
    void DrawGroupRequested();

private:
    void BuildControls();
    // Regroup's work, also the first grouping of a class that has none.
    bool MakeGrouping();
    // Shows m_groups on the board, and when and how many were grouped.
    void ShowGroups(const QString& time);
    void CopyToClipboard();
    void ExportGroups();

    RollCallController& m_rollCall;
    RosterStore& m_store;
    const ScoringMode m_mode;
    const QDate m_today;
    const QString m_programFolder;
    std::vector<StudentGroup> m_groups;
    bool m_ready = false;

    QRadioButton* m_byCount = nullptr;
    QSpinBox* m_groupCount = nullptr;
    QSpinBox* m_groupSize = nullptr;
    QComboBox* m_method = nullptr;
    QLabel* m_board = nullptr;
    QLabel* m_stamp = nullptr;
};
