#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QtEndian>

#include <cstring>

// Appends little-endian values to a byte buffer (the byte order of both .xls containers and
// records) and patches values written earlier. A workbook is tens of thousands of small records,
// so an append is a copy into room made ahead: QByteArray's own appends go through a general
// insert. Growing reallocates in place where the allocator can, and Take hands the buffer over
// without a copy.
class ByteWriter {
public:
    void U8(quint8 value) { *Grow(1) = char(value); }
    void U16(quint16 value) { qToLittleEndian(value, Grow(sizeof value)); }
    void U32(quint32 value) { qToLittleEndian(value, Grow(sizeof value)); }
    void F64(double value);
    void Zeros(qsizetype count) { std::memset(Grow(count), 0, std::size_t(count)); }
    void Bytes(QByteArrayView bytes);
    // Characters as single bytes (every one must be below 0x100) or as UTF-16 units.
    void Chars(QStringView text, bool highBytes);

    void Patch32(qsizetype position, quint32 value);
    // Overwrites bytes written earlier.
    void Patch(qsizetype position, QByteArrayView bytes);

    qsizetype Size() const { return m_size; }
    QByteArrayView View() const { return QByteArrayView(m_bytes.constData(), m_size); }
    // The bytes written; the writer starts empty again.
    QByteArray Take();
    // Starts empty again, keeping the room already made.
    void Clear() { m_size = 0; }
    // Makes room for size bytes in all.
    void Reserve(qsizetype size);

private:
    char* Grow(qsizetype count) {
        if (m_size + count > m_bytes.size())
            MakeRoom(count);
        char* at = m_bytes.data() + m_size;
        m_size += count;
        return at;
    }
    void MakeRoom(qsizetype count);

    QByteArray m_bytes;  // its size is the room made; the first m_size bytes are written
    qsizetype m_size = 0;
};

// Whether a text needs two bytes per character (some character at or above 0x100).
bool NeedsHighBytes(QStringView text);
