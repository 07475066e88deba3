/*
 * Checks what a caller asks of a rectangle of cells and passes it on to the shared Worksheet.
 * Arguments are tested before the sheet is touched, so a refused one leaves it unchanged.
 * Formatting goes through Format with a small function that alters one part of a CellFormat and
 * leaves the rest alone. The fitting methods first gather the largest size per column or row from
 * the cells, then write the sizes back.
 */
#include "excel/CellRange.h"

#include "excel/ExcelError.h"
#include "excel/TextWidth.h"
#include "excel/XlsCodes.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>

namespace {

constexpr int kMaxFontNameLength = 31;
constexpr int kMaxFormatCodeLength = 255;
constexpr qint32 kMaxColour = 0xFFFFFF;
// Room a fitted column leaves beside its widest text, in characters.
constexpr double kFitPadding = 1.0;
// Bold type runs about a tenth wider.
constexpr double kBoldWidening = 1.1;

// Accepts 0 to 0xFFFFFF. Callers mark what with QT_TRANSLATE_NOOP so that translation tools find
// the word; it is translated here, when the check fails.
void CheckColour(qint32 colour, const char* what) {
    if (colour < 0 || colour > kMaxColour)
        throw ExcelError(QCoreApplication::translate("CellRange", "%1颜色值 %2 无效。")
                             .arg(QCoreApplication::translate("CellRange", what))
                             .arg(colour));
}

// The result may refer into format, so it must not outlive it. The static font spares building a
// standard one for each cell.
const CellFont& FontOf(const CellFormat& format) {
    static const CellFont standard = StandardFont();
    return format.font ? *format.font : standard;
}

int LineCount(const QString& text) {
    return int(text.count(u'\n')) + 1;
}

}  // namespace

CellRange::CellRange(std::shared_ptr<Worksheet> sheet, CellRect area)
    : m_sheet(std::move(sheet)), m_area(area) {}

CellRange CellRange::AllCells(std::shared_ptr<Worksheet> sheet) {
    return CellRange(std::move(sheet), CellRect::WholeSheet());
}

CellPos CellRange::Item(int row, int column) const {
    // Worked out in 64 bits, so a huge row or column cannot overflow before the range test. In a
    // range starting at sheet row 5, row 1 is sheet row 5, and row 0 is sheet row 4, which is
    // still accepted.
    const qint64 sheetRow = qint64(m_area.top) + row - 1;
    const qint64 sheetColumn = qint64(m_area.left) + column - 1;
    if (sheetRow < 1 || sheetRow > kSheetMaxRows || sheetColumn < 1 ||
        sheetColumn > kSheetMaxColumns)
        throw ExcelError(QCoreApplication::translate(
                             "CellRange", "单元格（第 %1 行，第 %2 列）超出了工作表的范围。")
                             .arg(sheetRow)
                             .arg(sheetColumn));
    return {int(sheetRow), int(sheetColumn)};
}

const CellValue& CellRange::Value(int row, int column) const {
    const CellPos pos = Item(row, column);
    return m_sheet->Value(pos.row, pos.column);
}

void CellRange::SetText(int row, int column, const QString& text) {
    const CellPos pos = Item(row, column);
    // The length counts UTF-16 units, so a character stored as a surrogate pair counts as two.
    if (text.size() > kMaxTextLength)
        throw ExcelError(
            QCoreApplication::translate("CellRange", "单元格文字超过 %1 个字符，工作簿放不下。")
                .arg(kMaxTextLength));
    m_sheet->SetValue(pos.row, pos.column, text);
}

void CellRange::SetMergeCells(bool merge) {
    if (merge) {
        m_sheet->ClearValues(m_area, {m_area.top, m_area.left});
        m_sheet->Merge(m_area);
    } else {
        m_sheet->Unmerge(m_area);
    }
}

void CellRange::Format(const CellRect& area, const std::function<void(CellFormat&)>& change) {
    m_sheet->ChangeFormat(area, change);
}

void CellRange::SetAlignment(const CellAlignment& alignment) {
    if (!XlsCodes::HorizontalAlignment(alignment.horizontal))
        throw ExcelError(QCoreApplication::translate("CellRange", "水平对齐方式代码 %1 无效。")
                             .arg(alignment.horizontal));
    if (!XlsCodes::VerticalAlignment(alignment.vertical))
        throw ExcelError(QCoreApplication::translate("CellRange", "垂直对齐方式代码 %1 无效。")
                             .arg(alignment.vertical));
    Format(m_area, [&](CellFormat& format) { format.alignment = alignment; });
}

