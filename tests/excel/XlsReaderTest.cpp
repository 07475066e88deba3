#include "excel/BiffRecords.h"
#include "excel/BiffStream.h"
#include "excel/CompoundFile.h"
#include "excel/WorkbookEditor.h"
#include "excel/XlsReader.h"

#include "support/TestSupport.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Record types that only other programs write.
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kRString = 0x00D6;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
constexpr quint16 kSharedFormula = 0x04BC;
constexpr quint16 kChartSubstream = 0x0020;
constexpr quint8 kChartSheet = 2;
constexpr quint8 kHidden = 1;

QByteArray Bof(quint16 kind) {
    ByteWriter data;
    data.U16(Biff::kBiff8Version);
    data.U16(kind);
    data.U16(Biff::kBuild);
    data.U16(Biff::kBuildYear);
    data.U32(0);
    data.U32(Biff::kLowestBiffVersion);
    return data.Take();
}

QByteArray Cell(quint16 row, quint16 column, const std::function<void(ByteWriter&)>& rest) {
    ByteWriter data;
    data.U16(row);
    data.U16(column);
    data.U16(15);
    rest(data);
    return data.Take();
}

void String16(ByteWriter& data, const QString& text, bool high) {
    data.U16(quint16(text.size()));
    data.U8(high ? 1 : 0);
    data.Chars(text, high);
}

// A formula's cached result that is no number: kind, value, then the 0xFFFF marker.
void FormulaResult(ByteWriter& data, quint8 kind, quint8 value) {
    data.U8(kind);
    data.U8(0);
    data.U8(value);
    data.Zeros(3);
    data.U16(0xFFFF);
    data.U16(0);  // options
    data.U32(0);
    data.U16(0);  // no formula tokens
}

const QString kLong = QString(6000, u'a') + QString(3000, u'长');

// A workbook as Excel itself writes such things: a chart sheet between worksheets, a hidden
// sheet made active, rich and phonetic strings, a string whose characters switch from one to two
// bytes at a CONTINUE record, and every kind of cell record.
QByteArray HandMadeWorkbook() {
    BiffStream stream;
    stream.Record(Biff::kBof, Bof(Biff::kWorkbookGlobals));
    ByteWriter window;
    window.Zeros(10);
    window.U16(2);  // the third tab, "特性", is active
    window.U16(0);
    window.U16(1);
    window.U16(600);
    stream.Record(Biff::kWindow1, window);
    std::vector<qint64> offsetAt;
    const std::tuple<const char16_t*, quint8, quint8> sheets[] = {
        {u"Plain", 0, 0}, {u"图表", 0, kChartSheet}, {u"特性", kHidden, 0}};
    for (const auto& [name, state, kind] : sheets) {
        offsetAt.push_back(stream.Position() + 4);
        const QString text = QString::fromUtf16(name);
        ByteWriter data;
        data.U32(0);
        data.U8(state);
        data.U8(kind);
        data.U8(quint8(text.size()));
        data.U8(1);
        data.Chars(text, true);
        stream.Record(Biff::kBoundSheet, data);
    }

    ByteWriter sst;
    sst.U32(4);
    sst.U32(4);
    String16(sst, QStringLiteral("共享"), true);
    // Rich text with phonetic data: count, flags, runs, phonetic size, characters, runs, data.
    sst.U16(3);
    sst.U8(0x0D);
    sst.U16(2);
    sst.U32(6);
    sst.Chars(QStringLiteral("富文本"), true);
    sst.Zeros(8);
    sst.Bytes("phonet");
    // The long text: one-byte characters here, two-byte ones after the CONTINUE's flags byte.
    sst.U16(quint16(kLong.size()));
    sst.U8(0);
    sst.Chars(QStringView(kLong).left(6000), false);
    stream.Record(Biff::kSst, sst);
    ByteWriter more;
    more.U8(1);
    more.Chars(QStringView(kLong).mid(6000), true);
    // A rich string whose runs run on into the next CONTINUE (no flags byte for them).
    more.U16(2);
    more.U8(0x08);
    more.U16(1);
    more.Chars(QStringLiteral("ab"), false);
    more.Zeros(2);
    stream.Record(Biff::kContinue, more);
    stream.Record(Biff::kContinue, QByteArray(2, '\0'));
    stream.Record(Biff::kEof, QByteArray());

    // The sheets' substreams follow in the same stream.
    stream.Patch32(offsetAt[0], quint32(stream.Position()));
    stream.Record(Biff::kBof, Bof(Biff::kWorksheet));
    stream.Record(Biff::kLabelSst, Cell(0, 0, [](ByteWriter& d) { d.U32(0); }));
    stream.Record(Biff::kEof, QByteArray());

    stream.Patch32(offsetAt[1], quint32(stream.Position()));
    stream.Record(Biff::kBof, Bof(kChartSubstream));
    stream.Record(Biff::kEof, QByteArray());

    stream.Patch32(offsetAt[2], quint32(stream.Position()));
    stream.Record(Biff::kBof, Bof(Biff::kWorksheet));
    stream.Record(Biff::kLabelSst, Cell(0, 0, [](ByteWriter& d) { d.U32(1); }));
    stream.Record(Biff::kLabelSst, Cell(1, 0, [](ByteWriter& d) { d.U32(2); }));
    stream.Record(Biff::kLabelSst, Cell(1, 1, [](ByteWriter& d) { d.U32(3); }));
    stream.Record(kLabel,
                  Cell(0, 1, [](ByteWriter& d) { String16(d, QStringLiteral("标签"), true); }));
    stream.Record(kRString, Cell(0, 2, [](ByteWriter& d) {
                      String16(d, QStringLiteral("rich"), false);
                      d.U16(1);
                      d.Zeros(4);
                  }));
    stream.Record(Biff::kNumber, Cell(2, 0, [](ByteWriter& d) { d.F64(2.5); }));
    stream.Record(kRk, Cell(3, 0, [](ByteWriter& d) { d.U32(42u << 2 | 0x2); }));
    stream.Record(kRk, Cell(4, 0, [](ByteWriter& d) { d.U32(123u << 2 | 0x3); }));
    ByteWriter mulRk;
    mulRk.U16(5);
    mulRk.U16(0);
    for (quint32 rk : {7u << 2 | 0x2, 0x40210000u, 0xFFFFFFFEu}) {  // 7, 8.5, -1
        mulRk.U16(15);
        mulRk.U32(rk);
    }
    mulRk.U16(2);
    stream.Record(kMulRk, mulRk);
    stream.Record(Biff::kBoolErr, Cell(2, 1, [](ByteWriter& d) { d.U16(0x0001); }));
    stream.Record(Biff::kBoolErr, Cell(3, 1, [](ByteWriter& d) { d.U16(0x012A); }));
    stream.Record(kFormula, Cell(2, 2, [](ByteWriter& d) {
                      d.F64(3.25);
                      d.U16(0);
                      d.U32(0);
                      d.U16(0);
                  }));
    stream.Record(kFormula, Cell(3, 2, [](ByteWriter& d) { FormulaResult(d, 0, 0); }));
    stream.Record(kSharedFormula, QByteArray(10, '\0'));
    ByteWriter result;
    String16(result, QStringLiteral("公式结果"), true);
    stream.Record(kString, result);
    stream.Record(kFormula, Cell(4, 2, [](ByteWriter& d) { FormulaResult(d, 1, 1); }));
    stream.Record(kFormula, Cell(6, 2, [](ByteWriter& d) { FormulaResult(d, 2, 0x07); }));
    // A chart embedded in the sheet: its records are not the sheet's cells.
    stream.Record(Biff::kBof, Bof(kChartSubstream));
    stream.Record(Biff::kLabelSst, Cell(9, 9, [](ByteWriter& d) { d.U32(0); }));
    stream.Record(Biff::kEof, QByteArray());
    stream.Record(Biff::kEof, QByteArray());
    return CompoundFile::Build(QStringLiteral("Workbook"), stream.Data());
}

