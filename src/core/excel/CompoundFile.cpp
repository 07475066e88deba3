#include "excel/CompoundFile.h"

#include "excel/ByteWriter.h"

#include <QtEndian>

#include <utility>
#include <vector>

namespace {

constexpr int kSectorSize = 512;
constexpr int kSectorShift = 9;
constexpr int kMiniSectorSize = 64;
constexpr int kMiniSectorShift = 6;
constexpr quint32 kMiniStreamCutoff = 4096;
constexpr quint16 kMinorVersion = 0x003E;
constexpr quint16 kMajorVersion = 3;
constexpr quint16 kByteOrderMark = 0xFFFE;
constexpr int kHeaderDifatEntries = 109;
// An entry is a 32-bit sector number, so a 512-byte sector holds 128 of them.
constexpr int kEntriesPerSector = kSectorSize / 4;  // FAT, mini FAT and DIFAT entries
constexpr int kDirEntrySize = 128;
constexpr int kDirEntriesPerSector = kSectorSize / kDirEntrySize;
constexpr int kMaxNameUnits = 31;  // plus the terminating zero

// Special sector numbers.
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kNoStream = 0xFFFFFFFF;

// Directory entry kinds and colour.
constexpr quint8 kStreamObject = 2;
constexpr int kVersion4SectorShift = 12;
constexpr quint8 kRootStorage = 5;
constexpr quint8 kBlack = 1;

// Rounds up: 513 bytes in units of 512 take 2 sectors, 0 bytes take none.
quint32 SectorsFor(qint64 bytes, int unit) {
    return quint32((bytes + unit - 1) / unit);
}

// Appends a chain of count sectors starting at first to a FAT.
void Chain(std::vector<quint32>& fat, quint32 first, quint32 count) {
    // Each entry names the next sector and the last one ends the chain: first 5 and count 3 give
    // fat[5] = 6, fat[6] = 7, fat[7] = kEndOfChain. A count of 0 writes nothing.
    for (quint32 i = 0; i < count; ++i)
        fat[first + i] = i + 1 == count ? kEndOfChain : first + i + 1;
}

// Writes exactly kDirEntrySize bytes. The fields must keep their order and width, as
// ContainerReader finds the kind at byte 66, the start sector at 116 and the size at 120.
void DirectoryEntry(ByteWriter& out, const QString& name, quint8 type, quint32 child, quint32 start,
                    quint32 size) {
    // Without the cut, a longer name would leave no room for the terminating zero in the 64-byte
    // field.
    const QString shortName = name.left(kMaxNameUnits);
    out.Chars(shortName, true);
    out.Zeros(64 - 2 * shortName.size());
    // The length is in bytes and includes the terminator: "Root Entry" has 10 characters and gives
    // 22.
    out.U16(quint16(2 * (shortName.size() + 1)));
    out.U8(type);
    out.U8(kBlack);
    out.U32(kNoStream);  // left sibling
    out.U32(kNoStream);  // right sibling
    out.U32(child);
    out.Zeros(16);  // class id
    out.U32(0);     // state bits
    out.Zeros(16);  // creation and modification times
    out.U32(start);
    out.U32(size);
    out.U32(0);  // high half of the size: always 0 in version 3
}

// Also 128 bytes long. The sibling and child links must say kNoStream, because 0 would point at
// the root entry.
void EmptyDirectoryEntry(ByteWriter& out) {
    out.Zeros(64 + 2 + 2);
    out.U32(kNoStream);
    out.U32(kNoStream);
    out.U32(kNoStream);
    out.Zeros(16 + 4 + 16 + 4 + 4 + 4);
}

void PadToSector(ByteWriter& out) {
    // The outer remainder keeps an already aligned file unchanged instead of adding a whole
    // sector.
    out.Zeros((kSectorSize - out.Size() % kSectorSize) % kSectorSize);
}

}  // namespace

// Copies the stream behind an empty header, the layout Wrap expects.
QByteArray CompoundFile::Build(const QString& streamName, QByteArrayView stream) {
    ByteWriter file;
    file.Zeros(kHeaderSize);
    file.Bytes(stream);
    return Wrap(streamName, std::move(file));
}

