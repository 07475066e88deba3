#pragma once

#include "excel/Workbook.h"

#include <QByteArray>

// Writes a workbook as an Excel 97-2003 file: a BIFF8 workbook stream in a compound file.
class XlsWriter {
public:
    // The file's bytes. Throws ExcelError when the workbook holds what the format cannot: cells
    // beyond 65,536 rows or 256 columns, texts over 32,767 characters, sheet names a workbook
    // refuses, too many distinct cell formats. A workbook without sheets gets one empty sheet.
    static QByteArray Write(const Workbook& book);
};
