#include "excel/SharedStrings.h"

#include "excel/BiffRecords.h"
#include "excel/ByteWriter.h"

#include <algorithm>
#include <vector>

namespace {

// A string starts with its character count and a flags byte; the flags byte (with only the
// two-byte flag) also opens each CONTINUE record a string's characters run on into.
constexpr int kStringHeaderSize = 3;
constexpr quint8 kHighByteFlag = 0x01;
// EXTSST: one bucket per this many strings at least, and at most this many buckets.
constexpr int kMinStringsPerBucket = 8;
constexpr int kMaxBuckets = 128;

struct BucketStart {
    quint32 streamPosition;
    quint16 recordOffset;  // from the start of the record holding it, header included
};

// Writes records of at most kMaxRecordData bytes: the first as SST, the rest as CONTINUE.
class ContinuedRecord {
public:
    explicit ContinuedRecord(BiffStream& stream) : m_stream(stream) {}

    int Room() const { return Biff::kMaxRecordData - int(m_data.Size()); }
    ByteWriter& Data() { return m_data; }
    qint64 StreamPosition() const {
        return m_stream.Position() + Biff::kRecordHeaderSize + m_data.Size();
    }
    quint16 RecordOffset() const { return quint16(Biff::kRecordHeaderSize + m_data.Size()); }
    void Flush() {
        m_stream.Record(m_first ? Biff::kSst : Biff::kContinue, m_data);
        m_data.Clear();
        m_first = false;
    }

private:
    BiffStream& m_stream;
    ByteWriter m_data;
    bool m_first = true;
};

}  // namespace

void SharedStrings::Reserve(qsizetype count) {
    m_strings.reserve(std::size_t(count));
    m_index.reserve(count);
}

quint32 SharedStrings::Add(QStringView text) {
    ++m_references;
    if (text.size() == 1 && text.front().unicode() < m_asciiEntries.size()) {
        quint32& entry = m_asciiEntries[text.front().unicode()];
        if (entry == kNoEntry)
            entry = NewEntry(text);
        return entry;
    }
    const auto it = m_index.constFind(text);
    if (it != m_index.constEnd())
        return *it;
    const quint32 index = NewEntry(text);
    m_index.insert(text, index);
    return index;
}

quint32 SharedStrings::NewEntry(QStringView text) {
    const quint32 index = quint32(m_strings.size());
    m_strings.push_back(text);
    m_characters += text.size();
    return index;
}

qsizetype SharedStrings::SizeEstimate() const {
    // Two bytes a character at most, each entry's header, and one record header in every record.
    const qsizetype data = qsizetype(m_strings.size()) * kStringHeaderSize + 2 * m_characters;
    return data + (data / Biff::kMaxRecordData + 2) * (Biff::kRecordHeaderSize + 1);
}

void SharedStrings::WriteTo(BiffStream& stream) const {
    const int perBucket =
        std::max(kMinStringsPerBucket, int((m_strings.size() + kMaxBuckets - 1) / kMaxBuckets));
    std::vector<BucketStart> buckets;

    ContinuedRecord record(stream);
    record.Data().U32(m_references);
    record.Data().U32(quint32(m_strings.size()));
    for (std::size_t i = 0; i < m_strings.size(); ++i) {
        const QStringView text = m_strings[i];
        const bool high = NeedsHighBytes(text);
        const int charSize = high ? 2 : 1;
        // A string's header never splits, nor does it stand alone at the end of a record. A
        // string that would run over two record ends starts a new record when that keeps it to
        // one: FreeXL (1.0.6) misreads strings spread over three records.
        const int needed = kStringHeaderSize + (text.isEmpty() ? 0 : charSize);
        const auto fitting = [&](int room) { return (room - kStringHeaderSize) / charSize; };
        const int perContinue = (Biff::kMaxRecordData - 1) / charSize;
        const bool overTwoEnds = text.size() > fitting(record.Room()) + perContinue;
        const bool freshAvoids = text.size() <= fitting(Biff::kMaxRecordData) + perContinue;
        if (record.Room() < needed ||
            (overTwoEnds && freshAvoids && record.Room() < Biff::kMaxRecordData))
            record.Flush();
        if (i % perBucket == 0)
            buckets.push_back({quint32(record.StreamPosition()), record.RecordOffset()});
        record.Data().U16(quint16(text.size()));
        record.Data().U8(high ? kHighByteFlag : 0);
        qsizetype written = 0;
        while (written < text.size()) {
            if (record.Room() < charSize) {
                record.Flush();
                record.Data().U8(high ? kHighByteFlag : 0);
            }
            const qsizetype count =
                std::min<qsizetype>(record.Room() / charSize, text.size() - written);
            record.Data().Chars(QStringView(text).mid(written, count), high);
            written += count;
        }
    }
    record.Flush();

    ByteWriter ext;
    ext.U16(quint16(perBucket));
    for (const BucketStart& bucket : buckets) {
        ext.U32(bucket.streamPosition);
        ext.U16(bucket.recordOffset);
        ext.U16(0);
    }
    stream.Record(Biff::kExtSst, ext);
}
