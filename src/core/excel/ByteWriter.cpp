#include "excel/ByteWriter.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

void ByteWriter::U16(quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, sizeof bytes);
}

void ByteWriter::U32(quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, sizeof bytes);
}

void ByteWriter::F64(double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    m_bytes.append(bytes, sizeof bytes);
}

void ByteWriter::Chars(QStringView text, bool highBytes) {
    for (QChar c : text) {
        if (highBytes)
            U16(c.unicode());
        else
            U8(quint8(c.unicode()));
    }
}

void ByteWriter::Patch32(qsizetype position, quint32 value) {
    qToLittleEndian(value, m_bytes.data() + position);
}

bool NeedsHighBytes(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x100; });
}
