#pragma once

#include "excel/ByteWriter.h"

#include <QByteArray>
#include <QByteArrayView>

#include <utility>

// A BIFF8 workbook stream being written: records are a type, a length and at most 8224 bytes of
// data. Positions are offsets from the start of the stream, as the records that point at other
// records need them.
class BiffStream {
public:
    // The stream starts room bytes into its buffer, leaving them to the container's header.
    explicit BiffStream(qsizetype room = 0) : m_room(room) { m_out.Zeros(room); }

    qint64 Position() const { return m_out.Size() - m_room; }
    // Appends one record; the data must fit one record.
    void Record(quint16 type, QByteArrayView data);
    void Record(quint16 type, const ByteWriter& data) { Record(type, data.View()); }
    // A record whose data is one 16-bit value.
    void Record16(quint16 type, quint16 value);
    // BOF: the start of a substream of the given type (workbook globals or a worksheet).
    void Bof(quint16 substreamType);
    // Makes room for a stream of size bytes in all.
    void Reserve(qsizetype size) { m_out.Reserve(m_room + size); }
    // Overwrites 4 bytes at a position written earlier.
    void Patch32(qint64 position, quint32 value) { m_out.Patch32(m_room + position, value); }

    QByteArrayView Data() const { return m_out.View().sliced(m_room); }
    // The buffer, room included.
    ByteWriter&& Buffer() && { return std::move(m_out); }

private:
    qsizetype m_room;
    ByteWriter m_out;
};
