/*
 * Makes, lists, prunes, restores and renames timestamped copies of one roster file. The file names
 * are the only record: List parses stem, time and copy number out of them, and Make and MoveTo
 * build on its newest-first result. Make and PutInPlace share one copy routine that writes a
 * temporary file and renames it, so a failed copy does not leave a half-written target. Several
 * rosters may share a folder, kept apart by the stem alone.
 */
#include "roster/RosterBackups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;
// List's pattern expects eight digits, a dash and six digits; a change of format here must be made
// there too, or existing copies drop out of the list.
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");

// Copies source to target through a temporary file beside target, renamed at the end; returns
// why it failed, or "" when the copy is complete.
QString CopyThroughRename(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    // QSaveFile leaves the target as it was until commit(), and the early returns below discard
    // the temporary file.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        // An empty read alone is not taken as a failure; only the error state tells a broken read
        // from the end of the file.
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

// The stem is taken from the member, as the parameter has been moved from by then; this relies on
// m_rosterFile being declared before m_stem. Only the last suffix is dropped, so "3.A.mdb" has the
// stem "3.A".
RosterBackups::RosterBackups(QString rosterFile, QString folder)
    : m_rosterFile(std::move(rosterFile)),
      m_folder(std::move(folder)),
      m_stem(QFileInfo(m_rosterFile).completeBaseName()) {}

RosterResult<QString> RosterBackups::Make(const QDateTime& now, const QString& spared) const {
    const auto failure = [this](const QString& reason, const QString& file) {
        RosterError error{RosterErrorKind::BackupFailed};
        error.detail = reason;
        error.file = QFileInfo(file).absoluteFilePath();
        return error;
    };
    if (!QDir().mkpath(m_folder))
        return failure(QStringLiteral("Cannot create the folder."), m_folder);
    const QString name = m_stem + QLatin1Char('-') + now.toString(kStampFormat);
    QString path = QStringLiteral("%1/%2.mdb").arg(m_folder, name);
    // The first copy of a second has no number, so the next is -2, then -3, until a free name is
    // found.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = QStringLiteral("%1/%2-%3.mdb").arg(m_folder, name).arg(copy);
    if (const QString reason = CopyThroughRename(m_rosterFile, path); !reason.isEmpty())
        return failure(reason, path);

    // The copy a restore is about to put in place is neither counted nor removed.
    const QString sparedPath = spared.isEmpty() ? QString() : QFileInfo(spared).absoluteFilePath();
    int kept = 0;
    // List() runs after the copy was written, so the new copy counts: with 20 there already, the
    // oldest of the 21 is removed. A spared copy is skipped before counting and takes no place
    // among the 20.
    for (const RosterBackup& backup : List()) {
        if (!sparedPath.isEmpty() && QFileInfo(backup.path).absoluteFilePath() == sparedPath)
            continue;
        if (++kept > kKept)
            QFile::remove(backup.path);
    }
    return path;
}

std::vector<RosterBackup> RosterBackups::List() const {
    // The stem is escaped because a class name may hold characters such as "." or "+". Anchoring
    // the whole name keeps the stem "3A" from claiming the copies of "3A-B" in the same folder.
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
        const QDateTime madeAt = QDateTime::fromString(match.captured(1), kStampFormat);
        // The pattern checks digits only; a stamp with month 13 matches it but gives no valid
        // time, and the file is ignored.
        if (madeAt.isValid())
            found.push_back(
                {{m_folder + QLatin1Char('/') + name, madeAt}, match.captured(2).toInt()});
    }
    // Compares copy numbers as integers, so -10 ranks as newer than -9, which text order would
    // reverse. A copy without a number counts as 0 and ranks below -2 of the same second.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.backup.madeAt, a.copy) > std::tie(b.backup.madeAt, b.copy);
    });
    std::vector<RosterBackup> backups;
    backups.reserve(found.size());
    for (Found& f : found)
        backups.push_back(std::move(f.backup));
    return backups;
}

// The backup is copied, not moved, so it stays in the list after a restore. The roster as it stood
// is not saved here; that takes a call to Make beforehand, with this path as `spared`.
RosterStatus RosterBackups::PutInPlace(const QString& backupPath) const {
    if (const QString reason = CopyThroughRename(backupPath, m_rosterFile); !reason.isEmpty()) {
        RosterError error{RosterErrorKind::RestoreFailed};
        error.detail = reason;
        error.file = QFileInfo(backupPath).absoluteFilePath();
        return error;
    }
    return std::nullopt;
}

RosterStatus RosterBackups::MoveTo(const QString& newRosterFile) {
    const QString newStem = QFileInfo(newRosterFile).completeBaseName();
    std::vector<std::pair<QString, QString>> moved;
    for (const RosterBackup& backup : List()) {
        // Swaps only the stem and keeps the rest: from 3A to 4B, "3A-20250301-080000-2.mdb"
        // becomes "4B-20250301-080000-2.mdb", so time and order survive.
        const QString target = m_folder + QLatin1Char('/') + newStem +
                               QFileInfo(backup.path).fileName().mid(m_stem.size());
        QFile file(backup.path);
        // A taken target stops the move instead of being replaced, as it would be another roster's
        // copy.
        if (QFileInfo::exists(target) || !file.rename(target)) {
            // All or none: the copies moved so far go back to their old names.
            for (const auto& [from, to] : moved)
                QFile::rename(to, from);
            RosterError error{RosterErrorKind::ClassRenameFailed};
            error.detail = QStringLiteral("Cannot move the backup %1 to %2: %3")
                               .arg(backup.path, target, file.errorString());
            error.file = QFileInfo(backup.path).absoluteFilePath();
            return error;
        }
        moved.emplace_back(backup.path, target);
    }
    // Changed only once all copies have moved: List() and the cut above need the old stem, and
    // after a failure the object must still match the old names.
    m_rosterFile = newRosterFile;
    m_stem = newStem;
    return std::nullopt;
}
