#pragma once

#include "excel/Workbook.h"

#include <QString>

#include <memory>
#include <vector>

// The open workbooks of one running instance.
class Workbooks {
public:
    // Files larger than this are not read: no class list comes near it.
    static constexpr qint64 kMaxFileSize = 256 << 20;

    int Count() const { return int(m_books.size()); }
    // A new, empty workbook.
    std::shared_ptr<Workbook> Add();
    // Reads an .xls or .xlsx file (told apart by their contents, not by the name). Throws
    // ExcelError when the file cannot be read, is no workbook, is damaged or is protected.
    std::shared_ptr<Workbook> Open(const QString& path);
    // Closes one workbook without saving it.
    void Close(const std::shared_ptr<Workbook>& book);
    // Closes them all without saving.
    void Close() { m_books.clear(); }

private:
    std::vector<std::shared_ptr<Workbook>> m_books;
};
