/*
 * Holds the events read so far and serves them to a table view, asking the pager for more when the
 * view calls fetchMore. Reset drops the rows and reads the first page at once, so Failure can be
 * checked right after it. A short page or a failed read sets m_exhausted, and from then until the
 * next Reset no page is asked for.
 */
#include "report/HistoryModel.h"

#include <QColor>
#include <QFont>

namespace {
enum Column { kTime, kName, kResult, kColumns };
}

HistoryModel::HistoryModel(Pager pager, QObject* parent) : QAbstractTableModel(parent) {
    Reset(std::move(pager));
}

void HistoryModel::Reset(Pager pager) {
    beginResetModel();
    m_pager = std::move(pager);
    m_events.clear();
    m_exhausted = false;
    m_failure.reset();
    endResetModel();
    // After endResetModel, since fetchMore announces its rows with beginInsertRows, which must not
    // nest in a reset.
    fetchMore({});
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_events.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= m_events.size())
        return {};
    const HistoryEvent& event = m_events[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case kTime:
                    return event.time;
                case kName:
                    return event.name;
                case kResult:
                    return event.result;
                default:
                    return {};
            }
        case Qt::FontRole:
            if (event.undone) {
                QFont struck;
                struck.setStrikeOut(true);
                return struck;
            }
            return {};
        case Qt::ForegroundRole:
            return event.undone ? QVariant(QColor(Qt::gray)) : QVariant();
        default:
            return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case kTime:
            return tr("时间");
        case kName:
            return tr("姓名");
        case kResult:
            return tr("结果");
        default:
            return {};
    }
}

bool HistoryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_exhausted;
}

void HistoryModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    const qint64 before = m_events.empty() ? 0 : m_events.back().row;
    const RosterResult<std::vector<HistoryEvent>> page = m_pager(before, kPageRows);
    // Rows already read stay, and m_exhausted keeps a scrolling view from calling a failing pager
    // again and again.
    if (!page) {
        m_failure = page.error;
        m_exhausted = true;
        return;
    }
    // 200 events may have more behind them, 130 cannot. After exactly 400, a third, empty page
    // ends the reading.
    m_exhausted = int(page->size()) < kPageRows;
    if (page->empty())
        return;
    const int first = int(m_events.size());
    // The last row is inclusive: 200 held and 130 read announce 200 to 329. An empty page would
    // put last before first, hence the return above.
    beginInsertRows({}, first, first + int(page->size()) - 1);
    m_events.insert(m_events.end(), page->begin(), page->end());
    endInsertRows();
}
