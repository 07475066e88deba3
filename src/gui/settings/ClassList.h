#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class WorkbookEditor;

// A class list as the importer reads a worksheet: the field names of row 1 up to the first empty
// cell and, below them, the rows down to the first whose first cell is empty, each with a text
// for every field.
struct ClassList {
    QStringList fields;
    std::vector<QStringList> rows;

    // The selected sheet of book. Throws ExcelError when it cannot be read.
    static ClassList Read(const WorkbookEditor& book);
    // The texts of one field, row by row.
    QStringList Column(int field) const;
};
