/*
 * Gathers the distinct looks of a workbook's cells and writes them as BIFF8 font, number format,
 * XF, style and palette records. CellXf packs a new look into its XF bytes at once, which
 * registers the font, number format and colours it names. Maps find items registered before, and
 * the vectors beside them keep registration order, from which the indexes are counted. WriteTo
 * emits the vectors in that order, so they must not be sorted or thinned out, and a look
 * registered after WriteTo has an index but no record in the stream.
 */
#include "excel/XlsStyles.h"

#include "excel/BiffRecords.h"
#include "excel/ByteWriter.h"
#include "excel/ExcelError.h"
#include "excel/XlsCodes.h"

#include <QCoreApplication>

namespace {

// Font record fields. The weight tells bold type; older readers look at the bold bit as well.
constexpr quint16 kBoldBit = 0x0001;
constexpr quint16 kItalic = 0x0002;
constexpr quint16 kStrikeout = 0x0008;
constexpr quint16 kShadow = 0x0020;
constexpr quint16 kWeightNormal = 400;
constexpr quint16 kWeightBold = 700;
constexpr quint16 kSuperscript = 1;
constexpr quint16 kSubscript = 2;
constexpr quint8 kCharsetAnsi = 0;
constexpr quint8 kCharsetGb2312 = 134;

// XF record fields.
constexpr quint16 kCellXfLockedNoParent = 0x0001;   // locked, parent style 0
constexpr quint16 kStyleXfLockedNoParent = 0xFFF5;  // locked, style, no parent
constexpr quint8 kWrapFlag = 0x08;
constexpr quint8 kStyleAlignment = 2 << 4;       // general, bottom
constexpr quint8 kAllAttributesOwn = 0xFC;       // a cell XF that sets every attribute
constexpr quint8 kNormalStyleAttributes = 0x00;  // a style XF made of every attribute
// The attribute bits read the opposite way in the two kinds of XF: a set bit means own in a cell
// XF, a cleared bit means included in a style XF. Of the six bits in 0xFC, 0xF4 clears just 0x08,
// the one for the font.
constexpr quint8 kOtherStyleAttributes = 0xF4;   // a style XF made of its font only
constexpr quint8 kPatternNone = 0;
constexpr quint8 kPatternSolid = 1;
constexpr quint16 kNoFillColours = Biff::kSystemForeground | Biff::kSystemBackground << 7;

// STYLE record of the built-in Normal style on XF 0.
constexpr quint16 kBuiltinStyleXf0 = 0x8000;
constexpr quint8 kNormalStyleId = 0;
constexpr quint8 kNoOutlineLevel = 0xFF;

// The built-in currency and accounting formats every workbook carries, in the form of the
// simplified-Chinese locale.
const std::pair<quint16, const char16_t*> kBuiltinCurrencyFormats[] = {
    {5, u"\"￥\"#,##0;\"￥\"\\-#,##0"},
    {6, u"\"￥\"#,##0;[Red]\"￥\"\\-#,##0"},
    {7, u"\"￥\"#,##0.00;\"￥\"\\-#,##0.00"},
    {8, u"\"￥\"#,##0.00;[Red]\"￥\"\\-#,##0.00"},
    {41, u"_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ "},
    {42, u"_ \"￥\"* #,##0_ ;_ \"￥\"* \\-#,##0_ ;_ \"￥\"* \"-\"_ ;_ @_ "},
    {43, u"_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ "},
    {44, u"_ \"￥\"* #,##0.00_ ;_ \"￥\"* \\-#,##0.00_ ;_ \"￥\"* \"-\"??_ ;_ @_ "},
};

void FontRecord(BiffStream& stream, const CellFont& font, quint16 colour) {
    ByteWriter data;
    data.U16(quint16(font.size * Biff::kTwipsPerPoint));
    data.U16((font.bold ? kBoldBit : 0) | (font.italic ? kItalic : 0) |
             (font.strikethrough ? kStrikeout : 0) | (font.shadow ? kShadow : 0));
    data.U16(colour);
    data.U16(font.bold ? kWeightBold : kWeightNormal);
    data.U16(font.superscript ? kSuperscript : font.subscript ? kSubscript : 0);
    data.U8(XlsCodes::Underline(font.underline).value_or(0));
    data.U8(0);  // family
    data.U8(NeedsHighBytes(font.name) ? kCharsetGb2312 : kCharsetAnsi);
    data.U8(0);
    const bool high = NeedsHighBytes(font.name);
    data.U8(quint8(font.name.size()));
    data.U8(high ? 1 : 0);
    data.Chars(font.name, high);
    stream.Record(Biff::kFont, data);
}

void FormatRecord(BiffStream& stream, quint16 index, const QString& code) {
    ByteWriter data;
    const bool high = NeedsHighBytes(code);
    data.U16(index);
    data.U16(quint16(code.size()));
    data.U8(high ? 1 : 0);
    data.Chars(code, high);
    stream.Record(Biff::kFormat, data);
}

QByteArray StyleXfRecord(quint8 attributes) {
    ByteWriter data;
    data.U16(0);  // font
    data.U16(Biff::kBuiltinGeneral);
    data.U16(kStyleXfLockedNoParent);
    data.U8(kStyleAlignment);
    data.U8(0);  // rotation
    data.U8(0);  // indent, shrink, reading order
    data.U8(attributes);
    data.U32(0);  // no borders
    data.U32(quint32(kPatternNone) << 26);
    data.U16(kNoFillColours);
    return data.Take();
}

}  // namespace

