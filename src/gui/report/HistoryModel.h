#pragma once

#include "roster/RosterStore.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

// The history as a table of 时间, 姓名 and 结果, newest first, read a page at a time as the view
// scrolls down to it: opening costs one page, whatever the size of the history. Scores taken
// back are struck through.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kPageRows = 200;

    // Up to limit events older than the row before (0: from the newest), newest first.
    using Pager = std::function<RosterResult<std::vector<HistoryEvent>>(qint64 before, int limit)>;

    explicit HistoryModel(Pager pager, QObject* parent = nullptr);

    // Starts again from the newest event, with another pager (another period).
    void Reset(Pager pager);
    // Why the last page could not be read; none when it could.
    const RosterStatus& Failure() const { return m_failure; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    Pager m_pager;
    std::vector<HistoryEvent> m_events;
    bool m_exhausted = false;
    RosterStatus m_failure;
};
