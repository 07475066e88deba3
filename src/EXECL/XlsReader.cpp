/*
 * Reads an .xls file through FreeXL into a CWorkbook of its own, so nothing depends on the FreeXL
 * handle afterwards. Read first adds up the cells the file declares and refuses excessive totals,
 * then opens the file, checks for password protection and copies the sheets cell by cell. The
 * declared total guards the memory FreeXL reserves, while a second limit counts the cells really
 * kept. Failures are thrown as CExcelError, and the handle is closed on every way out.
 */
#include "EXECL/XlsReader.h"

#include "EXECL/CompoundFile.h"
#include "EXECL/ExcelError.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <freexl.h>

#include <optional>

namespace {

class CFreeXlHandle {
public:
    CFreeXlHandle() = default;
    ~CFreeXlHandle() {
        // FreeXL asks for a close even after a failed open.
        if (m_handle)
            freexl_close(m_handle);
    }
    // A copy would close the same FreeXL handle twice.
    CFreeXlHandle(const CFreeXlHandle&) = delete;
    CFreeXlHandle& operator=(const CFreeXlHandle&) = delete;

    // For freexl_open to fill in. Use it once per object, since a second open would overwrite the
    // first handle without closing it.
    const void** Out() { return &m_handle; }
    const void* Get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// FreeXL sets aside room for every cell that a sheet's DIMENSIONS record declares, whether the
// cells exist or not (a few kilobytes can declare 65,536 x 256 cells on each of many sheets).
// Workbooks declaring more than this in all are refused before FreeXL sees them.
constexpr qint64 kMaxDeclaredCells = 8'000'000;
constexpr quint16 kDimensionsRecord = 0x0200;
constexpr int kBiff8DimensionsSize = 14;  // 32-bit rows
constexpr int kBiff5DimensionsSize = 10;  // 16-bit rows

// The cells all DIMENSIONS records of a workbook stream declare; nothing when the file has no
// readable workbook stream (FreeXL then tells what is wrong).
std::optional<qint64> DeclaredCells(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // BIFF8 files name this stream Workbook, BIFF5 files name it Book.
    const auto stream = CCompoundFile::ReadStream(
        file.readAll(), {QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream)
        return std::nullopt;
    qint64 cells = 0;
    const char* data = stream->constData();
    // Each record starts with a 4-byte header, type then data size, both little-endian. With 14
    // bytes of data the next record begins 18 bytes further on.
    for (qsizetype at = 0; at + 4 <= stream->size();) {
        const quint16 type = qFromLittleEndian<quint16>(data + at);
        const quint16 size = qFromLittleEndian<quint16>(data + at + 2);
        const char* body = data + at + 4;
        // A record running past the end of the stream stops the walk; the cells counted so far
        // still stand.
        if (at + 4 + size > stream->size())
            break;
        // The larger layout must be tested first, because a 14-byte record would also pass the
        // 10-byte test. Both branches multiply the end row by the end column, each one past the
        // last used: 65,536 rows by 256 columns gives 16,777,216, which alone exceeds the limit.
        if (type == kDimensionsRecord && size >= kBiff8DimensionsSize)
            cells += qint64(qFromLittleEndian<quint32>(body + 4)) *
                     qFromLittleEndian<quint16>(body + 10);
        else if (type == kDimensionsRecord && size >= kBiff5DimensionsSize)
            cells +=
                qint64(qFromLittleEndian<quint16>(body + 2)) * qFromLittleEndian<quint16>(body + 6);
        at += 4 + size;
    }
    return cells;
}

// Returns only the reason, without a closing full stop, because Read's fail puts it into a full
// sentence.
QString OpenFailure(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return QStringLiteral("文件不存在或无法读取");
        case FREEXL_INSUFFICIENT_MEMORY:
            return QStringLiteral("文件太大，内存不够");
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return QStringLiteral("文件中没有 Excel 工作簿，可能是加密的文件");
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
            return QStringLiteral("文件不是 Excel 工作簿");
        default:
            return QStringLiteral("文件已损坏（错误 %1）").arg(code);
    }
}

}  // namespace

std::unique_ptr<CWorkbook> CXlsReader::Read(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    // Builds the exception without throwing it; each caller writes the throw itself.
    auto fail = [&](const QString& why) {
        return CExcelError(QStringLiteral("无法读取“%1”：%2。").arg(shown, why));
    };

    // With no total to judge, the file goes on to FreeXL, whose error code then supplies the
    // message.
    if (const auto cells = DeclaredCells(path); cells && *cells > kMaxDeclaredCells)
        throw fail(
            QStringLiteral("工作簿声明了 %1 个单元格，远超名单所需，可能已损坏").arg(*cells));

    CFreeXlHandle handle;
    const int opened = freexl_open(QFile::encodeName(path).constData(), handle.Out());
    if (opened != FREEXL_OK)
        throw fail(OpenFailure(opened));
    // FreeXL answers an encrypted workbook, and some it cannot parse, with success but no
    // handle; a handle may also report the protection.
    if (!handle.Get())
        throw fail(
            QStringLiteral("工作簿受密码保护或含有无法识别的内容，"
                           "请在 Excel 中取消密码或另存为新文件后再打开"));
    unsigned int info = 0;
    if (freexl_get_info(handle.Get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        throw fail(QStringLiteral("工作簿受密码保护，请先在 Excel 中取消密码后再打开"));
    unsigned int sheetCount = 0;
    if (freexl_get_info(handle.Get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        throw fail(QStringLiteral("文件已损坏"));

    auto book = std::make_unique<CWorkbook>(CWorkbook::Origin::Xls, path);
    qint64 cellCount = 0;
    for (unsigned short index = 0; index < sheetCount; ++index) {
        const char* name = nullptr;
        // Selecting the sheet must come before the dimensions and cell calls below, which work on
        // FreeXL's active worksheet.
        if (freexl_get_worksheet_name(handle.Get(), index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle.Get(), index) != FREEXL_OK)
            throw fail(QStringLiteral("文件已损坏"));
        auto sheet = std::make_shared<CWorksheet>(QString::fromUtf8(name ? name : ""));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle.Get(), &rows, &columns) != FREEXL_OK)
            throw fail(QStringLiteral("文件已损坏"));
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle.Get(), row, column, &cell) != FREEXL_OK)
                    throw fail(QStringLiteral("文件已损坏"));
                CellValue value;
                // Integers and doubles both end up as double. FreeXL delivers dates and times as
                // formatted text, so they are stored as strings like any other text.
                switch (cell.type) {
                    case FREEXL_CELL_INT:
                        value = double(cell.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        value = cell.value.double_value;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        value =
                            QString::fromUtf8(cell.value.text_value ? cell.value.text_value : "");
                        break;
                    default:
                        // Null cells and other types are skipped; this continues the column loop,
                        // not just the switch.
                        continue;
                }
                if (IsEmptyValue(value))
                    continue;
                // Counts over all sheets together and only cells with a value, so blank cells do
                // not use up the limit.
                if (++cellCount > CWorkbook::kMaxReadCells)
                    throw fail(QStringLiteral("工作簿的单元格太多"));
                // FreeXL counts rows and columns from 0, the sheet from 1: its cell 0, 0 becomes
                // 1, 1.
                sheet->SetValue(int(row) + 1, int(column) + 1, std::move(value));
            }
        }
        book->AppendSheet(std::move(sheet));
    }
    return book;
}
