/*
 * Copies the roster file to time-stamped names in a folder, lists those copies and can put one
 * back. Both directions use CopyThroughRename, so a copy that breaks off does not leave a
 * half-written target. Make ends by asking List which copies are beyond kKept, so the names Make
 * builds and the pattern List reads have to stay in step.
 */
#include "db/RosterBackups.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

// One MiB at a time, so memory use does not grow with the roster.
constexpr qint64 kCopyChunk = 1 << 20;
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");

// Copies source to target through a temporary file beside target, renamed at the end; returns
// why it failed, or "" when the copy is complete.
QString CopyThroughRename(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    // An early return below destroys this object without a commit, which discards the temporary
    // file and leaves target untouched.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return in.errorString();
        if (out.write(chunk) != chunk.size())
            return out.errorString();
    }
    if (!out.commit())
        return out.errorString();
    return {};
}

}  // namespace

// m_stem is taken from the member because the parameter has been moved from by then. This needs
// m_rosterFile to stay declared before m_stem in the class.
RosterBackups::RosterBackups(QString rosterFile, QString folder)
    : m_rosterFile(std::move(rosterFile)),
      m_folder(std::move(folder)),
      m_stem(QFileInfo(m_rosterFile).completeBaseName()) {}

RosterResult<QString> RosterBackups::Make(const QDateTime& now) const {
    const auto failure = [](const QString& reason) {
        return RosterError{
            QCoreApplication::translate("RosterBackups",
                                        "无法备份花名册（%1），为了不丢失成绩，这次没有做任何修改")
                .arg(reason),
            {}};
    };
    if (!QDir().mkpath(m_folder))
        return failure(QCoreApplication::translate("RosterBackups", "无法创建文件夹“%1”")
                           .arg(QFileInfo(m_folder).absoluteFilePath()));
    const QString name = m_stem + QLatin1Char('-') + now.toString(kStampFormat);
    QString path = QStringLiteral("%1/%2.mdb").arg(m_folder, name);
    // A second copy with the same stamp gets "-2", a third "-3", so an existing copy is not
    // overwritten.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = QStringLiteral("%1/%2-%3.mdb").arg(m_folder, name).arg(copy);
    if (const QString reason = CopyThroughRename(m_rosterFile, path); !reason.isEmpty())
        return failure(reason);

    // Old copies go only after the new one is complete, so a failed copy costs none. With 21
    // copies, index 20, the oldest, is removed. A file that cannot be removed is listed again, and
    // tried again, next time.
    const std::vector<RosterBackup> backups = List();
    for (size_t old = kKept; old < backups.size(); ++old)
        QFile::remove(backups[old].path);
    return path;
}

std::vector<RosterBackup> RosterBackups::List() const {
    // The stem is escaped so that a dot or bracket in the roster's name matches literally, and the
    // anchors keep out files with anything before or after the name.
    const QRegularExpression pattern(QStringLiteral("^%1-(\\d{8}-\\d{6})(?:-(\\d+))?\\.mdb$")
                                         .arg(QRegularExpression::escape(m_stem)));
    struct Found {
        RosterBackup backup;
        int copy;
    };
    std::vector<Found> found;
    const QStringList names = QDir(m_folder).entryList(QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        // The pattern checks digits alone; a stamp with month 13 passes it and is dropped here as
        // invalid.
        const QDateTime madeAt = QDateTime::fromString(match.captured(1), kStampFormat);
        if (madeAt.isValid())
            found.push_back(
                {{m_folder + QLatin1Char('/') + name, madeAt}, match.captured(2).toInt()});
    }
    // The suffix is compared as a number, so "-10" counts as newer than "-2". A copy without a
    // suffix has 0 and is the oldest of its second.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.backup.madeAt, a.copy) > std::tie(b.backup.madeAt, b.copy);
    });
    std::vector<RosterBackup> backups;
    backups.reserve(found.size());
    for (Found& f : found)
        backups.push_back(std::move(f.backup));
    return backups;
}

// Takes no copy of the current roster itself. On failure the current roster stays in place.
RosterStatus RosterBackups::PutInPlace(const QString& backupPath) const {
    if (const QString reason = CopyThroughRename(backupPath, m_rosterFile); !reason.isEmpty())
        return RosterError{
            QCoreApplication::translate("RosterBackups", "无法恢复备份（%1）").arg(reason), {}};
    return std::nullopt;
}
