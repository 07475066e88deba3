#pragma once

#include <QColor>
#include <QStringList>

class QTableView;
class QTableWidget;
class QTableWidgetItem;

// The look the roster editor's grid and the import preview share: white cells with blue text on
// grey, red column titles centred and cut short with "…", rows 20 pixels high, no row header.
namespace RosterGrid {

// The colour of the column titles and of the editor's row numbers.
QColor FixedText();
// The colour of the texts in the cells.
QColor CellText();
// Gives grid the shared look.
void Style(QTableView* grid);
// As many columns as titles, titled in FixedText().
void SetColumnTitles(QTableWidget* grid, const QStringList& titles);
// A cell of the shared look holding text.
QTableWidgetItem* NewCell(const QString& text);

}  // namespace RosterGrid
