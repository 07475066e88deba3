#pragma once

#include "excel/Workbook.h"

#include <memory>

// The sheets collection of one workbook, counted from 1 as the spreadsheet counts them.
class Worksheets {
public:
    explicit Worksheets(std::shared_ptr<Workbook> book) : m_book(std::move(book)) {}

    int Count() const { return m_book->Count(); }
    // Throws ExcelError when there is no sheet i.
    std::shared_ptr<Worksheet> Item(int i) const;
    // A new sheet, placed before the active one and activated; throws ExcelError for a name the
    // workbook refuses.
    std::shared_ptr<Worksheet> Add(const QString& name) { return m_book->AddSheet(name); }

private:
    std::shared_ptr<Workbook> m_book;
};
