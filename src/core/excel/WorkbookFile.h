#pragma once

#include "excel/Workbook.h"

#include <QString>

#include <memory>

// Workbook files on disk, read whole into memory.
class WorkbookFile {
public:
    // Files larger than this are not read: no class list comes near it.
    static constexpr qint64 kMaxFileSize = 64 << 20;

    // Reads an .xls or .xlsx file (told apart by their contents, not by the name). Throws
    // ExcelError when the file cannot be read, is no workbook, is damaged or is protected.
    static std::unique_ptr<Workbook> Open(const QString& path);
};
