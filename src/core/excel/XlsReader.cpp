/*
 * Turns the bytes of an .xls file into a Workbook of plain cell values. The workbook stream is
 * taken out of the compound file and walked record by record: first the globals, which give the
 * sheet list, the active tab and the shared strings, then each worksheet at the offset the globals
 * named. That order is required, because text cells hold only an index into the shared strings.
 * Cell values pass through Put, which checks the position and keeps one count for the whole
 * workbook. Damage found on the way is thrown as ExcelError.
 */
#include "excel/XlsReader.h"

#include "excel/BiffCursor.h"
#include "excel/CompoundFile.h"
#include "excel/ExcelError.h"

#include <QCoreApplication>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

// Record types read here.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kRString = 0x00D6;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
constexpr quint16 kSharedFormula = 0x04BC;
constexpr quint16 kArray = 0x0221;
constexpr quint16 kTable = 0x0236;

constexpr quint16 kBiff8 = 0x0600;
constexpr quint16 kWorkbookGlobals = 0x0005;
constexpr quint16 kWorksheetSubstream = 0x0010;
constexpr quint8 kWorksheetKind = 0;  // BOUNDSHEET8 dt
constexpr int kMaxColumns = 256;
constexpr int kRecordHeaderSize = 4;

// A formula's cached result: 0xFFFF in its last two bytes marks a non-number, told by byte 0.
constexpr quint16 kFormulaNonNumber = 0xFFFF;
constexpr quint8 kFormulaString = 0;
constexpr quint8 kFormulaBoolean = 1;
constexpr quint8 kFormulaError = 2;
// SST strings: rich-text runs and phonetic data follow the characters.
constexpr quint8 kStringHighBytes = 0x01;
constexpr quint8 kStringPhonetic = 0x04;
constexpr quint8 kStringRich = 0x08;

// Errors are kept as their display text, so they reach the sheet as strings. A code not listed
// gives #GETTING_DATA instead of a failure.
QString ErrorText(quint8 code) {
    switch (code) {
        case 0x00:
            return QStringLiteral("#NULL!");
        case 0x07:
            return QStringLiteral("#DIV/0!");
        case 0x0F:
            return QStringLiteral("#VALUE!");
        case 0x17:
            return QStringLiteral("#REF!");
        case 0x1D:
            return QStringLiteral("#NAME?");
        case 0x24:
            return QStringLiteral("#NUM!");
        case 0x2A:
            return QStringLiteral("#N/A");
        default:
            return QStringLiteral("#GETTING_DATA");
    }
}