QByteArray CompoundFile::Wrap(const QString& streamName, ByteWriter&& file) {
    // Relies on the caller having left kHeaderSize bytes in front; everything after them counts as
    // the stream.
    const qint64 streamSize = file.Size() - kHeaderSize;
    // Short streams live in 64-byte mini sectors inside the root's own stream.
    const bool mini = streamSize < qint64(kMiniStreamCutoff);
    // A stream of 100 bytes takes 2 mini sectors, which fill 128 bytes of 1 data sector and need 1
    // mini FAT sector. One of 4096 bytes takes 8 ordinary sectors and no mini FAT.
    const quint32 miniSectors = mini ? SectorsFor(streamSize, kMiniSectorSize) : 0;
    const quint32 dataSectors = mini
                                    ? SectorsFor(qint64(miniSectors) * kMiniSectorSize, kSectorSize)
                                    : SectorsFor(streamSize, kSectorSize);
    const quint32 miniFatSectors = SectorsFor(qint64(miniSectors) * 4, kSectorSize);
    const quint32 dirSectors = 1;

    // The FAT must also describe its own sectors and those of the DIFAT that lists it.
    quint32 fatSectors = 0;
    quint32 difatSectors = 0;
    // Repeats until the counts agree with themselves, as added FAT sectors need entries too. With
    // 127 data sectors and 1 directory sector the first pass asks for 1 FAT sector, the second
    // counts 129 sectors and asks for 2, and the third confirms 2.
    for (;;) {
        const quint32 total = dataSectors + miniFatSectors + dirSectors + fatSectors + difatSectors;
        const quint32 neededFat = SectorsFor(total, kEntriesPerSector);
        // The header lists the first 109 FAT sectors. A DIFAT sector lists 127 more, its last slot
        // being the link to the next one.
        const quint32 neededDifat =
            neededFat > quint32(kHeaderDifatEntries)
                ? SectorsFor(neededFat - kHeaderDifatEntries, kEntriesPerSector - 1)
                : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }

    // Sector numbers start behind the header, so sector n lies at byte (n + 1) * 512. These starts
    // must match the order in which the parts are appended below.
    const quint32 dataStart = 0;
    const quint32 miniFatStart = dataStart + dataSectors;
    const quint32 dirStart = miniFatStart + miniFatSectors;
    const quint32 fatStart = dirStart + dirSectors;
    const quint32 difatStart = fatStart + fatSectors;

    // Entries beyond the last used sector stay kFreeSect.
    std::vector<quint32> fat(std::size_t(fatSectors) * kEntriesPerSector, kFreeSect);
    Chain(fat, dataStart, dataSectors);
    Chain(fat, miniFatStart, miniFatSectors);
    Chain(fat, dirStart, dirSectors);
    // FAT and DIFAT sectors are marked rather than chained; readers find them through the header
    // and the DIFAT.
    for (quint32 i = 0; i < fatSectors; ++i)
        fat[fatStart + i] = kFatSect;
    for (quint32 i = 0; i < difatSectors; ++i)
        fat[difatStart + i] = kDifSect;

    // The size of the file is known before the rest of it is written.
    file.Reserve(kHeaderSize + qsizetype(kSectorSize) * (dataSectors + miniFatSectors + dirSectors +
                                                         fatSectors + difatSectors));
    // The fields add up to 76 bytes and the 109 FAT positions to 436, which fills the 512 bytes of
    // room exactly.
    ByteWriter header;
    header.Bytes(QByteArray::fromRawData(kSignature, sizeof kSignature));
    header.Zeros(16);  // class id
    header.U16(kMinorVersion);
    header.U16(kMajorVersion);
    header.U16(kByteOrderMark);
    header.U16(kSectorShift);
    header.U16(kMiniSectorShift);
    header.Zeros(6);
    header.U32(0);  // directory sectors: not counted in version 3
    header.U32(fatSectors);
    header.U32(dirStart);
    header.U32(0);  // transaction signature
    header.U32(kMiniStreamCutoff);
    header.U32(miniFatSectors ? miniFatStart : kEndOfChain);
    header.U32(miniFatSectors);
    header.U32(difatSectors ? difatStart : kEndOfChain);
    header.U32(difatSectors);
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        header.U32(quint32(i) < fatSectors ? fatStart + i : kFreeSect);

    file.Patch(0, header.View());

    // After the stream data (or the mini stream holding it).
    PadToSector(file);

    // Mini FAT: one chain through the mini sectors of the stream.
    if (miniFatSectors) {
        // A separate table numbered in 64-byte units from the start of the mini stream, hence the
        // chain from 0.
        std::vector<quint32> miniFat(std::size_t(miniFatSectors) * kEntriesPerSector, kFreeSect);
        Chain(miniFat, 0, miniSectors);
        for (quint32 entry : miniFat)
            file.U32(entry);
    }

    // Directory: the root storage and the one stream.
    const quint32 streamStart = streamSize == 0 ? kEndOfChain : mini ? 0 : dataStart;
    // The root entry owns the mini stream, so its size covers whole mini sectors: 128 for a stream
    // of 100 bytes. Child 1 is the index of the stream entry written next.
    DirectoryEntry(file, QStringLiteral("Root Entry"), kRootStorage, 1,
                   mini && miniSectors ? dataStart : kEndOfChain, miniSectors * kMiniSectorSize);
    DirectoryEntry(file, streamName, kStreamObject, kNoStream, streamStart, quint32(streamSize));
    // Fills the directory sector up to its 4 entries, so the FAT begins on a sector boundary.
    for (int i = 2; i < kDirEntriesPerSector * int(dirSectors); ++i)
        EmptyDirectoryEntry(file);

    // The table is a whole number of sectors long and needs no padding.
    for (quint32 entry : fat)
        file.U32(entry);

    // DIFAT sectors: the FAT sectors the header had no room for, then the next DIFAT sector.
    for (quint32 d = 0; d < difatSectors; ++d) {
        for (int i = 0; i < kEntriesPerSector - 1; ++i) {
            // Continues where the header stopped: the first DIFAT sector begins with FAT sector
            // index 109, the second with 236.
            const quint32 fatIndex = kHeaderDifatEntries + d * (kEntriesPerSector - 1) + i;
            file.U32(fatIndex < fatSectors ? fatStart + fatIndex : kFreeSect);
        }
        file.U32(d + 1 < difatSectors ? difatStart + d + 1 : kEndOfChain);
    }
    return file.Take();
}

