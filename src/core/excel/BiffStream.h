#pragma once

#include "excel/ByteWriter.h"

#include <QByteArray>

// A BIFF8 record stream being written: records are a type, a length and at most 8224 bytes of
// data. Positions are offsets from the start of the whole workbook stream (base + bytes written),
// as the records that point at other records need them.
class BiffStream {
public:
    explicit BiffStream(qint64 base = 0) : m_base(base) {}

    qint64 Position() const { return m_base + m_out.Size(); }
    // Appends one record; the data must fit one record.
    void Record(quint16 type, const QByteArray& data);
    void Record(quint16 type, const ByteWriter& data) { Record(type, data.Data()); }
    // A record whose data is one 16-bit value.
    void Record16(quint16 type, quint16 value);
    // BOF: the start of a substream of the given type (workbook globals or a worksheet).
    void Bof(quint16 substreamType);
    // Overwrites 4 bytes at an absolute position written earlier.
    void Patch32(qint64 position, quint32 value) { m_out.Patch32(position - m_base, value); }

    const QByteArray& Data() const { return m_out.Data(); }
    QByteArray Take() { return m_out.Take(); }

private:
    qint64 m_base;
    ByteWriter m_out;
};