// Unpacks a number squeezed into 32 bits. Bit 1 chooses between a signed 30-bit integer and the
// top 30 bits of a double, and bit 0 asks for a division by 100. For example 0x134B has both bits
// set: 4939 >> 2 = 1234, which becomes 12.34.
double RkNumber(quint32 rk) {
    double value;
    if (rk & 0x2) {
        // The shift must be done on the signed type to keep negatives: 0xFFFFFFFE gives -1.
        value = double(qint32(rk) >> 2);
    } else {
        // The two flag bits are cleared and the missing low 32 bits are zero, so 0x3FF00000
        // becomes 1.0.
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x1 ? value / 100 : value;
}

// One record with its own data, usable after the walker has moved on. The offset is what lets Back
// return to it.
struct Record {
    quint16 type = 0;
    qsizetype offset = 0;  // of the header in the stream
    QByteArray data;
};

// Steps through the records of a stream from a given position. It keeps a reference, so the stream
// must outlive the walker.
class RecordWalker {
public:
    RecordWalker(const QByteArray& stream, qsizetype at) : m_stream(stream), m_at(at) {}

    bool Next(Record& record) {
        // Fewer than four bytes left count as the end of the stream, whereas a header whose data
        // runs past the end is damage and throws.
        if (m_at + kRecordHeaderSize > m_stream.size())
            return false;
        const char* header = m_stream.constData() + m_at;
        const quint16 size = qFromLittleEndian<quint16>(header + 2);
        if (m_at + kRecordHeaderSize + size > m_stream.size())
            throw ExcelError(
                QCoreApplication::translate("XlsReader", "记录超出了工作簿数据的末尾"));
        record.type = qFromLittleEndian<quint16>(header);
        record.offset = m_at;
        record.data = m_stream.mid(m_at + kRecordHeaderSize, size);
        m_at += kRecordHeaderSize + size;
        return true;
    }

    // The record's data followed by that of the CONTINUE records after it.
    std::vector<QByteArray> WithContinues(const Record& record) {
        // The pieces are kept apart, not joined, because a string split by a CONTINUE record
        // resumes there with a fresh flag byte, so the reader has to know where each piece begins.
        std::vector<QByteArray> chunks{record.data};
        Record next;
        while (Next(next)) {
            if (next.type != kContinue) {
                // The first record of another type belongs to the caller's loop, which would
                // otherwise miss it.
                Back(next);
                break;
            }
            chunks.push_back(next.data);
        }
        return chunks;
    }

    // Makes a record read by Next the next one again.
    void Back(const Record& record) { m_at = record.offset; }

private:
    const QByteArray& m_stream;
    qsizetype m_at;
};

// A worksheet announced by the globals. The offset leads to its BOF in the stream; tab is its
// place among all tabs, including those that are not worksheets.
struct SheetEntry {
    QString name;
    quint32 offset;
    int tab;
};

// Reads one workbook stream. The sheet list, strings and cell count build up in the members and
// are not reset, so an object serves for one call of Read.
class CBiff8Reader {
public:
    explicit CBiff8Reader(const QByteArray& stream) : m_stream(stream) {}

    std::unique_ptr<Workbook> Read(const QString& path) {
        ReadGlobals();
        auto book = std::make_unique<Workbook>(Workbook::Origin::Xls, path);
        int active = 0;
        for (const SheetEntry& entry : m_sheets) {
            // The tab number counts charts too, but the book holds worksheets only, so it is
            // translated here. With worksheet, chart, worksheet and active tab 2, the count before
            // appending is 1, the index of the second worksheet. If the active tab is no
            // worksheet, the first sheet is chosen.
            if (entry.tab == m_activeTab)
                active = book->Count();
            auto sheet = std::make_shared<Worksheet>(entry.name);
            ReadSheet(*sheet, entry.offset);
            book->AppendSheet(std::move(sheet));
        }
        book->SetActiveIndex(active);
        return book;
    }

private:
    // Collects what the sheets need later. The size test on the BOF covers the two numbers read
    // from it, version and kind.
    void ReadGlobals() {
        RecordWalker walker(m_stream, 0);
        Record record;
        if (!walker.Next(record) || record.type != kBof || record.data.size() < 4)
            throw ExcelError(QCoreApplication::translate("XlsReader", "缺少工作簿的开头"));
        BiffCursor bof({record.data});
        const quint16 version = bof.U16();
        const quint16 kind = bof.U16();
        if (version != kBiff8)
            throw ExcelError(
                QCoreApplication::translate("XlsReader",
                                            "这是 Excel 95 或更早的格式，请在 Excel 中另存为"
                                            " Excel 97-2003 工作簿或 .xlsx 后再打开"));
        if (kind != kWorkbookGlobals)
            throw ExcelError(QCoreApplication::translate("XlsReader", "缺少工作簿的全局数据"));
        int tab = 0;
        while (walker.Next(record) && record.type != kEof) {
            BiffCursor data({record.data});
            switch (record.type) {
                // The records after this one are encrypted, so reading stops before any of them is
                // interpreted.
                case kFilePass:
                    throw ExcelError(QCoreApplication::translate(
                        "XlsReader", "工作簿受密码保护，请先在 Excel 中取消密码后再打开"));
                case kWindow1:
                    // The window's position, size and options fill these ten bytes. If there are
                    // several such records, the last one sets the active tab.
                    data.Skip(10);
                    m_activeTab = data.U16();
                    break;
                case kBoundSheet: {
                    const quint32 offset = data.U32();
                    data.U8();  // visibility: hidden sheets are listed too
                    const quint8 kind = data.U8();
                    const QString name = data.String8();
                    if (kind == kWorksheetKind)
                        m_sheets.push_back({name, offset, tab});
                    // Counted for skipped kinds as well, to stay in step with the numbering of the
                    // active tab.
                    ++tab;
                    break;
                }
                case kSst:
                    ReadSharedStrings(walker.WithContinues(record));
                    break;
                default:
                    break;
            }
        }
    }

    // Fills m_strings in file order, since cells refer to strings by position. The optional
    // lengths stand before the characters and the data they measure after them, so the order of
    // the reads is fixed.
    void ReadSharedStrings(std::vector<QByteArray> chunks) {
        BiffCursor cursor(std::move(chunks));
        cursor.U32();  // references
        const quint32 unique = cursor.U32();
        // The stored count alone is not relied on: the loop also ends with the data. A cell that
        // then points past the strings read is rejected in ReadSheet.
        for (quint32 i = 0; i < unique && !cursor.AtEnd(); ++i) {
            const int count = cursor.U16();
            const quint8 flags = cursor.U8();
            const int runs = flags & kStringRich ? cursor.U16() : 0;
            const quint32 phonetic = flags & kStringPhonetic ? cursor.U32() : 0;
            m_strings.append(cursor.Chars(count, flags & kStringHighBytes));
            // Each run takes four bytes, so 2 runs and 20 phonetic bytes skip 28. The 64-bit sum
            // cannot overflow, even with the largest phonetic length.
            cursor.Skip(4 * qint64(runs) + phonetic);
        }
    }

    // Stores one value. Row and column come in counted from 0, as in the file, and the sheet
    // counts from 1. The range is checked even for an empty value, which is then dropped without
    // being counted.
    void Put(Worksheet& sheet, quint32 row, quint32 column, CellValue value) {
        if (column >= kMaxColumns || row >= quint32(kSheetMaxRows))
            throw ExcelError(QCoreApplication::translate("XlsReader", "单元格超出了工作表的范围"));
        if (IsEmptyValue(value))
            return;
        // The count runs across all sheets. Exactly kMaxReadCells values pass; the next one
        // throws.
        if (++m_cellCount > Workbook::kMaxReadCells)
            throw ExcelError(QCoreApplication::translate("XlsReader", "工作簿的单元格太多"));
        sheet.SetValue(int(row) + 1, int(column) + 1, std::move(value));
    }

    // Reads one worksheet from its BOF to the matching EOF. The size is tested before the kind at
    // byte 2 is read, and anything but a worksheet at this offset is refused.
    void ReadSheet(Worksheet& sheet, quint32 offset) {
        RecordWalker walker(m_stream, offset);
        Record record;
        if (!walker.Next(record) || record.type != kBof || record.data.size() < 4 ||
            qFromLittleEndian<quint16>(record.data.constData() + 2) != kWorksheetSubstream)
            throw ExcelError(
                QCoreApplication::translate("XlsReader", "工作表“%1”的位置不对").arg(sheet.Name()));
        int depth = 1;  // charts inside a sheet bring their own BOF and EOF
        while (depth > 0 && walker.Next(record)) {
            if (record.type == kBof) {
                ++depth;
                continue;
            }
            if (record.type == kEof) {
                --depth;
                continue;
            }
            // Charts cache their series in cell records such as NUMBER, which would otherwise
            // overwrite cells of the sheet.
            if (depth > 1)
                continue;
            BiffCursor data({record.data});
            switch (record.type) {
                case kLabelSst: {
                    const quint16 row = data.U16();
                    const quint16 column = data.U16();
                    // The cell's format index is passed over, here and in the other cell records,
                    // as only values are read.
                    data.U16();
                    const quint32 index = data.U32();
                    if (index >= quint32(m_strings.size()))
                        throw ExcelError(
                            QCoreApplication::translate("XlsReader", "共享字符串编号 %1 无效")
                                .arg(index));
                    Put(sheet, row, column, m_strings[index]);
                    break;
                }
                case kLabel:
                // Formatting runs that follow the text stay unread; the next record gets a cursor
                // of its own.
                case kRString: {
                    const quint16 row = data.U16();
                    const quint16 column = data.U16();
                    data.U16();
                    Put(sheet, row, column, data.String16());
                    break;
                }
                case kNumber: {
                    const quint16 row = data.U16();
                    const quint16 column = data.U16();
                    data.U16();
                    Put(sheet, row, column, data.F64());
                    break;
                }
                case kRk: {
                    const quint16 row = data.U16();
                    const quint16 column = data.U16();
                    data.U16();
                    Put(sheet, row, column, RkNumber(data.U32()));
                    break;
                }
                case kMulRk: {
                    const quint16 row = data.U16();
                    const quint16 first = data.U16();
                    // Pairs of format and value, then the last column.
                    const qsizetype pairs = (record.data.size() - 6) / 6;
                    // A record of 24 bytes has (24 - 6) / 6 = 3 pairs; starting at column 2 they
                    // fill columns 2, 3 and 4. Put rejects a run that leaves the sheet.
                    for (qsizetype i = 0; i < pairs; ++i) {
                        data.U16();
                        Put(sheet, row, quint32(first + i), RkNumber(data.U32()));
                    }
                    break;
                }
                case kBoolErr: {
                    const quint16 row = data.U16();
                    const quint16 column = data.U16();
                    data.U16();
                    // The value comes before the flag that tells its meaning, so it is held until
                    // the flag is read: 7 then 1 is #DIV/0!, 1 then 0 is true.
                    const quint8 value = data.U8();
                    Put(sheet, row, column,
                        data.U8() ? CellValue(ErrorText(value)) : CellValue(value != 0));
                    break;
                }
                case kFormula:
                    // The walker goes along because a text result lies in a later record.
                    ReadFormula(sheet, data, walker);
                    break;
                default:
                    break;
            }
        }
        // The stream ran out before the sheet's own EOF, so its cells may be incomplete.
        if (depth > 0)
            throw ExcelError(
                QCoreApplication::translate("XlsReader", "工作表“%1”没有结尾").arg(sheet.Name()));
    }

    // Stores the cached result; the formula itself is not read. The eight result bytes are taken
    // as two halves, so that they can be tested for the marker before being joined into a double.
    void ReadFormula(Worksheet& sheet, BiffCursor& data, RecordWalker& walker) {
        const quint16 row = data.U16();
        const quint16 column = data.U16();
        data.U16();
        const quint32 low = data.U32();
        const quint32 high = data.U32();
        if (high >> 16 != kFormulaNonNumber) {
            const quint64 bits = quint64(high) << 32 | low;
            double number;
            std::memcpy(&number, &bits, sizeof number);
            Put(sheet, row, column, number);
            return;
        }
        // Byte 0 is the kind and byte 2 the value: a low half of 0x00070002 means error 7,
        // #DIV/0!. A kind not handled below leaves the cell empty.
        const quint8 kind = quint8(low);
        const quint8 value = quint8(low >> 16);
        if (kind == kFormulaBoolean) {
            Put(sheet, row, column, value != 0);
        } else if (kind == kFormulaError) {
            Put(sheet, row, column, ErrorText(value));
        } else if (kind == kFormulaString) {
            // The text follows in a STRING record, after any records of shared formulas.
            Record next;
            bool more;
            while ((more = walker.Next(next)) &&
                   (next.type == kSharedFormula || next.type == kArray || next.type == kTable)) {
            }
            // Nothing is left to hand back. The caller's next read fails as well, and it reports
            // the missing end of the sheet.
            if (!more)
                return;
            if (next.type == kString) {
                // A long text may run on into CONTINUE records.
                BiffCursor text(walker.WithContinues(next));
                Put(sheet, row, column, text.String16());
            } else {
                // This record may be the next cell or the sheet's EOF; if it were swallowed, a
                // value would be lost or the end never seen.
                walker.Back(next);
            }
        }
    }

    const QByteArray& m_stream;
    QStringList m_strings;
    std::vector<SheetEntry> m_sheets;
    int m_activeTab = 0;
    qint64 m_cellCount = 0;
};

}  // namespace

std::unique_ptr<Workbook> XlsReader::Read(const QByteArray& data, const QString& path) {
    return ExcelError::WhileReading(path, [&data, &path] {
        const auto stream = CompoundFile::ReadStream(data, {QStringLiteral("Workbook")});
        if (!stream) {
            // The other stream names are looked up only to choose a fitting message; each of these
            // paths ends in an exception.
            if (CompoundFile::ReadStream(data, {QStringLiteral("Book")}))
                throw ExcelError(
                    QCoreApplication::translate("XlsReader",
                                                "这是 Excel 95 或更早的格式，请在 Excel 中另存为"
                                                " Excel 97-2003 工作簿或 .xlsx 后再打开"));
            if (CompoundFile::ReadStream(data, {QStringLiteral("EncryptedPackage")}))
                throw ExcelError(QCoreApplication::translate(
                    "XlsReader", "工作簿受密码保护，请先在 Excel 中取消密码后再打开"));
            throw ExcelError(
                QCoreApplication::translate("XlsReader", "文件已损坏，或不是 Excel 工作簿"));
        }
        // The reader refers to the stream without copying it, and the local variable keeps it
        // alive until Read returns.
        return CBiff8Reader(*stream).Read(path);
    });
}
