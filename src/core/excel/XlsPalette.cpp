/*
 * Hands out palette indexes for the colours of an .xls file and writes the finished table. Index
 * changes entries as it goes and marks in m_used the ones callers already refer to; a used entry
 * keeps its colour, so indexes returned earlier stay valid. The record belongs after the last call
 * of Index, since WriteTo stores the colours as they stand at that moment.
 */
#include "excel/XlsPalette.h"

#include "excel/BiffRecords.h"
#include "excel/ByteWriter.h"

#include <limits>

namespace {

constexpr quint32 Bgr(quint32 red, quint32 green, quint32 blue) {
    return red | green << 8 | blue << 16;
}

// The standard palette of Excel 97-2003, indexes 8 to 63.
constexpr std::array<quint32, 56> kStandard = {
    Bgr(0, 0, 0),       Bgr(255, 255, 255), Bgr(255, 0, 0),     Bgr(0, 255, 0),
    Bgr(0, 0, 255),     Bgr(255, 255, 0),   Bgr(255, 0, 255),   Bgr(0, 255, 255),
    Bgr(128, 0, 0),     Bgr(0, 128, 0),     Bgr(0, 0, 128),     Bgr(128, 128, 0),
    Bgr(128, 0, 128),   Bgr(0, 128, 128),   Bgr(192, 192, 192), Bgr(128, 128, 128),
    Bgr(153, 153, 255), Bgr(153, 51, 102),  Bgr(255, 255, 204), Bgr(204, 255, 255),
    Bgr(102, 0, 102),   Bgr(255, 128, 128), Bgr(0, 102, 204),   Bgr(204, 204, 255),
    Bgr(0, 0, 128),     Bgr(255, 0, 255),   Bgr(255, 255, 0),   Bgr(0, 255, 255),
    Bgr(128, 0, 128),   Bgr(128, 0, 0),     Bgr(0, 128, 128),   Bgr(0, 0, 255),
    Bgr(0, 204, 255),   Bgr(204, 255, 255), Bgr(204, 255, 204), Bgr(255, 255, 153),
    Bgr(153, 204, 255), Bgr(255, 153, 204), Bgr(204, 153, 255), Bgr(255, 204, 153),
    Bgr(51, 102, 255),  Bgr(51, 204, 204),  Bgr(153, 204, 0),   Bgr(255, 204, 0),
    Bgr(255, 153, 0),   Bgr(255, 102, 0),   Bgr(102, 102, 153), Bgr(150, 150, 150),
    Bgr(0, 51, 102),    Bgr(51, 153, 102),  Bgr(0, 51, 0),      Bgr(51, 51, 0),
    Bgr(153, 51, 0),    Bgr(153, 51, 102),  Bgr(51, 51, 153),   Bgr(51, 51, 51),
};

int Channel(quint32 colour, int shift) {
    return int((colour >> shift) & 0xFF);
}

// Squares are enough because only the order of distances counts; the largest is 3 * 255 * 255 =
// 195075.
qint64 Distance(quint32 a, quint32 b) {
    qint64 sum = 0;
    for (int shift : {0, 8, 16}) {
        const qint64 d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return sum;
}

}  // namespace

// Of two equal colours the lower index stays in use, because Index searches upwards and stops
// there. The first repeat is Bgr(0, 0, 128) at position 24, equal to position 10.
XlsPalette::XlsPalette() : m_colours(kStandard) {
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (m_colours[j] == m_colours[i])
                m_spare[i] = true;
}

quint16 XlsPalette::Index(qint32 colour) {
    // The entries have a zero top byte, so a set one in the argument would prevent a match.
    const quint32 wanted = quint32(colour) & 0xFFFFFF;
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        if (m_colours[i] == wanted) {
            m_used[i] = true;
            return quint16(Biff::kPaletteFirstIndex + i);
        }
    auto take = [&](std::size_t i) {
        m_colours[i] = wanted;
        m_used[i] = true;
        m_spare[i] = false;
        m_changed = true;
        return quint16(Biff::kPaletteFirstIndex + i);
    };
    // The first new colour takes position 24, which gives index 8 + 24 = 32.
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        if (m_spare[i] && !m_used[i])
            return take(i);
    // The test comes before the decrement, so the unsigned index runs from 55 down to 0 without
    // wrapping.
    for (std::size_t i = m_colours.size(); i-- > 0;)
        if (!m_used[i])
            return take(i);
    // Reached only when all 56 entries are in use, so none may change. Equal distances go to the
    // lower index.
    std::size_t nearest = 0;
    qint64 best = std::numeric_limits<qint64>::max();
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        if (const qint64 d = Distance(m_colours[i], wanted); d < best) {
            best = d;
            nearest = i;
        }
    return quint16(Biff::kPaletteFirstIndex + nearest);
}

void XlsPalette::WriteTo(BiffStream& stream) const {
    ByteWriter data;
    data.U16(quint16(m_colours.size()));
    for (quint32 colour : m_colours) {
        data.U8(quint8(Channel(colour, 0)));
        data.U8(quint8(Channel(colour, 8)));
        data.U8(quint8(Channel(colour, 16)));
        data.U8(0);
    }
    stream.Record(Biff::kPalette, data);
}
