/*
 * Turns a sheet number counted from 1 into the workbook's position from 0.
 */
#include "excel/Worksheets.h"

#include "excel/ExcelError.h"

std::shared_ptr<Worksheet> Worksheets::Item(int i) const {
    if (i < 1 || i > m_book->Count())
        throw ExcelError(QStringLiteral("工作簿中没有第 %1 个工作表。").arg(i));
    return m_book->Sheet(i - 1);
}