XlsStyles::XlsStyles() {
    CellXf(CellFormat{});  // the untouched look is the first cell XF
}

quint16 XlsStyles::FontIndex(const std::optional<CellFont>& font) {
    if (!font)
        return 0;
    const auto it = m_fontIndex.find(*font);
    if (it != m_fontIndex.end())
        return it->second;
    // The index counts on from kFirstUserFont, not from the number of default records, because
    // BIFF font numbering leaves out 4. The order of m_fonts must stay that of the records WriteTo
    // emits.
    const quint16 index = quint16(Biff::kFirstUserFont + m_fonts.size());
    m_fonts.emplace_back(*font, m_palette.Index(font->colour));
    m_fontIndex.emplace(*font, index);
    return index;
}

quint16 XlsStyles::FormatIndex(const QString& localCode) {
    // The file holds codes in the neutral form: the locale's "G/通用格式" is "General".
    QString code = localCode;
    // Replacing before the lookup lets the local and the neutral spelling of one code share an
    // index; it also reaches the word inside a longer code.
    code.replace(CellNumberFormat::General(), QStringLiteral("General"));
    if (code.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0)
        return Biff::kBuiltinGeneral;
    if (code == QStringLiteral("@"))
        return Biff::kBuiltinText;
    const auto it = m_formatIndex.find(code);
    if (it != m_formatIndex.end())
        return it->second;
    const quint16 index = quint16(Biff::kFirstCustomFormat + m_formats.size());
    m_formats.emplace_back(index, code);
    m_formatIndex.emplace(code, index);
    return index;
}

