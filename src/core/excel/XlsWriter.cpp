#include "excel/XlsWriter.h"

#include "excel/BiffRecords.h"
#include "excel/BiffStream.h"
#include "excel/CompoundFile.h"
#include "excel/ExcelError.h"
#include "excel/SharedStrings.h"
#include "excel/XlsSheetWriter.h"
#include "excel/XlsStyles.h"

#include <QCoreApplication>
#include <vector>

namespace {

const QString kStreamName = QStringLiteral("Workbook");
const QString kAuthor = QStringLiteral("Kestova");

// WINDOW1: window position and size in twips; scroll bars and sheet tabs shown; tab bar ratio.
constexpr quint16 kWindowLeft = 240;
constexpr quint16 kWindowTop = 120;
constexpr quint16 kWindowWidth = 18000;
constexpr quint16 kWindowHeight = 10000;
constexpr quint16 kWindowFlags = 0x0038;
constexpr quint16 kTabRatio = 600;
// Room the stream is given: the records of the globals but the strings; a cell record with its
// row's share of ROW and DBCELL records; the records of a sheet but its cells.
constexpr qsizetype kGlobalsRoom = 8 << 10;
constexpr qsizetype kRoomPerCell = 20;
constexpr qsizetype kRoomPerSheet = 2 << 10;
// BOUNDSHEET8: a visible worksheet.
constexpr quint8 kSheetVisible = 0;
constexpr quint8 kSheetWorksheet = 0;

// What one pass over a sheet's cells gathers for writing it.
struct SheetScan {
    std::vector<quint32> textEntries;  // of each text cell, in the order of the cells
    std::vector<bool> usedFormats;     // by the sheet's format index
    std::vector<XlsSheetWriter::Row> cellRows;
};

// Refuses what the format cannot hold, registers the sheet's texts with strings and notes the
// formats and rows in use, all in one pass over the cells: a report has tens of thousands.
SheetScan ScanSheet(const Worksheet& sheet, SharedStrings& strings) {
    if (const auto problem = Workbook::NameFormProblem(sheet.Name()))
        throw ExcelError(*problem);
    SheetScan scan;
    scan.usedFormats.assign(sheet.Formats().size(), false);
    const Worksheet::CellMap& cells = sheet.Cells();
    if (cells.empty())
        return scan;
    const int lastRow = Worksheet::PosOf(cells.rbegin()->first).row;
    if (lastRow > Biff::kMaxRows)
        throw ExcelError(
            QCoreApplication::translate("XlsWriter",
                                        "工作表“%1”的第 %2 行超出了 .xls 文件的 %3 行，无法保存。")
                .arg(sheet.Name())
                .arg(lastRow)
                .arg(Biff::kMaxRows));
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const CellPos pos = Worksheet::PosOf(it->first);
        if (pos.column > Biff::kMaxColumns)
            throw ExcelError(
                QCoreApplication::translate(
                    "XlsWriter", "工作表“%1”的第 %2 列超出了 .xls 文件的 %3 列，无法保存。")
                    .arg(sheet.Name())
                    .arg(pos.column)
                    .arg(Biff::kMaxColumns));
        const Worksheet::Cell& cell = it->second;
        if (const auto* text = std::get_if<QString>(&cell.value)) {
            if (text->size() > Biff::kMaxStringLength)
                throw ExcelError(QCoreApplication::translate(
                                     "XlsWriter", "工作表“%1”中有超过 %2 个字符的文字，无法保存。")
                                     .arg(sheet.Name())
                                     .arg(Biff::kMaxStringLength));
            scan.textEntries.push_back(strings.Add(*text));
        }
        scan.usedFormats[std::size_t(cell.format)] = true;
        if (scan.cellRows.empty() || scan.cellRows.back().row != pos.row) {
            if (!scan.cellRows.empty())
                scan.cellRows.back().end = it;
            scan.cellRows.push_back({pos.row, it, cells.end(), pos.column, pos.column});
        }
        scan.cellRows.back().lastColumn = pos.column;
    }
    return scan;
}

