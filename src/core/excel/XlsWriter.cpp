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

void CheckSheet(const Worksheet& sheet) {
    if (const auto problem = Workbook::NameFormProblem(sheet.Name()))
        throw ExcelError(*problem);
    if (sheet.Cells().empty())
        return;
    const int lastRow = Worksheet::PosOf(sheet.Cells().rbegin()->first).row;
    if (lastRow > Biff::kMaxRows)
        throw ExcelError(
            QCoreApplication::translate("XlsWriter",
                                        "工作表“%1”的第 %2 行超出了 .xls 文件的 %3 行，无法保存。")
                .arg(sheet.Name())
                .arg(lastRow)
                .arg(Biff::kMaxRows));
    for (const auto& [key, cell] : sheet.Cells()) {
        if (Worksheet::PosOf(key).column > Biff::kMaxColumns)
            throw ExcelError(
                QCoreApplication::translate(
                    "XlsWriter", "工作表“%1”的第 %2 列超出了 .xls 文件的 %3 列，无法保存。")
                    .arg(sheet.Name())
                    .arg(Worksheet::PosOf(key).column)
                    .arg(Biff::kMaxColumns));
        if (const auto* text = std::get_if<QString>(&cell.value);
            text && text->size() > Biff::kMaxStringLength)
            throw ExcelError(QCoreApplication::translate(
                                 "XlsWriter", "工作表“%1”中有超过 %2 个字符的文字，无法保存。")
                                 .arg(sheet.Name())
                                 .arg(Biff::kMaxStringLength));
    }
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
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        CheckSheet(*sheets[i]);
        for (std::size_t j = 0; j < i; ++j)
            if (sheets[j]->Name().compare(sheets[i]->Name(), Qt::CaseInsensitive) == 0)
                throw ExcelError(
                    QCoreApplication::translate("XlsWriter", "工作簿中有两个名为“%1”的工作表。")
                        .arg(sheets[i]->Name()));
    }
    const int active = book.Count() ? book.ActiveIndex() : 0;

    // Register every cell format and text first: the global records list them all.
    XlsStyles styles;
    SharedStrings strings;
    std::vector<std::vector<quint16>> cellXfs(sheets.size());
    std::vector<std::vector<quint32>> textEntries(sheets.size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const Worksheet& sheet = *sheets[i];
        cellXfs[i].assign(sheet.Formats().size(), 0);
        std::vector<bool> used(sheet.Formats().size());
        for (const auto& [key, cell] : sheet.Cells()) {
            used[cell.format] = true;
            if (const auto* text = std::get_if<QString>(&cell.value))
                textEntries[i].push_back(strings.Add(*text));
        }
        for (std::size_t f = 0; f < used.size(); ++f)
            if (used[f])
                cellXfs[i][f] = styles.CellXf(sheet.Formats()[f]);
    }

    // Written where the file will hold it, after room for the container's header, in room made
    // at once: growing it step by step copied it and touched fresh memory at every step.
    BiffStream stream(CompoundFile::kHeaderSize);
    qsizetype cells = 0;
    for (const auto& sheet : sheets)
        cells += qsizetype(sheet->Cells().size());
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
        XlsSheetWriter(*sheets[i], cellXfs[i], textEntries[i]).Write(stream, int(i) == active);
    }
    return CompoundFile::Wrap(kStreamName, std::move(stream).Buffer());
}
