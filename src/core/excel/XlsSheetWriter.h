#pragma once

#include "excel/SharedStrings.h"
#include "excel/Worksheet.h"

#include <QByteArray>

#include <vector>

// Writes one sheet as a BIFF8 worksheet substream: sheet settings, column widths, rows with their
// cells in blocks of 32 (with the INDEX and DBCELL records that locate them), the window settings
// and the merged areas.
class XlsSheetWriter {
public:
    // cellXfs maps the sheet's format indexes to XF indexes; strings holds every text already.
    XlsSheetWriter(const Worksheet& sheet, const std::vector<quint16>& cellXfs,
                   const SharedStrings& strings)
        : m_sheet(sheet), m_cellXfs(cellXfs), m_strings(strings) {}

    // The substream as it lies at position base of the workbook stream.
    QByteArray Write(qint64 base, bool active) const;

private:
    void WriteColumnWidths(BiffStream& stream) const;
    void WriteCells(BiffStream& stream, const std::vector<int>& rows, qint64 indexPosition) const;
    void WriteMerges(BiffStream& stream) const;
    std::vector<int> RowsToWrite() const;

    const Worksheet& m_sheet;
    const std::vector<quint16>& m_cellXfs;
    const SharedStrings& m_strings;
};
