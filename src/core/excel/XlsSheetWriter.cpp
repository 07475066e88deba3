#include "excel/XlsSheetWriter.h"

#include "excel/BiffRecords.h"
#include "excel/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stored column widths include the cell margins: 5 pixels of an 8-pixel digit of the standard
// font.
constexpr double kColumnMarginCharacters = 5.0 / 8.0;
constexpr quint16 kDefaultColumnWidth = 8;
constexpr quint16 kColumnHidden = 0x0001;
constexpr int kMinRowTwips = 2;
constexpr int kMaxRowTwips = 8192;

// ROW flags: bit 8 is always set; the row's unused format index is the default cell XF.
constexpr quint32 kRowAlwaysSet = 0x0100;
constexpr quint32 kRowHidden = 0x0020;
constexpr quint32 kRowHeightSet = 0x0040;
constexpr quint32 kRowXfShift = 16;
// DEFAULTROWHEIGHT flag: the height is not the font's own.
constexpr quint16 kDefaultHeightSet = 0x0001;
// WSBOOL: automatic page breaks shown, outline symbols below and right.
constexpr quint16 kSheetOptions = 0x04C1;
// WINDOW2: grid lines, headers, zeros, automatic grid colour, outline symbols; plus selected and
// shown for the active sheet.
constexpr quint16 kWindowFlags = 0x00B6;
constexpr quint16 kWindowActiveFlags = 0x0600;
constexpr quint16 kAutomaticGridColour = 64;
// SETUP: A4 paper, portrait, 100 %, half-inch header and footer margins.
constexpr quint16 kPaperA4 = 9;
constexpr quint16 kPortrait = 0x0002;
constexpr quint16 kPrintResolution = 600;
constexpr double kHeaderFooterMargin = 0.5;
constexpr double kCalcDelta = 0.001;
constexpr quint16 kCalcIterations = 100;

int Twips(double points) {
    return int(std::lround(points * Biff::kTwipsPerPoint));
}

// Calculation, printing and page settings every worksheet carries.
void SheetSettings(BiffStream& stream, const Worksheet& sheet) {
    stream.Record16(Biff::kCalcMode, 1);  // automatic
    stream.Record16(Biff::kCalcCount, kCalcIterations);
    stream.Record16(Biff::kCalcRefMode, 1);  // A1 references
    stream.Record16(Biff::kCalcIter, 0);
    ByteWriter delta;
    delta.F64(kCalcDelta);
    stream.Record(Biff::kCalcDelta, delta);
    stream.Record16(Biff::kCalcSaveRecalc, 1);
    stream.Record16(Biff::kPrintRowCol, 0);
    stream.Record16(Biff::kPrintGrid, 0);
    stream.Record16(Biff::kGridSet, 1);
    ByteWriter guts;
    guts.Zeros(8);
    stream.Record(Biff::kGuts, guts);

    ByteWriter rowHeight;
    const auto defaultHeight = sheet.DefaultRowHeight();
    rowHeight.U16(defaultHeight ? kDefaultHeightSet : 0);
    rowHeight.U16(quint16(Twips(defaultHeight.value_or(StandardRowHeight()))));
    stream.Record(Biff::kDefaultRowHeight, rowHeight);
    stream.Record16(Biff::kWsBool, kSheetOptions);

    stream.Record(Biff::kHeader, QByteArray());
    stream.Record(Biff::kFooter, QByteArray());
    stream.Record16(Biff::kHCenter, 0);
    stream.Record16(Biff::kVCenter, 0);
    ByteWriter setup;
    setup.U16(kPaperA4);
    setup.U16(100);  // scale
    setup.U16(1);    // first page number
    setup.U16(1);    // fit to width
    setup.U16(1);    // fit to height
    setup.U16(kPortrait);
    setup.U16(kPrintResolution);
    setup.U16(kPrintResolution);
    setup.F64(kHeaderFooterMargin);
    setup.F64(kHeaderFooterMargin);
    setup.U16(1);  // copies
    stream.Record(Biff::kSetup, setup);
}

}  // namespace

