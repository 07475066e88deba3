/*
 * Frames records as type, 16-bit length and data. Record16 and Bof build their data in a
 * ByteWriter of their own and pass it to Record, which holds the one size check.
 */
#include "excel/BiffStream.h"

#include "excel/BiffRecords.h"

#include <stdexcept>

void BiffStream::Record(quint16 type, QByteArrayView data) {
    // Checked before anything is written, so a refused record leaves the stream as it was.
    if (data.size() > Biff::kMaxRecordData)
        throw std::logic_error("BIFF record longer than the format allows");
    m_out.U16(type);
    m_out.U16(quint16(data.size()));
    m_out.Bytes(data);
}

void BiffStream::Record16(quint16 type, quint16 value) {
    ByteWriter data;
    data.U16(value);
    Record(type, data);
}

void BiffStream::Bof(quint16 substreamType) {
    ByteWriter data;
    data.U16(Biff::kBiff8Version);
    data.U16(substreamType);
    data.U16(Biff::kBuild);
    data.U16(Biff::kBuildYear);
    data.U32(0);
    data.U32(Biff::kLowestBiffVersion);
    Record(Biff::kBof, data);
}
