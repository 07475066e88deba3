#pragma once

#include "config/Settings.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QListWidget;
class RosterStore;

// "今日缺席": the roster of the current scoring mode as a checklist; the students ticked are
// absent today and left out of every draw; "已选 N 人" counts them. 确定 stores the ticks, 取消
// forgets them.
class AbsentTodayWindow : public QDialog {
    Q_OBJECT

public:
    AbsentTodayWindow(RosterStore& store, ScoringMode mode, QDate today, QWidget* parent = nullptr);

    // False when the roster could not be read (the teacher has been told): then the window is
    // not to be shown.
    bool IsReady() const { return m_ready; }
    QListWidget* Checklist() const { return m_list; }
    // "已选 N 人".
    QString CountText() const;

    void accept() override;

private:
    void ShowCount();

    RosterStore& m_store;
    const QDate m_today;
    QListWidget* m_list;
    QLabel* m_count;
    bool m_ready = false;
};
