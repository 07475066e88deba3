/*
 * Orders two corners into a rectangle, and turns a cell reference such as "$AB$12" into a
 * position, or into nothing when it is malformed or outside the sheet.
 */
#include "excel/CellRect.h"

#include <algorithm>

CellRect CellRect::Spanning(CellPos a, CellPos b) {
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
            std::max(a.column, b.column)};
}

std::optional<CellPos> ParseA1(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipDollar = [&] {
        if (i < n && text[i] == u'$')
            ++i;
    };
    skipDollar();
    qint64 column = 0;
    const qsizetype lettersStart = i;
    // The caps on letters here and on digits below keep both sums far from overflow.
    while (i < n && i - lettersStart < 4) {
        const char16_t c = text[i].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        // Base 26 with A as 1 and no zero: AB is 1 * 26 + 2 = 28.
        column = column * 26 + (c - u'A' + 1);
        ++i;
    }
    if (i == lettersStart)
        return std::nullopt;
    skipDollar();
    qint64 row = 0;
    const qsizetype digitsStart = i;
    while (i < n && i - digitsStart < 8 && text[i] >= u'0' && text[i] <= u'9') {
        row = row * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    // Digits are required and must end the text, so "A" and "A1:B2" are refused.
    if (i == digitsStart || i != n)
        return std::nullopt;
    if (row < 1 || row > kSheetMaxRows || column > kSheetMaxColumns)
        return std::nullopt;
    return CellPos{int(row), int(column)};
}