void CellRange::SetNumberFormat(const QString& code) {
    if (code.size() > kMaxFormatCodeLength)
        throw ExcelError(QCoreApplication::translate("CellRange", "数字格式“%1”太长。").arg(code));
    // An empty code becomes the text a default CellFormat carries, so in this field the cells
    // compare equal to untouched ones.
    const QString stored = code.isEmpty() ? CellNumberFormat::General() : code;
    Format(m_area, [&](CellFormat& format) { format.numberFormat = stored; });
}

void CellRange::SetFont(const CellFont& font) {
    if (font.name.isEmpty() || font.name.size() > kMaxFontNameLength)
        throw ExcelError(
            QCoreApplication::translate("CellRange", "字体名称“%1”无效。").arg(font.name));
    if (font.size < 1 || font.size > kMaxFontSize)
        throw ExcelError(
            QCoreApplication::translate("CellRange", "字号 %1 无效，应在 1 到 %2 之间。")
                .arg(font.size)
                .arg(kMaxFontSize));
    CheckColour(font.colour, QT_TRANSLATE_NOOP("CellRange", "字体"));
    if (!XlsCodes::Underline(font.underline))
        throw ExcelError(
            QCoreApplication::translate("CellRange", "下划线代码 %1 无效。").arg(font.underline));
    Format(m_area, [&](CellFormat& format) { format.font = font; });
}

// Sets sides of cells inside this range only; neighbours outside it keep theirs. Line style,
// weight and colour are checked even when the border clears a line, and an unknown index throws
// before any format changes.
void CellRange::SetBorder(int index, const CellBorder& border) {
    if (!XlsCodes::BorderLine(border.lineStyle, border.weight))
        throw ExcelError(QCoreApplication::translate("CellRange", "边框线型 %1 与粗细 %2 无效。")
                             .arg(border.lineStyle)
                             .arg(border.weight));
    CheckColour(border.colour, QT_TRANSLATE_NOOP("CellRange", "边框"));
    const std::optional<CellBorder> line =
        border.lineStyle == ExcelCode::kNone ? std::nullopt : std::optional(border);
    // Builds the change for one side. It holds line by reference, so it must not be kept after
    // this method returns.
    auto side = [&](BorderSide which) {
        return [&line, which](CellFormat& format) { format.borders[which] = line; };
    };
    // For an edge, this copy shrinks to the one column or row along it: the left edge of B2:D4 is
    // B2:B4.
    CellRect area = m_area;
    switch (index) {
        case ExcelCode::kEdgeLeft:
            area.right = area.left;
            Format(area, side(kBorderLeft));
            break;
        case ExcelCode::kEdgeTop:
            area.bottom = area.top;
            Format(area, side(kBorderTop));
            break;
        case ExcelCode::kEdgeBottom:
            area.top = area.bottom;
            Format(area, side(kBorderBottom));
            break;
        case ExcelCode::kEdgeRight:
            area.left = area.right;
            Format(area, side(kBorderRight));
            break;
        case ExcelCode::kInsideVertical:
            // Each inner line is the right side of one cell and the left side of the next.
            if (m_area.Columns() > 1) {
                // With columns 2 to 4, columns 2 and 3 get the right side and columns 3 and 4 the
                // left side, so the outer edges stay untouched.
                Format({area.top, area.left, area.bottom, area.right - 1}, side(kBorderRight));
                Format({area.top, area.left + 1, area.bottom, area.right}, side(kBorderLeft));
            }
            break;
        case ExcelCode::kInsideHorizontal:
            if (m_area.Rows() > 1) {
                Format({area.top, area.left, area.bottom - 1, area.right}, side(kBorderBottom));
                Format({area.top + 1, area.left, area.bottom, area.right}, side(kBorderTop));
            }
            break;
        default:
            throw ExcelError(
                QCoreApplication::translate("CellRange", "边框位置 %1 无效。").arg(index));
    }
}

void CellRange::SetInterior(const CellInterior& interior) {
    std::optional<CellInterior> fill;
    // With noFill at 1 the pattern and colours go unchecked and fill stays empty, which removes
    // the fill the cells had.
    if (interior.noFill != 1) {
        if (!XlsCodes::FillPattern(interior.pattern))
            throw ExcelError(QCoreApplication::translate("CellRange", "填充图案代码 %1 无效。")
                                 .arg(interior.pattern));
        CheckColour(interior.colour, QT_TRANSLATE_NOOP("CellRange", "填充"));
        CheckColour(interior.patternColour, QT_TRANSLATE_NOOP("CellRange", "图案"));
        fill = interior;
        // Other flag values are stored as 0, so fills that differ only in the flag compare equal.
        fill->noFill = 0;
    }
    Format(m_area, [&](CellFormat& format) { format.interior = fill; });
}