// The records every workbook carries before its formats: interface, author, code page, sheet ids,
// (absent) protection, window and calculation settings.
void BookSettings(BiffStream& stream, int sheetCount, int activeSheet) {
    stream.Record16(Biff::kInterfaceHdr, Biff::kCodePageUtf16);
    stream.Record16(Biff::kMms, 0);
    stream.Record(Biff::kInterfaceEnd, QByteArray());
    ByteWriter author;
    author.U16(quint16(kAuthor.size()));
    author.U8(0);
    author.Chars(kAuthor, false);
    author.Bytes(QByteArray(Biff::kWriteAccessSize - author.Size(), ' '));
    stream.Record(Biff::kWriteAccess, author);
    stream.Record16(Biff::kCodePage, Biff::kCodePageUtf16);
    stream.Record16(Biff::kDsf, 0);
    ByteWriter tabIds;
    for (int i = 1; i <= sheetCount; ++i)
        tabIds.U16(quint16(i));
    stream.Record(Biff::kRrTabId, tabIds);
    for (quint16 type :
         {Biff::kWinProtect, Biff::kProtect, Biff::kPassword, Biff::kProt4Rev, Biff::kProt4RevPass})
        stream.Record16(type, 0);

    ByteWriter window;
    window.U16(kWindowLeft);
    window.U16(kWindowTop);
    window.U16(kWindowWidth);
    window.U16(kWindowHeight);
    window.U16(kWindowFlags);
    window.U16(quint16(activeSheet));
    window.U16(0);  // first tab shown
    window.U16(1);  // selected tabs
    window.U16(kTabRatio);
    stream.Record(Biff::kWindow1, window);

    stream.Record16(Biff::kBackup, 0);
    stream.Record16(Biff::kHideObj, 0);
    stream.Record16(Biff::kDate1904, 0);
    stream.Record16(Biff::kCalcPrecision, 1);
    stream.Record16(Biff::kRefreshAll, 0);
    stream.Record16(Biff::kBookBool, 0);
}

}  // namespace

QByteArray XlsWriter::Write(const Workbook& book) {
    std::vector<std::shared_ptr<Worksheet>> sheets;
    for (int i = 0; i < book.Count(); ++i)
        sheets.push_back(book.Sheet(i));
    if (sheets.empty())
        sheets.push_back(std::make_shared<Worksheet>(QStringLiteral("Sheet1")));
    // Every cell format and text is registered first: the global records list them all.
    SharedStrings strings;
    qsizetype cells = 0;
    for (const auto& sheet : sheets)
        cells += qsizetype(sheet->Cells().size());
    strings.Reserve(cells);
    std::vector<SheetScan> scans;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        scans.push_back(ScanSheet(*sheets[i], strings));
        for (std::size_t j = 0; j < i; ++j)
            if (sheets[j]->Name().compare(sheets[i]->Name(), Qt::CaseInsensitive) == 0)
                throw ExcelError(
                    QCoreApplication::translate("XlsWriter", "工作簿中有两个名为“%1”的工作表。")
                        .arg(sheets[i]->Name()));
    }
    const int active = book.Count() ? book.ActiveIndex() : 0;
    XlsStyles styles;
    std::vector<std::vector<quint16>> cellXfs(sheets.size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::vector<bool>& used = scans[i].usedFormats;
        cellXfs[i].assign(used.size(), 0);
        for (std::size_t f = 0; f < used.size(); ++f)
            if (used[f])
                cellXfs[i][f] = styles.CellXf(sheets[i]->Formats()[f]);
    }

    // Written where the file will hold it, after room for the container's header, in room made
    // at once: growing it step by step copied it and touched fresh memory at every step.
    BiffStream stream(CompoundFile::kHeaderSize);
    stream.Reserve(kGlobalsRoom + strings.SizeEstimate() + kRoomPerCell * cells +
                   kRoomPerSheet * qsizetype(sheets.size()));
    stream.Bof(Biff::kWorkbookGlobals);
    BookSettings(stream, int(sheets.size()), active);
    styles.WriteTo(stream);
    stream.Record16(Biff::kUsesElfs, 0);
    std::vector<qint64> sheetOffsetPositions;
    for (const auto& sheet : sheets) {
        sheetOffsetPositions.push_back(stream.Position() + Biff::kRecordHeaderSize);
        const QString& name = sheet->Name();
        const bool high = NeedsHighBytes(name);
        ByteWriter data;
        data.U32(0);  // position of the sheet's BOF, patched below
        data.U8(kSheetVisible);
        data.U8(kSheetWorksheet);
        data.U8(quint8(name.size()));
        data.U8(high ? 1 : 0);
        data.Chars(name, high);
        stream.Record(Biff::kBoundSheet, data);
    }
    ByteWriter country;
    country.U16(Biff::kCountryChina);
    country.U16(Biff::kCountryChina);
    stream.Record(Biff::kCountry, country);
    strings.WriteTo(stream);
    stream.Record(Biff::kEof, QByteArray());

    for (std::size_t i = 0; i < sheets.size(); ++i) {
        stream.Patch32(sheetOffsetPositions[i], quint32(stream.Position()));
        XlsSheetWriter(*sheets[i], cellXfs[i], scans[i].textEntries, scans[i].cellRows)
            .Write(stream, int(i) == active);
    }
    return CompoundFile::Wrap(kStreamName, std::move(stream).Buffer());
}