TEST(XlsReader, ReadsWhatOtherProgramsWrite) {
    const auto book = XlsReader::Read(HandMadeWorkbook(), QStringLiteral("hand.xls"));
    ASSERT_EQ(book->Count(), 2) << "the chart sheet is no worksheet";
    EXPECT_EQ(book->Sheet(0)->Name(), QStringLiteral("Plain"));
    EXPECT_EQ(book->Sheet(1)->Name(), QStringLiteral("特性"));
    EXPECT_EQ(book->ActiveIndex(), 1);
    EXPECT_EQ(CellValueText(book->Sheet(0)->Value(1, 1)), QStringLiteral("共享"));

    const Worksheet& sheet = *book->Sheet(1);
    const std::pair<CellPos, QString> cells[] = {
        {{1, 1}, QStringLiteral("富文本")},
        {{2, 1}, kLong},
        {{2, 2}, QStringLiteral("ab")},
        {{1, 2}, QStringLiteral("标签")},
        {{1, 3}, QStringLiteral("rich")},
        {{3, 1}, QStringLiteral("2.5")},
        {{4, 1}, QStringLiteral("42")},
        {{5, 1}, QStringLiteral("1.23")},
        {{6, 1}, QStringLiteral("7")},
        {{6, 2}, QStringLiteral("8.5")},
        {{6, 3}, QStringLiteral("-1")},
        {{3, 2}, QStringLiteral("TRUE")},
        {{4, 2}, QStringLiteral("#N/A")},
        {{3, 3}, QStringLiteral("3.25")},
        {{4, 3}, QStringLiteral("公式结果")},
        {{5, 3}, QStringLiteral("TRUE")},
        {{6, 3}, QStringLiteral("-1")},
        {{7, 3}, QStringLiteral("#DIV/0!")},
        {{10, 10}, QString()},
    };
    for (const auto& [pos, text] : cells)
        EXPECT_EQ(CellValueText(sheet.Value(pos.row, pos.column)), text)
            << pos.row << "," << pos.column;
}

TEST(XlsReader, EveryCutOfTheFileIsRefusedCleanly) {
    // Each truncation of a valid workbook either still reads (the cut fell past the data) or
    // raises a readable error.
    const QByteArray whole = HandMadeWorkbook();
    for (qsizetype size = 0; size < whole.size(); size += 61) {
        try {
            XlsReader::Read(whole.left(size), QStringLiteral("cut.xls"));
        } catch (const ExcelError& error) {
            EXPECT_TRUE(error.Description().contains(QStringLiteral("cut.xls")));
        }
    }
}

TEST(XlsReader, DeclaredDimensionsCostNothing) {
    // A few kilobytes may declare 65,536 x 256 cells on every sheet; only cells that exist count.
    ScopedWorkDir dir;
    Workbook book;
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        auto sheet = book.AddSheet(name);
        sheet->SetValue(1, 1, QStringLiteral("first"));
        sheet->SetValue(65536, 256, QStringLiteral("last"));
    }
    const QString path = dir.FilePath(QStringLiteral("corners.xls"));
    book.SaveAs(path);
    WorkbookEditor excel;
    excel.OpenBook(path);
    ASSERT_TRUE(excel.SelectSheet(QStringLiteral("b")));
    EXPECT_EQ(excel.GetCellText(65536, 256), QStringLiteral("last"));
    EXPECT_EQ(excel.Sheet()->Cells().size(), 2u);
}

}  // namespace
