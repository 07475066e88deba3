#include "settings/RosterGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace RosterGrid {
namespace {

const QColor kOutsideCells(200, 200, 200);
constexpr int kRowHeight = 20;

}  // namespace

QColor FixedText() {
    return {200, 55, 55};
}

QColor CellText() {
    return {55, 55, 200};
}

void Style(QTableView* grid) {
    // Cells paint their own white background; what the viewport shows around them is grey.
    // A role of its own keeps the cell editors white.
    QPalette palette = grid->palette();
    palette.setColor(QPalette::AlternateBase, kOutsideCells);
    palette.setColor(QPalette::Text, CellText());
    grid->setPalette(palette);
    grid->viewport()->setBackgroundRole(QPalette::AlternateBase);

    QHeaderView* rows = grid->verticalHeader();
    rows->hide();
    rows->setDefaultSectionSize(kRowHeight);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* titles = grid->horizontalHeader();
    titles->setFixedHeight(kRowHeight);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setTextElideMode(Qt::ElideRight);
}

void SetColumnTitles(QTableWidget* grid, const QStringList& titles) {
    grid->setColumnCount(static_cast<int>(titles.size()));
    for (int column = 0; column < titles.size(); ++column) {
        auto* item = new QTableWidgetItem(titles[column]);
        item->setForeground(FixedText());
        grid->setHorizontalHeaderItem(column, item);
    }
}

QTableWidgetItem* NewCell(const QString& text) {
    // A copy of a styled cell takes its roles in one go; setting them cell by cell converted and
    // searched them again for each of the tens of thousands of cells of a long roster.
    static const QTableWidgetItem* const styled = [] {
        auto* item = new QTableWidgetItem;
        item->setBackground(Qt::white);
        item->setForeground(CellText());
        return item;
    }();
    QTableWidgetItem* item = styled->clone();
    item->setText(text);
    return item;
}

}  // namespace RosterGrid