std::vector<XlsSheetWriter::Row> XlsSheetWriter::RowsToWrite() const {
    // The rows that hold cells merged with the rows that only have a height of their own.
    const auto& cells = m_sheet.Cells();
    const auto& heights = m_sheet.RowHeights();
    std::vector<Row> rows;
    rows.reserve(m_cellRows.size() + heights.size());
    auto height = heights.begin();
    auto heightsBefore = [&](qint64 row) {
        // Sizes beyond the format's rows have nothing to show.
        for (; height != heights.end() && height->first < row; ++height)
            if (height->first <= Biff::kMaxRows)
                rows.push_back({height->first, cells.end(), cells.end(), 0, 0});
    };
    for (const Row& cellRow : m_cellRows) {
        heightsBefore(cellRow.row);
        if (height != heights.end() && height->first == cellRow.row)
            ++height;
        rows.push_back(cellRow);
    }
    heightsBefore(std::numeric_limits<qint64>::max());
    return rows;
}

void XlsSheetWriter::Write(BiffStream& stream, bool active) const {
    stream.Bof(Biff::kWorksheet);

    const std::vector<Row> rows = RowsToWrite();
    const int blocks = int((rows.size() + Biff::kRowsPerBlock - 1) / Biff::kRowsPerBlock);
    const qint64 indexPosition = stream.Position();
    ByteWriter index;
    index.U32(0);
    index.U32(rows.empty() ? 0 : quint32(rows.front().row - 1));
    index.U32(rows.empty() ? 0 : quint32(rows.back().row));
    index.U32(0);             // DEFCOLWIDTH position, patched below
    index.Zeros(4 * blocks);  // DBCELL positions, patched below
    stream.Record(Biff::kIndex, index);

    SheetSettings(stream, m_sheet);
    stream.Patch32(indexPosition + Biff::kRecordHeaderSize + 12, quint32(stream.Position()));
    stream.Record16(Biff::kDefColWidth, kDefaultColumnWidth);
    WriteColumnWidths(stream);

    ByteWriter dimensions;
    if (m_sheet.Cells().empty()) {
        dimensions.Zeros(14);
    } else {
        int firstColumn = Biff::kMaxColumns;
        int lastColumn = 1;
        for (const Row& row : rows) {
            if (row.begin == row.end)
                continue;
            firstColumn = std::min(firstColumn, row.firstColumn);
            lastColumn = std::max(lastColumn, row.lastColumn);
        }
        dimensions.U32(quint32(Worksheet::PosOf(m_sheet.Cells().begin()->first).row - 1));
        dimensions.U32(quint32(Worksheet::PosOf(m_sheet.Cells().rbegin()->first).row));
        dimensions.U16(quint16(firstColumn - 1));
        dimensions.U16(quint16(lastColumn));
        dimensions.U16(0);
    }
    stream.Record(Biff::kDimensions, dimensions);

    WriteCells(stream, rows, indexPosition);

    ByteWriter window;
    window.U16(kWindowFlags | (active ? kWindowActiveFlags : 0));
    window.U16(0);  // top row
    window.U16(0);  // left column
    window.U16(kAutomaticGridColour);
    window.Zeros(10);
    stream.Record(Biff::kWindow2, window);

    WriteMerges(stream);
    stream.Record(Biff::kEof, QByteArray());
}

void XlsSheetWriter::WriteColumnWidths(BiffStream& stream) const {
    // One COLINFO per run of neighbouring columns of the same width.
    const auto& widths = m_sheet.ColumnWidths();
    for (auto it = widths.begin(); it != widths.end() && it->first <= Biff::kMaxColumns;) {
        auto last = it;
        while (std::next(last) != widths.end() && std::next(last)->first == last->first + 1 &&
               std::next(last)->first <= Biff::kMaxColumns && std::next(last)->second == it->second)
            ++last;
        const double width = it->second;
        ByteWriter data;
        data.U16(quint16(it->first - 1));
        data.U16(quint16(last->first - 1));
        data.U16(width > 0 ? quint16(std::lround((width + kColumnMarginCharacters) *
                                                 Biff::kColumnWidthUnit))
                           : 0);
        data.U16(Biff::kStyleXfCount);  // the default cell XF
        data.U16(width > 0 ? 0 : kColumnHidden);
        data.U16(0);
        stream.Record(Biff::kColInfo, data);
        it = std::next(last);
    }
}

