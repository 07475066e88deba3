#pragma once

#include "EXECL/Workbook.h"

#include <memory>

// The sheets collection of one workbook, counted from 1 as the spreadsheet counts them.
class CWorksheets {
public:
    explicit CWorksheets(std::shared_ptr<CWorkbook> book) : m_book(std::move(book)) {}

    int Count() const { return m_book->Count(); }
    // Throws CExcelError when there is no sheet i.
    std::shared_ptr<CWorksheet> Item(int i) const;
    // A new sheet, placed before the active one and activated; throws CExcelError for a name the
    // workbook refuses.
    std::shared_ptr<CWorksheet> Add(const QString& name) { return m_book->AddSheet(name); }

private:
    std::shared_ptr<CWorkbook> m_book;
};