QByteArray XlsStyles::XfRecord(const CellFormat& format) {
    ByteWriter data;
    data.U16(FontIndex(format.font));
    data.U16(FormatIndex(format.numberFormat));
    data.U16(kCellXfLockedNoParent);
    // Horizontal alignment takes the low three bits, wrap bit 3 and vertical alignment bits 4 and
    // up. Shift binds tighter than |, so a vertical value without a code falls back to 2, bottom;
    // with wrap and general alignment that gives 0x08 | 0x20 = 0x28.
    data.U8(XlsCodes::HorizontalAlignment(format.alignment.horizontal).value_or(0) |
            (format.wrap ? kWrapFlag : 0) |
            XlsCodes::VerticalAlignment(format.alignment.vertical).value_or(2) << 4);
    data.U8(0);  // rotation
    data.U8(0);  // indent, shrink, reading order
    data.U8(kAllAttributesOwn);

    quint32 line[kBorderSides] = {};
    quint32 colour[kBorderSides] = {};
    for (int side = 0; side < kBorderSides; ++side)
        if (const auto& border = format.borders[side]) {
            line[side] = XlsCodes::BorderLine(border->lineStyle, border->weight).value_or(0);
            // The palette is asked just for sides that have a line, so a border without a line
            // code takes no palette entry.
            colour[side] = line[side] ? m_palette.Index(border->colour) : 0;
        }
    // Four line styles of 4 bits come first, then two 7-bit colours at bits 16 and 23; the top and
    // bottom colours go into the next field, with the fill pattern. Lines of style 1 at the left
    // and top give 0x0101 in the low half.
    data.U32(line[kBorderLeft] | line[kBorderRight] << 4 | line[kBorderTop] << 8 |
             line[kBorderBottom] << 12 | colour[kBorderLeft] << 16 | colour[kBorderRight] << 23);

    quint32 pattern = kPatternNone;
    quint16 fillColours = kNoFillColours;
    if (const auto& interior = format.interior) {
        pattern = XlsCodes::FillPattern(interior->pattern).value_or(kPatternNone);
        // A solid fill shows the pattern foreground, so the cell's colour goes there and the
        // background is the system's. In other patterns the cell's colour lies behind, seven bits
        // up, and patternColour draws the pattern.
        if (pattern == kPatternSolid)
            fillColours = m_palette.Index(interior->colour) | Biff::kSystemForeground << 7;
        else if (pattern != kPatternNone)
            fillColours =
                m_palette.Index(interior->patternColour) | m_palette.Index(interior->colour) << 7;
    }
    data.U32(colour[kBorderTop] | colour[kBorderBottom] << 7 | pattern << 26);
    data.U16(fillColours);
    return data.Take();
}

quint16 XlsStyles::CellXf(const CellFormat& format) {
    const auto it = m_xfIndex.find(format);
    if (it != m_xfIndex.end())
        return it->second;
    // Cell XFs are numbered after the style XFs, so the limit covers both. It is checked before
    // XfRecord runs, so a refused look registers no font, format or colour.
    const int index = Biff::kStyleXfCount + int(m_cellXfs.size());
    if (index >= Biff::kMaxXfCount)
        throw ExcelError(QCoreApplication::translate(
            "XlsStyles", "工作簿中不同的单元格格式太多，无法保存为 .xls 文件。"));
    m_cellXfs.push_back(XfRecord(format));
    m_xfIndex.emplace(format, quint16(index));
    return quint16(index);
}

void XlsStyles::WriteTo(BiffStream& stream) const {
    // Index 0, which FontIndex gives to cells without a font, is the first of these records.
    for (int i = 0; i < Biff::kDefaultFontRecords; ++i)
        FontRecord(stream, StandardFont(), Biff::kAutomaticFontColour);
    for (const auto& [font, colour] : m_fonts)
        FontRecord(stream, font, colour);

    for (const auto& [index, code] : kBuiltinCurrencyFormats)
        FormatRecord(stream, index, QString::fromUtf16(code));
    for (const auto& [index, code] : m_formats)
        FormatRecord(stream, index, code);

    // The style XFs go before the cell XFs, since CellXf counts them in; XF 0 is the one the STYLE
    // record below refers to.
    stream.Record(Biff::kXf, StyleXfRecord(kNormalStyleAttributes));
    for (int i = 1; i < Biff::kStyleXfCount; ++i)
        stream.Record(Biff::kXf, StyleXfRecord(kOtherStyleAttributes));
    for (const QByteArray& xf : m_cellXfs)
        stream.Record(Biff::kXf, xf);

    ByteWriter style;
    style.U16(kBuiltinStyleXf0);
    style.U8(kNormalStyleId);
    style.U8(kNoOutlineLevel);
    stream.Record(Biff::kStyle, style);

    if (m_palette.Changed())
        m_palette.WriteTo(stream);
}
