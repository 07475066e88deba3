#include "excel/CompoundFile.h"
#include "excel/ExcelError.h"
#include "excel/WorkbookFile.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr qint64 kPeakLimitKb = 300 * 1024;

// How the DIFAT chain of a hostile container runs, from its first sector (sector 0).
enum class Difat {
    PointsAtItself,      // 0 -> 0
    LoopsThroughTwo,     // 0 -> 1 -> 0
    ListsOneFatForever,  // 0 -> 1 -> ... -> last, every entry the same FAT sector
};

// A version 3 container of size bytes whose header names sector 0 as its first DIFAT sector and
// every FAT entry of the header and of the DIFAT as the same sector.
QByteArray HostileContainer(qint64 size, Difat chain) {
    QByteArray file(size, '\0');
    char* bytes = file.data();
    std::memcpy(bytes, CompoundFile::kSignature, sizeof CompoundFile::kSignature);
    const auto u16 = [bytes](int at, quint16 value) { qToLittleEndian(value, bytes + at); };
    const auto u32 = [bytes](qint64 at, quint32 value) { qToLittleEndian(value, bytes + at); };
    u16(24, 0x003E);
    u16(26, 3);
    u16(28, 0xFFFE);
    u16(30, 9);
    u16(32, 6);
    u32(44, 109);  // FAT sectors
    u32(48, 2);    // directory
    u32(56, 4096);
    u32(60, 0xFFFFFFFE);
    u32(68, 0);  // first DIFAT sector
    u32(72, 1);
    for (int i = 0; i < 109; ++i)
        u32(76 + 4 * i, 3);
    const quint32 sectors = quint32(size / 512 - 1);
    const quint32 difatSectors = chain == Difat::ListsOneFatForever ? sectors - 4
                                 : chain == Difat::LoopsThroughTwo  ? 2
                                                                    : 1;
    for (quint32 d = 0; d < difatSectors; ++d) {
        const qint64 sector = 512 * (qint64(d == 0 ? 0 : d + 3) + 1);
        for (int i = 0; i < 127; ++i)
            u32(sector + 4 * i, 3);
        const quint32 next = d + 1 < difatSectors                 ? d + 4
                             : chain == Difat::ListsOneFatForever ? 0xFFFFFFFE
                                                                  : 0;
        u32(sector + 4 * 127, next);
    }
    return file;
}

// The peak memory, above what the process held before, of opening path in a forked child, in
// kilobytes; -1 when the child did not end with ExcelError.
qint64 PeakOfOpeningKb(const QString& path) {
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        bool refused = false;
        try {
            WorkbookFile::Open(path);
        } catch (const ExcelError& error) {
            refused = !error.Description().isEmpty();
        }
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const qint64 peak = refused ? qint64(after.ru_maxrss - before.ru_maxrss) : -1;
        _exit(write(channel[1], &peak, sizeof peak) == sizeof peak ? 0 : 1);
    }
    close(channel[1]);
    qint64 peak = -1;
    if (read(channel[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peak : -1;
}

}  // namespace

TEST(HostileContainer, ADifatThatLoopsOrRepeatsOneFatIsRefusedInBoundedMemory) {
    ScopedWorkDir dir;
    const struct {
        const char* what;
        qint64 size;
        Difat chain;
    } cases[] = {
        {"points at itself, 8 MB", 8 << 20, Difat::PointsAtItself},
        {"points at itself, at the size limit", WorkbookFile::kMaxFileSize, Difat::PointsAtItself},
        {"loops through two sectors", 8 << 20, Difat::LoopsThroughTwo},
        {"lists one FAT sector forever, at the size limit", WorkbookFile::kMaxFileSize,
         Difat::ListsOneFatForever},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.FilePath(QStringLiteral("hostile.xls"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(HostileContainer(c.size, c.chain)), c.size);
        out.close();
        const qint64 peak = PeakOfOpeningKb(path);
        EXPECT_GE(peak, 0) << "the file was not refused with a message";
        EXPECT_LT(peak, kPeakLimitKb);
    }
}
