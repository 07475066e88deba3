#pragma once

#include "EXECL/Workbooks.h"

#include <memory>

// A running spreadsheet instance; it lives in this process, so starting it cannot fail.
class CExcelApp {
public:
    const std::shared_ptr<CWorkbooks>& Workbooks() const { return m_workbooks; }
    // Closes every workbook without saving.
    void Quit() { m_workbooks->Close(); }

private:
    std::shared_ptr<CWorkbooks> m_workbooks = std::make_shared<CWorkbooks>();
};
