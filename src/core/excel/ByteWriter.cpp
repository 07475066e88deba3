#include "excel/ByteWriter.h"

#include <algorithm>
#include <cstring>

void ByteWriter::F64(double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put(bits);
}

void ByteWriter::Chars(QStringView text, bool highBytes) {
    const std::size_t start = m_bytes.size();
    if (highBytes) {
        m_bytes.resize(start + 2 * std::size_t(text.size()));
        qToLittleEndian<quint16>(text.utf16(), text.size(), m_bytes.data() + start);
        return;
    }
    m_bytes.resize(start + std::size_t(text.size()));
    std::transform(text.begin(), text.end(), m_bytes.begin() + qsizetype(start),
                   [](QChar c) { return char(quint8(c.unicode())); });
}

void ByteWriter::Patch32(qsizetype position, quint32 value) {
    qToLittleEndian(value, m_bytes.data() + position);
}

QByteArray ByteWriter::Take() {
    QByteArray bytes(m_bytes.data(), Size());
    m_bytes = std::string();
    return bytes;
}

bool NeedsHighBytes(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x100; });
}
