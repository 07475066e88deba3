/*
 * Serves a ClassList to a table view straight from memory, with the fields as columns and the
 * list's rows as rows. SetList swaps the whole list, and the view then asks for sizes, texts and
 * colours through the overrides.
 */
#include "settings/ClassListModel.h"

#include "settings/RosterGrid.h"

#include <QBrush>

void ClassListModel::SetList(ClassList list) {
    // The swap must stay between the begin and end calls, or attached views would keep indexes
    // into the old list.
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

int ClassListModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent, which is a cell, gets 0.
    return parent.isValid() ? 0 : int(m_list.rows.size());
}

int ClassListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_list.fields.size());
}

QVariant ClassListModel::data(const QModelIndex& index, int role) const {
    // The row is used below as an unchecked vector index, so foreign or out-of-range indexes are
    // turned away here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return m_list.rows[size_t(index.row())].value(index.column());
        case Qt::BackgroundRole:
            return QBrush(Qt::white);
        case Qt::ForegroundRole:
            return QBrush(RosterGrid::CellText());
        default:
            return {};
    }
}

QVariant ClassListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers get no data, hence no row numbers from this model.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_list.fields.size())
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return m_list.fields[section];
        case Qt::ForegroundRole:
            return QBrush(RosterGrid::FixedText());
        default:
            return {};
    }
}