namespace {

// Reads a container defensively: every sector number is checked, and every chain is cut off
// when it grows longer than the file could hold, so a damaged file cannot loop or overrun.
class ContainerReader {
public:
    explicit ContainerReader(const QByteArray& file) : m_file(file) {}

    std::optional<QByteArray> Stream(const QStringList& names) {
        // The length check comes first and covers every fixed header offset read later, the last
        // being the FAT position at byte 508.
        if (m_file.size() < kSectorSize ||
            !m_file.startsWith(
                QByteArray::fromRawData(CompoundFile::kSignature, sizeof CompoundFile::kSignature)))
            return std::nullopt;
        const quint16 shift = U16(30);
        if (shift != kSectorShift && shift != kVersion4SectorShift)
            return std::nullopt;
        // The header takes one full sector in either version, 4096 bytes when the shift is 12.
        m_sectorSize = 1 << shift;
        // Rounds up, so a cut-off last sector is counted here and then refused by Sector when its
        // bytes are needed.
        m_sectorCount = (m_file.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
        if (!ReadFat())
            return std::nullopt;
        const auto directory = Chain(U32(48), m_fat, m_sectorSize, -1);
        if (!directory)
            return std::nullopt;
        const quint32 cutoff = U32(56);
        // Goes through the entries in stored order and ignores the sibling links. The first match
        // in the directory wins, whatever its place in names.
        for (qsizetype entry = 0; entry + kDirEntrySize <= directory->size();
             entry += kDirEntrySize) {
            const char* base = directory->constData() + entry;
            const quint16 nameBytes = qFromLittleEndian<quint16>(base + 64);
            // The name length is in bytes with the terminator, so 2 means an empty name and 64 a
            // full field. Other lengths would read outside the name.
            if (quint8(base[66]) != kStreamObject || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(base), nameBytes / 2 - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                continue;
            const quint32 start = qFromLittleEndian<quint32>(base + 116);
            const quint32 size = qFromLittleEndian<quint32>(base + 120);
            // The cutoff comes from the file's own header and decides which table the start sector
            // belongs to.
            if (size >= cutoff)
                return Chain(start, m_fat, m_sectorSize, size);
            return MiniStream(*directory, start, size);
        }
        return std::nullopt;
    }

private:
    quint16 U16(qsizetype at) const { return qFromLittleEndian<quint16>(m_file.constData() + at); }
    quint32 U32(qsizetype at) const { return qFromLittleEndian<quint32>(m_file.constData() + at); }

    // Null for a number outside the file and for a sector whose bytes are not all there.
    const char* Sector(quint32 index) const {
        return index < m_sectorCount &&
                       qint64(index + 1) * m_sectorSize + m_sectorSize <= m_file.size()
                   ? m_file.constData() + qint64(index + 1) * m_sectorSize
                   : nullptr;
    }

    // The FAT, from the sectors the header and the DIFAT chain list. A DIFAT chain that comes
    // back to a sector is damage; FAT sectors past what the file's sectors need are ignored, so
    // the table never holds more entries than the file has sectors.
    bool ReadFat() {
        const qint64 neededFatSectors = (m_sectorCount + m_sectorSize / 4 - 1) / (m_sectorSize / 4);
        std::vector<quint32> fatSectors;
        const auto list = [&](quint32 sector) {
            if (sector < m_sectorCount && qint64(fatSectors.size()) < neededFatSectors)
                fatSectors.push_back(sector);
        };
        for (int i = 0; i < kHeaderDifatEntries; ++i)
            list(U32(76 + 4 * i));
        std::vector<bool> seen(static_cast<std::size_t>(m_sectorCount));
        const int perDifat = m_sectorSize / 4 - 1;
        for (quint32 difat = U32(68); difat < m_sectorCount;) {
            const char* sector = Sector(difat);
            if (!sector || seen[difat])
                return false;
            seen[difat] = true;
            for (int i = 0; i < perDifat; ++i)
                list(qFromLittleEndian<quint32>(sector + 4 * i));
            difat = qFromLittleEndian<quint32>(sector + 4 * perDifat);
        }
        for (quint32 index : fatSectors) {
            const char* sector = Sector(index);
            if (!sector)
                return false;
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(qFromLittleEndian<quint32>(sector + 4 * i));
        }
        if (qint64(m_fat.size()) > m_sectorCount)
            m_fat.resize(std::size_t(m_sectorCount));
        return !m_fat.empty();
    }

    // The bytes of a chain of units (sectors of the file, or mini sectors of the mini stream
    // when source is given); size -1 reads the whole chain. A chain that visits a unit twice is
    // damage.
    std::optional<QByteArray> Chain(quint32 start, const std::vector<quint32>& table, int unit,
                                    qint64 size, const QByteArray* source = nullptr) const {
        QByteArray bytes;
        std::vector<bool> seen(table.size());
        for (quint32 index = start; index != kEndOfChain; index = table[index]) {
            // Stops as soon as enough bytes are there, so links past that point are not checked,
            // and size 0 succeeds without looking at start.
            if (size >= 0 && bytes.size() >= size)
                break;
            // Also rejects free and other special marks inside a chain, as they exceed the table.
            if (index >= table.size() || seen[index])
                return std::nullopt;
            seen[index] = true;
            if (source) {
                if (qint64(index + 1) * unit > source->size())
                    return std::nullopt;
                bytes.append(source->constData() + qint64(index) * unit, unit);
            } else {
                const char* sector = Sector(index);
                if (!sector)
                    return std::nullopt;
                bytes.append(sector, unit);
            }
        }
        // A chain that ends early is damage; surplus from the last unit is cut, as 128 bytes down
        // to 100.
        if (size >= 0) {
            if (bytes.size() < size)
                return std::nullopt;
            bytes.truncate(size);
        }
        return bytes;
    }

    std::optional<QByteArray> MiniStream(const QByteArray& directory, quint32 start,
                                         quint32 size) const {
        // The root is the first directory entry, and its start and size describe the mini stream.
        // Stream calls this only after matching an entry, so at least one entry is present.
        const char* root = directory.constData();
        const auto container = Chain(qFromLittleEndian<quint32>(root + 116), m_fat, m_sectorSize,
                                     qFromLittleEndian<quint32>(root + 120));
        // The mini FAT has no byte size in the header, so its chain is read to the end.
        const auto miniFatBytes = Chain(U32(60), m_fat, m_sectorSize, -1);
        if (!container || !miniFatBytes)
            return std::nullopt;
        std::vector<quint32> miniFat;
        for (qsizetype at = 0; at + 4 <= miniFatBytes->size(); at += 4)
            miniFat.push_back(qFromLittleEndian<quint32>(miniFatBytes->constData() + at));
        return Chain(start, miniFat, kMiniSectorSize, size, &*container);
    }

    // Not a copy: the file must outlive the reader, which ReadStream ensures by using it within
    // one call.
    const QByteArray& m_file;
    int m_sectorSize = kSectorSize;
    qint64 m_sectorCount = 0;
    std::vector<quint32> m_fat;
};

}  // namespace

std::optional<QByteArray> CompoundFile::ReadStream(const QByteArray& file,
                                                   const QStringList& names) {
    return ContainerReader(file).Stream(names);
}
