#pragma once

#include "excel/Workbooks.h"

#include <memory>

// A running spreadsheet instance; it lives in this process, so starting it cannot fail.
class ExcelApp {
public:
    const std::shared_ptr<Workbooks>& Books() const { return m_workbooks; }
    // Closes every workbook without saving.
    void Quit() { m_workbooks->Close(); }

private:
    std::shared_ptr<Workbooks> m_workbooks = std::make_shared<Workbooks>();
};
