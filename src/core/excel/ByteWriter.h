#pragma once

#include <QByteArray>
#include <QStringView>

// Appends little-endian values to a byte buffer (the byte order of both .xls containers and
// records) and patches values written earlier.
class ByteWriter {
public:
    void U8(quint8 value) { m_bytes.append(char(value)); }
    void U16(quint16 value);
    void U32(quint32 value);
    void F64(double value);
    void Zeros(qsizetype count) { m_bytes.append(count, '\0'); }
    void Bytes(const QByteArray& bytes) { m_bytes.append(bytes); }
    // Characters as single bytes (every one must be below 0x100) or as UTF-16 units.
    void Chars(QStringView text, bool highBytes);

    void Patch32(qsizetype position, quint32 value);

    qsizetype Size() const { return m_bytes.size(); }
    const QByteArray& Data() const { return m_bytes; }
    QByteArray Take() { return std::exchange(m_bytes, {}); }

private:
    QByteArray m_bytes;
};

// Whether a text needs two bytes per character (some character at or above 0x100).
bool NeedsHighBytes(QStringView text);
