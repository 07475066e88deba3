#pragma once

#include "settings/ClassList.h"

#include <QAbstractTableModel>

// The import preview's rows, read-only, in the look of the roster grid. It shows the class list
// it holds as it is: a long class list becomes no grid of items, cell by cell.
class ClassListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    const ClassList& List() const { return m_list; }
    // Shows list instead of what was shown.
    void SetList(ClassList list);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    ClassList m_list;
};
