/*
 * Lays the two lists of a ClassStats out as table rows: the roster's students, then, when names
 * are gone, a separator and those names. StudentAt turns a row into a tally, while SeparatorRow
 * and RowOf find rows. Show replaces the data in a model reset and sort moves it in a layout
 * change; both reorder the stored lists themselves through SortStudents, so a row number is an
 * index into them. A pointer from StudentAt therefore holds only until the next Show or sort.
 */
#include "report/StatsTableModel.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace {

// Empty cells first, numbers by value, texts in the order of the teacher's language.
int Compare(const QVariant& left, const QVariant& right) {
    // An empty cell counts 0 and a filled one 1: empty against filled gives -1, two empty cells
    // give 0.
    if (!left.isValid() || !right.isValid())
        return int(left.isValid()) - int(right.isValid());
    if (left.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(left.toString(), right.toString());
    const double a = left.toDouble();
    const double b = right.toDouble();
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A double gets one decimal, so 8 reads 8.0; an invalid value becomes an empty text.
QString Text(const QVariant& value) {
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', 1);
    return value.toString();
}

}  // namespace

StatsTableModel::StatsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void StatsTableModel::Show(ClassStats stats) {
    beginResetModel();
    m_stats = std::move(stats);
    m_columns = StatsColumns::Of(m_stats.mode);
    // The columns depend on the mode. A remembered column 7 with only 6 columns now is dropped,
    // and the students keep the order they came in.
    if (m_sortColumn >= int(m_columns.size()))
        m_sortColumn = -1;
    SortStudents();
    endResetModel();
}

const StudentTally* StatsTableModel::StudentAt(int row) const {
    const int students = int(m_stats.students.size());
    if (row >= 0 && row < students)
        return &m_stats.students[row];
    // With 30 students the separator is row 30, which gives -1 here and so nullptr; row 31 gives
    // 0, the first gone name.
    const int gone = row - students - 1;
    if (gone >= 0 && gone < int(m_stats.gone.size()))
        return &m_stats.gone[gone];
    return nullptr;
}

int StatsTableModel::SeparatorRow() const {
    return m_stats.gone.empty() ? -1 : int(m_stats.students.size());
}

int StatsTableModel::RowOf(const QString& name) const {
    for (int row = 0; row < int(m_stats.students.size()); ++row) {
        if (m_stats.students[row].name == name)
            return row;
    }
    return -1;
}

int StatsTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // The separator counts too: 30 students and 2 gone names make 33 rows.
    return int(m_stats.students.size()) + (m_stats.gone.empty() ? 0 : 1 + int(m_stats.gone.size()));
}

int StatsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant StatsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const StatsColumn column = m_columns[index.column()];
    const StudentTally* student = StudentAt(index.row());
    if (!student) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return tr("以下姓名已不在名单中");
        if (role == Qt::ForegroundRole)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    }
    // SeparatorRow is -1 when no name is gone, and row 0 is already greater than that; the second
    // test keeps roster students from being taken for gone ones.
    const bool gone = index.row() > SeparatorRow() && SeparatorRow() >= 0;
    switch (role) {
        case Qt::DisplayRole:
            // A gone name's 序号 is the one it last had, which another student may hold now.
            if (gone && column == StatsColumn::Sequence)
                return {};
            return Text(StatsColumns::Value(*student, column));
        case Qt::TextAlignmentRole:
            return column == StatsColumn::Name || column == StatsColumn::LastCall
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignCenter);
        case Qt::ForegroundRole:
            if (gone)
                return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            // Gone names have returned grey above, so the red marks roster students with no call
            // in the period.
            if (column == StatsColumn::Calls && student->calls == 0)
                return QBrush(QColor(0xC8, 0x37, 0x37));
            return {};
        default:
            return {};
    }
}

QVariant StatsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= int(m_columns.size()))
        return {};
    // The headings are translated in the context StatsColumn; tr would look them up under this
    // class instead.
    return QCoreApplication::translate("StatsColumn", StatsColumns::Heading(m_columns[section]));
}

Qt::ItemFlags StatsTableModel::flags(const QModelIndex& index) const {
    // Enabled but not selectable, so a selected row has a student behind it.
    if (index.isValid() && index.row() == SeparatorRow())
        return Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index);
}

void StatsTableModel::sort(int column, Qt::SortOrder order) {
    // Must be emitted before anything moves, so that views can save their state as persistent
    // indexes; those are remapped below before layoutChanged.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_sortColumn = column;
    m_sortOrder = order;
    const std::vector<int> moved = SortStudents();
    // The selection follows its student to the new row.
    QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& index : std::as_const(from))
        to << this->index(moved[index.row()], index.column());
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<int> StatsTableModel::SortStudents() {
    // Starts with each row staying where it is, which remains true of the separator, and of the
    // whole table when there is no sort column.
    std::vector<int> moved(rowCount());
    for (int row = 0; row < int(moved.size()); ++row)
        moved[row] = row;
    // The view sorts before the first Show, when there are no columns yet.
    if (m_sortColumn < 0 || m_sortColumn >= int(m_columns.size()))
        return moved;
    const StatsColumn column = m_columns[m_sortColumn];
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    // Sorts one part of the table, rows first to first + part.size(), noting where each went.
    const auto sortPart = [&](std::vector<StudentTally>& part, int first) {
        std::vector<int> order(part.size());
        for (int i = 0; i < int(order.size()); ++i)
            order[i] = i;
        // Sorts positions rather than tallies, so the old place of each is still known afterwards.
        // Equal values keep their earlier order in both directions; descending tests > 0 because a
        // negated < 0 would call equal values out of order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int compared =
                Compare(StatsColumns::Value(part[a], column), StatsColumns::Value(part[b], column));
            return ascending ? compared < 0 : compared > 0;
        });
        std::vector<StudentTally> sorted;
        sorted.reserve(part.size());
        for (int i = 0; i < int(order.size()); ++i) {
            // order lists old places by new place: {2, 0, 1} with first 0 gives moved[2] = 0,
            // moved[0] = 1 and moved[1] = 2.
            moved[first + order[i]] = first + i;
            sorted.push_back(std::move(part[order[i]]));
        }
        part = std::move(sorted);
    };
    sortPart(m_stats.students, 0);
    // The 1 steps over the separator. When no name is gone the part is empty and nothing in moved
    // is written.
    sortPart(m_stats.gone, int(m_stats.students.size()) + 1);
    return moved;
}
