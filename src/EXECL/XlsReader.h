#pragma once

#include "EXECL/Workbook.h"

#include <QString>

#include <memory>

// Reads the sheet names and cell values of an Excel 97-2003 workbook (.xls) through FreeXL.
class CXlsReader {
public:
    // Throws CExcelError when the file cannot be read, is no workbook, is damaged, is protected
    // by a password, or holds more cells than CWorkbook::kMaxReadCells.
    static std::unique_ptr<CWorkbook> Read(const QString& path);
};
