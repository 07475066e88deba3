#pragma once

#include "excel/BiffStream.h"
#include "excel/Worksheet.h"

#include <vector>

// Writes one sheet as a BIFF8 worksheet substream: sheet settings, column widths, rows with their
// cells in blocks of 32 (with the INDEX and DBCELL records that locate them), the window settings
// and the merged areas.
class XlsSheetWriter {
public:
    // A row to write, its cells and their first and last columns (0 without cells).
    struct Row {
        int row;
        Worksheet::CellMap::const_iterator begin;
        Worksheet::CellMap::const_iterator end;
        int firstColumn;
        int lastColumn;
    };

    // cellXfs maps the sheet's format indexes to XF indexes; textEntries holds the shared string
    // entry of each text cell, in the order of the sheet's cells; cellRows are the rows that hold
    // cells, in order (found in the same pass over the cells that registered their texts).
    XlsSheetWriter(const Worksheet& sheet, const std::vector<quint16>& cellXfs,
                   const std::vector<quint32>& textEntries, const std::vector<Row>& cellRows)
        : m_sheet(sheet), m_cellXfs(cellXfs), m_textEntries(textEntries), m_cellRows(cellRows) {}

    // Appends the substream to the workbook stream.
    void Write(BiffStream& stream, bool active) const;

private:
    void WriteColumnWidths(BiffStream& stream) const;
    void WriteCells(BiffStream& stream, const std::vector<Row>& rows, qint64 indexPosition) const;
    void WriteMerges(BiffStream& stream) const;
    std::vector<Row> RowsToWrite() const;

    const Worksheet& m_sheet;
    const std::vector<quint16>& m_cellXfs;
    const std::vector<quint32>& m_textEntries;
    const std::vector<Row>& m_cellRows;
};
