/*
 * Writes into room made ahead and grows it when needed; m_size, not the buffer's own size, marks
 * where the written bytes end.
 */
#include "excel/ByteWriter.h"

#include <algorithm>
#include <utility>

namespace {
constexpr qsizetype kFirstRoom = 64;
}

void ByteWriter::F64(double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, Grow(sizeof bits));
}

void ByteWriter::Bytes(QByteArrayView bytes) {
    // An empty view may hold a null pointer, which memcpy must not get even for 0 bytes.
    if (!bytes.isEmpty())
        std::memcpy(Grow(bytes.size()), bytes.data(), std::size_t(bytes.size()));
}

void ByteWriter::Chars(QStringView text, bool highBytes) {
    if (highBytes) {
        qToLittleEndian<quint16>(text.utf16(), text.size(), Grow(2 * text.size()));
        return;
    }
    std::transform(text.begin(), text.end(), Grow(text.size()),
                   [](QChar c) { return char(quint8(c.unicode())); });
}

// The 4 bytes from position must already have been written.
void ByteWriter::Patch32(qsizetype position, quint32 value) {
    qToLittleEndian(value, m_bytes.data() + position);
}

void ByteWriter::Patch(qsizetype position, QByteArrayView bytes) {
    if (!bytes.isEmpty())
        std::memcpy(m_bytes.data() + position, bytes.data(), std::size_t(bytes.size()));
}

QByteArray ByteWriter::Take() {
    // Cuts off the unused room, so the caller gets just the bytes written.
    m_bytes.resize(m_size);
    m_size = 0;
    return std::exchange(m_bytes, QByteArray());
}

void ByteWriter::Reserve(qsizetype size) {
    if (size > m_bytes.size())
        m_bytes.resize(size);
}

void ByteWriter::MakeRoom(qsizetype count) {
    // Doubling keeps reallocations few: with 60 of 64 bytes used, 10 more make 128.
    m_bytes.resize(std::max({m_size + count, 2 * m_bytes.size(), kFirstRoom}));
}

bool NeedsHighBytes(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x100; });
}
