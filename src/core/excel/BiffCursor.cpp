/*
 * Reads little-endian numbers and strings from a list of byte chunks as one stream. The position
 * is a chunk and an offset in it, and Available moves it past finished chunks, so a number may
 * begin in one chunk and end in the next. Characters may cross that border too, but there a fresh
 * flag byte comes first. Running out of data raises ExcelError.
 */
#include "excel/BiffCursor.h"

#include "excel/ExcelError.h"

#include <QCoreApplication>
#include <QtEndian>

#include <cstring>

namespace {
constexpr quint8 kHighByteFlag = 0x01;
}

bool BiffCursor::Available() {
    // A loop, not a single step, so that empty chunks are skipped as well.
    while (m_chunk < m_chunks.size() && m_at >= m_chunks[m_chunk].size()) {
        ++m_chunk;
        m_at = 0;
    }
    return m_chunk < m_chunks.size();
}

bool BiffCursor::AtEnd() {
    return !Available();
}

quint8 BiffCursor::U8() {
    if (!Available())
        throw ExcelError(QCoreApplication::translate("BiffCursor", "记录在数据中途结束"));
    return quint8(m_chunks[m_chunk][m_at++]);
}

quint16 BiffCursor::U16() {
    // Read in its own statement because C++ does not fix the order of two reads inside one
    // expression.
    const quint16 low = U8();
    return quint16(low | U8() << 8);
}

quint32 BiffCursor::U32() {
    const quint32 low = U16();
    return low | quint32(U16()) << 16;
}

double BiffCursor::F64() {
    quint64 bits = U32();
    bits |= quint64(U32()) << 32;
    double value;
    // Copying the bytes reinterprets the 64 bits as a double without breaking the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Counts raw bytes across chunks, including a flag byte at the start of one. A count of zero or
// less moves nothing.
void BiffCursor::Skip(qint64 count) {
    while (count > 0) {
        if (!Available())
            throw ExcelError(QCoreApplication::translate("BiffCursor", "记录在数据中途结束"));
        const qint64 step = qMin<qint64>(count, m_chunks[m_chunk].size() - m_at);
        m_at += step;
        count -= step;
    }
}

QString BiffCursor::Chars(int count, bool highBytes) {
    QString text;
    text.reserve(count);
    while (text.size() < count) {
        // The chunk's end is tested before Available is called, as that would step into the next
        // chunk unnoticed and its flag byte would be read as a character.
        if (m_chunk >= m_chunks.size() || m_at >= m_chunks[m_chunk].size()) {
            // Characters go on in the next record, which tells their width anew.
            if (!Available())
                throw ExcelError(QCoreApplication::translate("BiffCursor", "文字在数据中途结束"));
            highBytes = U8() & kHighByteFlag;
            continue;
        }
        const QByteArray& chunk = m_chunks[m_chunk];
        const qsizetype width = highBytes ? 2 : 1;
        // Counts whole characters: 5 bytes at width 2 give 2, and if more are wanted, the odd byte
        // gives 0 on the next pass and raises the error.
        const qsizetype fit = qMin<qsizetype>(count - text.size(), (chunk.size() - m_at) / width);
        if (fit == 0)
            throw ExcelError(QCoreApplication::translate("BiffCursor", "文字在字符中途断开"));
        const char* data = chunk.constData() + m_at;
        for (qsizetype i = 0; i < fit; ++i)
            text += highBytes ? QChar(qFromLittleEndian<quint16>(data + 2 * i))
                              : QChar(quint8(data[i]));
        m_at += fit * width;
    }
    return text;
}

// The count is in characters, not bytes, and the flag byte after it sets the width of the first
// stretch.
QString BiffCursor::String16() {
    const int count = U16();
    return Chars(count, U8() & kHighByteFlag);
}

QString BiffCursor::String8() {
    const int count = U8();
    return Chars(count, U8() & kHighByteFlag);
}
