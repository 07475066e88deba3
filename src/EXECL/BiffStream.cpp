#include "EXECL/BiffStream.h"

#include "EXECL/BiffRecords.h"

#include <stdexcept>

void CBiffStream::Record(quint16 type, const QByteArray& data) {
    if (data.size() > Biff::kMaxRecordData)
        throw std::logic_error("BIFF record longer than the format allows");
    m_out.U16(type);
    m_out.U16(quint16(data.size()));
    m_out.Bytes(data);
}