void XlsSheetWriter::WriteCells(BiffStream& stream, const std::vector<Row>& rows,
                                qint64 indexPosition) const {
    const int standardTwips = Twips(m_sheet.DefaultRowHeight().value_or(StandardRowHeight()));
    // Text cells take their shared string entries in the order of the cells.
    auto textEntry = m_textEntries.begin();
    // One buffer for every record: a sheet has tens of thousands of them.
    ByteWriter data;
    std::vector<qint64> cellStarts;
    for (std::size_t first = 0, block = 0; first < rows.size();
         first += Biff::kRowsPerBlock, ++block) {
        const std::size_t end = std::min(rows.size(), first + Biff::kRowsPerBlock);
        const qint64 firstRowPosition = stream.Position();
        for (std::size_t i = first; i < end; ++i) {
            const Row& row = rows[i];
            data.Clear();
            data.U16(quint16(row.row - 1));
            data.U16(row.begin == row.end ? 0 : quint16(row.firstColumn - 1));
            data.U16(quint16(row.lastColumn));
            quint32 flags = kRowAlwaysSet | quint32(Biff::kStyleXfCount) << kRowXfShift;
            int twips = standardTwips;
            if (const auto height = m_sheet.RowHeights().find(row.row);
                height != m_sheet.RowHeights().end()) {
                flags |= kRowHeightSet;
                if (height->second > 0)
                    twips = std::clamp(Twips(height->second), kMinRowTwips, kMaxRowTwips);
                else
                    flags |= kRowHidden;
            }
            data.U16(quint16(twips));
            data.U16(0);
            data.U16(0);
            data.U32(flags);
            stream.Record(Biff::kRow, data);
        }

        // Cells of each row; DBCELL records where each row's cells start.
        cellStarts.clear();
        for (std::size_t i = first; i < end; ++i) {
            cellStarts.push_back(stream.Position());
            for (auto it = rows[i].begin; it != rows[i].end; ++it) {
                const CellPos pos = Worksheet::PosOf(it->first);
                data.Clear();
                data.U16(quint16(pos.row - 1));
                data.U16(quint16(pos.column - 1));
                data.U16(m_cellXfs[it->second.format]);
                const CellValue& value = it->second.value;
                if (std::holds_alternative<QString>(value)) {
                    data.U32(*textEntry++);
                    stream.Record(Biff::kLabelSst, data);
                } else if (const auto* number = std::get_if<double>(&value)) {
                    data.F64(*number);
                    stream.Record(Biff::kNumber, data);
                } else if (const auto* truth = std::get_if<bool>(&value)) {
                    data.U8(*truth ? 1 : 0);
                    data.U8(0);  // a truth value, not an error
                    stream.Record(Biff::kBoolErr, data);
                } else {
                    stream.Record(Biff::kBlank, data);
                }
            }
        }
        const qint64 dbCellPosition = stream.Position();
        data.Clear();
        data.U32(quint32(dbCellPosition - firstRowPosition));
        qint64 previous = firstRowPosition + Biff::kRecordHeaderSize + Biff::kRowRecordSize;
        for (qint64 start : cellStarts) {
            data.U16(quint16(start - previous));
            previous = start;
        }
        stream.Record(Biff::kDbCell, data);
        stream.Patch32(indexPosition + Biff::kRecordHeaderSize + 16 + 4 * qint64(block),
                       quint32(dbCellPosition));
    }
}

void XlsSheetWriter::WriteMerges(BiffStream& stream) const {
    // Areas reaching past the format's sheet are cut at its edge; areas beyond it are left out.
    std::vector<CellRect> merged;
    for (CellRect area : m_sheet.MergedAreas()) {
        if (area.top > Biff::kMaxRows || area.left > Biff::kMaxColumns)
            continue;
        area.bottom = std::min(area.bottom, Biff::kMaxRows);
        area.right = std::min(area.right, Biff::kMaxColumns);
        merged.push_back(area);
    }
    for (std::size_t first = 0; first < merged.size(); first += Biff::kMaxMergesPerRecord) {
        const std::size_t end = std::min(merged.size(), first + Biff::kMaxMergesPerRecord);
        ByteWriter data;
        data.U16(quint16(end - first));
        for (std::size_t i = first; i < end; ++i) {
            data.U16(quint16(merged[i].top - 1));
            data.U16(quint16(merged[i].bottom - 1));
            data.U16(quint16(merged[i].left - 1));
            data.U16(quint16(merged[i].right - 1));
        }
        stream.Record(Biff::kMergedCells, data);
    }
}
