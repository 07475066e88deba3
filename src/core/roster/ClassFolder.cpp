/*
 * Maps class names to roster files and backup folders, and creates, renames and removes classes by
 * working on those files. There is no separate list of classes: Names() reads the folder, and
 * RefuseName decides which names may become a path. The operations report the first check that
 * fails, and Rename and Remove rely on RosterBackups to carry or make the copies. Paths are
 * relative, so everything depends on the working directory of the process.
 */
#include "roster/ClassFolder.h"

#include "roster/RosterBackups.h"
#include "roster/RosterFile.h"
#include "roster/RosterSchema.h"
#include "sqlite/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ClassFolder {

namespace {

const QString kFolder = QStringLiteral("classes");
const QString kSuffix = QStringLiteral(".mdb");
RosterError Refused(RosterErrorKind kind, const QString& name, const QString& detail = {}) {
    RosterError error{kind};
    error.name = name;
    error.detail = detail;
    return error;
}

}  // namespace

QString DefaultName() {
    // Not translated: the name is how the command line (--class 默认班级) and a second start
    // name the default class; windows show it through DisplayName().
    return QStringLiteral("默认班级");
}

// An empty name also means the default class, so callers that name no class get the default
// roster.
bool IsDefault(const QString& name) {
    return name.isEmpty() || name == DefaultName();
}

RosterStatus RefuseName(const QString& name) {
    // Counts code points rather than UTF-16 units: a character outside the basic plane takes two
    // QChars but counts as one towards the limit.
    const qsizetype length = name.toUcs4().size();
    if (length < 1 || length > kMaxNameChars)
        return Refused(RosterErrorKind::ClassNameLength, name);
    if (name == DefaultName())
        return Refused(RosterErrorKind::ClassNameIsDefault, name);
    if (name.startsWith(u'.'))
        return Refused(RosterErrorKind::ClassNameStartsWithDot, name);
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            return Refused(RosterErrorKind::ClassNameCharacters, name);
    }
    return std::nullopt;
}

QStringList Names() {
    QStringList others;
    const QStringList files = QDir(kFolder).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    for (const QString& file : files) {
        const QString name = file.chopped(kSuffix.size());
        // Skips files whose name could not have been given to a class. A classes/默认班级.mdb, for
        // one, would otherwise appear as a second default class, though FileOf leads that name to
        // the default roster.
        if (!RefuseName(name))
            others << name;
    }
    std::sort(others.begin(), others.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return QStringList{DefaultName()} + others;
}

bool Exists(const QString& name) {
    // RefuseName runs before FileOf, so a name holding a slash is never looked up as a path; an
    // invalid name simply does not exist.
    return IsDefault(name) || (!RefuseName(name) && QFileInfo::exists(FileOf(name)));
}

QString FileOf(const QString& name) {
    return IsDefault(name) ? Roster::Field(Roster::kFileName)
                           : QStringLiteral("%1/%2%3").arg(kFolder, name, kSuffix);
}

QString BackupFolderOf(const QString& name) {
    return IsDefault(name) ? QStringLiteral("backups") : QStringLiteral("backups/classes");
}

RosterStatus Create(const QString& name, const QString& password) {
    // Must come before Exists(), which answers false for an invalid name and would let it through
    // to the file system.
    if (RosterStatus refusal = RefuseName(name))
        return refusal;
    if (Exists(name))
        return Refused(RosterErrorKind::ClassExists, name);
    if (!QDir().mkpath(kFolder))
        return Refused(RosterErrorKind::ClassFolderFailed, name,
                       QFileInfo(kFolder).absoluteFilePath());
    SqliteConnection connection;
    return RosterFile::Open(connection, FileOf(name), password);
}

RosterStatus Rename(const QString& from, const QString& to) {
    if (IsDefault(from))
        return Refused(RosterErrorKind::DefaultClassFixed, from);
    if (RosterStatus refusal = RefuseName(to))
        return refusal;
    // Renaming a class to its own name ends here too, as its file already exists.
    if (Exists(to))
        return Refused(RosterErrorKind::ClassExists, to);
    QFile file(FileOf(from));
    if (!file.rename(FileOf(to)))
        return Refused(RosterErrorKind::ClassRenameFailed, from, file.errorString());
    // The backups follow their class: the renamed class lists them, and a new class given the
    // old name starts without any.
    RosterBackups backups(FileOf(from), BackupFolderOf(from));
    // MoveTo returns the copies to their old names when it fails, so only the roster file is left
    // to rename back. It knows files but no class names, hence the name filled in here.
    if (RosterStatus failure = backups.MoveTo(FileOf(to))) {
        QFile::rename(FileOf(to), FileOf(from));
        failure->name = from;
        return failure;
    }
    return std::nullopt;
}

RosterStatus Remove(const QString& name, const QDateTime& now) {
    if (IsDefault(name))
        return Refused(RosterErrorKind::DefaultClassFixed, name);
    // Copied first and removed only once the copy is complete.
    const RosterResult<QString> kept = RosterBackups(FileOf(name), BackupFolderOf(name)).Make(now);
    // Without a complete copy the roster stays where it is. If the removal below fails, the class
    // remains usable and merely has one more backup.
    if (!kept)
        return kept.error;
    QFile file(FileOf(name));
    if (!file.remove())
        return Refused(RosterErrorKind::ClassRemoveFailed, name, file.errorString());
    return std::nullopt;
}

}  // namespace ClassFolder
