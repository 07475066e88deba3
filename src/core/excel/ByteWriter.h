#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QtEndian>

#include <string>

// Appends little-endian values to a byte buffer (the byte order of both .xls containers and
// records) and patches values written earlier. A std::string holds the bytes: its appends are
// inline and cheap, where QByteArray's go through a general insert, and a writer holds tens of
// thousands of small records.
class ByteWriter {
public:
    void U8(quint8 value) { m_bytes.push_back(char(value)); }
    void U16(quint16 value) { Put(value); }
    void U32(quint32 value) { Put(value); }
    void F64(double value);
    void Zeros(qsizetype count) { m_bytes.append(std::size_t(count), '\0'); }
    void Bytes(QByteArrayView bytes) { m_bytes.append(bytes.data(), std::size_t(bytes.size())); }
    // Characters as single bytes (every one must be below 0x100) or as UTF-16 units.
    void Chars(QStringView text, bool highBytes);

    void Patch32(qsizetype position, quint32 value);

    qsizetype Size() const { return qsizetype(m_bytes.size()); }
    QByteArrayView View() const { return QByteArrayView(m_bytes.data(), Size()); }
    // The bytes written; the writer starts empty again.
    QByteArray Take();
    // Starts empty again, keeping the room already allocated.
    void Clear() { m_bytes.clear(); }
    void Reserve(qsizetype size) { m_bytes.reserve(std::size_t(size)); }

private:
    template <typename T>
    void Put(T value) {
        char bytes[sizeof(T)];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, sizeof bytes);
    }

    std::string m_bytes;
};

// Whether a text needs two bytes per character (some character at or above 0x100).
bool NeedsHighBytes(QStringView text);
