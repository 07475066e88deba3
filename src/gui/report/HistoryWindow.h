#pragma once

#include "roster/RosterStore.h"

#include <QDate>
#include <QDialog>

#include <functional>

class HistoryModel;
class QButtonGroup;
class QTableView;
class RosterStore;

// "历史记录": every draw and score, newest first, today's or all of them, and 导出 of what is
// shown to a workbook.
class HistoryWindow : public QDialog {
    Q_OBJECT

public:
    // Writes the events of a period; the window only asks for it.
    using Exporter = std::function<void(HistoryPeriod)>;

    HistoryWindow(RosterStore& store, QDate today, Exporter exporter, QWidget* parent = nullptr);

    HistoryPeriod Period() const;
    void SetPeriod(HistoryPeriod period);
    HistoryModel* Model() const { return m_model; }
    QTableView* View() const { return m_view; }

private:
    void ShowPeriod();
    // Tells the teacher when the model could not read a page of the history.
    void TellFailure();

    RosterStore& m_store;
    const QDate m_today;
    Exporter m_exporter;
    QButtonGroup* m_periods;
    HistoryModel* m_model;
    QTableView* m_view;
};