void CellRange::SetWrapText(bool wrap) {
    Format(m_area, [&](CellFormat& format) { format.wrap = wrap; });
}

void CellRange::AutoFitColumns() {
    const double standardSize = StandardFont().size;
    std::map<int, double> widest;
    // The cells are ordered by row, so finding a column's texts means walking them all; rows
    // outside the range count too.
    for (const auto& [key, cell] : m_sheet->Cells()) {
        const CellPos pos = Worksheet::PosOf(key);
        if (pos.column < m_area.left || pos.column > m_area.right || IsEmptyValue(cell.value) ||
            m_sheet->InMergedArea(pos.row, pos.column))
            continue;
        const CellFont& font = FontOf(m_sheet->Formats()[cell.format]);
        // Scaled to characters of the standard font: 10 characters in 18-point bold give 10 * 18 /
        // 12 * 1.1 = 16.5, and padding makes the column 17.5.
        const double width = TextWidthInCharacters(CellValueText(cell.value)) * font.size /
                             standardSize * (font.bold ? kBoldWidening : 1.0);
        double& best = widest[pos.column];
        best = std::max(best, width);
    }
    for (int column = m_area.left; column <= m_area.right; ++column) {
        const auto it = widest.find(column);
        m_sheet->SetColumnWidth(
            column, it == widest.end()
                        ? std::nullopt
                        : std::optional(std::min(kMaxColumnWidth, it->second + kFitPadding)));
    }
}

void CellRange::AutoFitRows() {
    const double standardHeight = StandardRowHeight();
    std::map<int, double> tallest;
    // Starts at row top and stops after row bottom. Column 0 sorts before the real columns, so
    // cells to the left of the range count as well.
    for (auto it = m_sheet->Cells().lower_bound(Worksheet::Key(m_area.top, 0));
         it != m_sheet->Cells().end() && Worksheet::PosOf(it->first).row <= m_area.bottom; ++it) {
        const CellPos pos = Worksheet::PosOf(it->first);
        if (IsEmptyValue(it->second.value) || m_sheet->InMergedArea(pos.row, pos.column))
            continue;
        // Two lines of 12-point type give 2 * 12 * 1.1875 = 28.5 points.
        const double height = LineCount(CellValueText(it->second.value)) *
                              FontOf(m_sheet->Formats()[it->second.format]).size *
                              kLineHeightPerPoint;
        double& best = tallest[pos.row];
        best = std::max(best, height);
    }
    // Earlier heights are dropped before the fitted ones are set below. For the full height of the
    // sheet, one call stands in for a call per row.
    if (m_area.Rows() == kSheetMaxRows) {
        m_sheet->SetAllRowHeights(std::nullopt);
    } else {
        for (int row = m_area.top; row <= m_area.bottom; ++row)
            m_sheet->SetRowHeight(row, std::nullopt);
    }
    // One line of 12-point type is exactly the standard 14.25, so such a row gets no height of its
    // own.
    for (const auto& [row, height] : tallest)
        if (height > standardHeight)
            m_sheet->SetRowHeight(row, std::min(kMaxRowHeight, height));
}

void CellRange::SetColumnWidth(double width) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. 0 is
    // allowed.
    if (!(width >= 0 && width <= kMaxColumnWidth))
        throw ExcelError(
            QCoreApplication::translate("CellRange", "列宽 %1 无效，应在 0 到 %2 之间。")
                .arg(width)
                .arg(kMaxColumnWidth));
    for (int column = m_area.left; column <= m_area.right; ++column)
        m_sheet->SetColumnWidth(column, width);
}

void CellRange::SetRowHeight(double height) {
    if (!(height >= 0 && height <= kMaxRowHeight))
        throw ExcelError(
            QCoreApplication::translate("CellRange", "行高 %1 无效，应在 0 到 %2 之间。")
                .arg(height)
                .arg(kMaxRowHeight));
    // One height stored for all rows replaces a loop over the whole sheet.
    if (m_area.Rows() == kSheetMaxRows) {
        m_sheet->SetAllRowHeights(height);
        return;
    }
    for (int row = m_area.top; row <= m_area.bottom; ++row)
        m_sheet->SetRowHeight(row, height);
}
