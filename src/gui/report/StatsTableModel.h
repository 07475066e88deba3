#pragma once

#include "stats/ClassStats.h"
#include "stats/StatsColumns.h"

#include <QAbstractTableModel>

#include <vector>

// The statistics table: a row per student of the roster, then, after a separator row, the names
// the history holds that the roster does not, greyed. Sorting orders both parts by the column
// and keeps the separator between them.
class StatsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit StatsTableModel(QObject* parent = nullptr);

    // Shows stats, in the order last sorted by.
    void Show(ClassStats stats);
    const ClassStats& Stats() const { return m_stats; }
    const std::vector<StatsColumn>& Columns() const { return m_columns; }

    // The student a row shows; nullptr for the separator.
    const StudentTally* StudentAt(int row) const;
    // The row of the separator, -1 when no name is gone from the roster.
    int SeparatorRow() const;
    // The row of the roster's student of this name, -1 when there is none.
    int RowOf(const QString& name) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    // Orders both parts by the sort column; returns the new row of each old one.
    std::vector<int> SortStudents();

    ClassStats m_stats;
    std::vector<StatsColumn> m_columns;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
