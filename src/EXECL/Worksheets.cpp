/*
 * Maps sheet numbers counted from 1 to the workbook's index counted from 0, throwing outside 1 to
 * Count().
 */
#include "EXECL/Worksheets.h"

#include "EXECL/ExcelError.h"

std::shared_ptr<CWorksheet> CWorksheets::Item(int i) const {
    if (i < 1 || i > m_book->Count())
        throw CExcelError(QStringLiteral("工作簿中没有第 %1 个工作表。").arg(i));
    return m_book->Sheet(i - 1);
}
