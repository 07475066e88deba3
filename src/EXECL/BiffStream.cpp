/*
 * Frames each record as type, length and data; the helpers build their payload first and hand it
 * to Record, so the length is known before the header is written.
 */
#include "EXECL/BiffStream.h"

#include "EXECL/BiffRecords.h"

#include <stdexcept>

void CBiffStream::Record(quint16 type, const QByteArray& data) {
    // Throws before anything reaches m_out, so an oversized record leaves no half-written header.
    if (data.size() > Biff::kMaxRecordData)
        throw std::logic_error("BIFF record longer than the format allows");
    m_out.U16(type);
    m_out.U16(quint16(data.size()));
    m_out.Bytes(data);
}

void CBiffStream::Record16(quint16 type, quint16 value) {
    CByteWriter data;
    data.U16(value);
    Record(type, data);
}

void CBiffStream::Bof(quint16 substreamType) {
    CByteWriter data;
    data.U16(Biff::kBiff8Version);
    data.U16(substreamType);
    data.U16(Biff::kBuild);
    data.U16(Biff::kBuildYear);
    data.U32(0);
    data.U32(Biff::kLowestBiffVersion);
    Record(Biff::kBof, data);
}
