#pragma once

#include "excel/Workbook.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Reads the sheet names and cell values of an Excel 97-2003 workbook (.xls, BIFF8): texts,
// numbers, truth values, errors and the cached results of formulas. Its own strict parser: every
// length and position in the file is checked before it is used.
class XlsReader {
public:
    // data holds the whole file; path only names it in messages and in the workbook. Throws
    // ExcelError when the file is no workbook, is damaged, is protected by a password, is of
    // Excel 95 or older, or holds more cells than Workbook::kMaxReadCells.
    static std::unique_ptr<Workbook> Read(const QByteArray& data, const QString& path);
};
