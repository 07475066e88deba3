#pragma once

#include "excel/CellFormat.h"
#include "excel/CellRect.h"
#include "excel/CellValue.h"

#include <QString>

#include <functional>
#include <map>
#include <memory_resource>
#include <optional>
#include <vector>

// One sheet of the in-memory workbook: sparse cells with values and formats, merged areas, column
// widths and row heights. Rows and columns count from 1 and must lie within the largest sheet.
class Worksheet {
public:
    struct Cell {
        CellValue value;
        int format = 0;  // index into Formats(); 0 is the untouched look
    };
    // Ordered by row, then column. The nodes come from the sheet's own pool: a sheet holds tens
    // of thousands of cells, made and dropped together, and walked in order.
    using CellMap = std::pmr::map<quint64, Cell>;

    // Format changes to larger areas reach only the cells that hold something (a whole column
    // would otherwise create a million cells).
    static constexpr qint64 kMaxFormattedArea = 1 << 18;

    explicit Worksheet(QString name);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(QString name) { m_name = std::move(name); }

    const CellValue& Value(int row, int column) const;
    // An empty text empties the cell, as the spreadsheet does.
    void SetValue(int row, int column, CellValue value);
    // Empties every cell of the area except `keep`.
    void ClearValues(const CellRect& area, CellPos keep);

    const CellFormat& Format(int row, int column) const;
    void ChangeFormat(const CellRect& area, const std::function<void(CellFormat&)>& change);
    const std::vector<CellFormat>& Formats() const { return m_formats; }

    const CellMap& Cells() const { return m_cells; }
    static quint64 Key(int row, int column) { return (quint64(row) << 16) | quint64(column); }
    static CellPos PosOf(quint64 key) { return {int(key >> 16), int(key & 0xFFFF)}; }

    // Merging removes every merged area the new one overlaps; a single cell is never merged.
    void Merge(const CellRect& area);
    void Unmerge(const CellRect& area);
    const std::vector<CellRect>& MergedAreas() const { return m_merged; }
    bool InMergedArea(int row, int column) const;

    // Widths in characters of the standard font, heights in points; nothing: the standard size.
    std::optional<double> ColumnWidth(int column) const;
    void SetColumnWidth(int column, std::optional<double> width);
    const std::map<int, double>& ColumnWidths() const { return m_columnWidths; }
    std::optional<double> RowHeight(int row) const;
    void SetRowHeight(int row, std::optional<double> height);
    const std::map<int, double>& RowHeights() const { return m_rowHeights; }
    // A height for every row not given one of its own (set by formatting all rows at once).
    std::optional<double> DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetAllRowHeights(std::optional<double> height);

private:
    int Intern(const CellFormat& format);
    // Where the cell of key is, or the cell it would go in before.
    CellMap::iterator PlaceOf(quint64 key);
    // The cell after it.
    CellMap::iterator Next(CellMap::iterator it);
    // The first cell at or after key, from a cell at or before it.
    CellMap::iterator WalkTo(CellMap::iterator from, quint64 key);
    void DropIfBlank(CellMap::iterator it);

    QString m_name;
    std::pmr::unsynchronized_pool_resource m_cellPool;
    CellMap m_cells{&m_cellPool};
    CellMap::iterator m_lastSet = m_cells.end();  // the cell SetValue set last, while it lasts
    std::vector<CellFormat> m_formats{CellFormat{}};
    std::map<CellFormat, int> m_formatIndex{{CellFormat{}, 0}};
    std::vector<int> m_formatChanges;  // ChangeFormat's table, kept for its room
    std::vector<CellRect> m_merged;
    std::map<int, double> m_columnWidths;
    std::map<int, double> m_rowHeights;
    std::optional<double> m_defaultRowHeight;
};
