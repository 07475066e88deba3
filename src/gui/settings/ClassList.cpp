/*
 * Copies a worksheet into field names and text rows, stopping at the first gap in either
 * direction. Sheet cells are counted from 1, while the resulting lists are counted from 0.
 */
#include "settings/ClassList.h"

#include "excel/WorkbookEditor.h"

ClassList ClassList::Read(const WorkbookEditor& book) {
    ClassList list;
    const int lastColumn = book.GetColumnCount();
    const int lastRow = book.GetRowCount();
    for (int column = 1; column <= lastColumn; ++column) {
        const QString text = book.GetCellText(1, column);
        // With headers in columns 1, 2 and 4, only the first two become fields; column 4 is not
        // read.
        if (text.isEmpty())
            break;
        list.fields << text;
    }
    if (list.fields.isEmpty())
        return list;
    const int columns = int(list.fields.size());
    for (int row = 2; row <= lastRow; ++row) {
        QStringList cells{book.GetCellText(row, 1)};
        if (cells.first().isEmpty())
            break;
        for (int column = 2; column <= columns; ++column)
            cells << book.GetCellText(row, column);
        list.rows.push_back(std::move(cells));
    }
    return list;
}

QStringList ClassList::Column(int field) const {
    QStringList texts;
    for (const QStringList& row : rows)
        texts << row.value(field);
    return texts;
}
