/*
 * Maps class names to roster files and creates, renames and removes those files. There is no list
 * of classes kept anywhere: the files in the classes folder are the list, read afresh on each
 * call. Paths are relative, so the process's working directory decides which classes exist. Create
 * and Rename check the name before they touch the disk. A refusal comes back as translated text,
 * success as std::nullopt.
 */
#include "db/ClassFolder.h"

#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterBackups.h"
#include "db/RosterBootstrap.h"
#include "db/RosterSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ClassFolder {

namespace {

const QString kFolder = QStringLiteral("classes");
const QString kSuffix = QStringLiteral(".mdb");
constexpr int kMaxNameChars = 20;

RosterError Refused(const QString& text) {
    return RosterError{text, {}};
}

}  // namespace

QString DefaultName() {
    // Not translated: the name is how the command line (--class 默认班级) and a second start
    // name the default class; windows show it through DisplayName().
    return QStringLiteral("默认班级");
}

// An empty name also stands for the default class, so FileOf and BackupFolderOf accept it, while
// RefuseName rejects it for a new class.
bool IsDefault(const QString& name) {
    return name.isEmpty() || name == DefaultName();
}

QString DisplayName(const QString& name) {
    return IsDefault(name) ? QCoreApplication::translate("ClassFolder", "默认班级") : name;
}

QString RefuseName(const QString& name) {
    // Counted in code points, not QChars: a character outside the basic plane takes two QChars but
    // counts as one of the 20.
    const qsizetype length = name.toUcs4().size();
    if (length < 1 || length > kMaxNameChars)
        return QCoreApplication::translate("ClassFolder", "班级名称要有 1 到 %1 个字。")
            .arg(kMaxNameChars);
    if (name == DefaultName())
        return QCoreApplication::translate("ClassFolder", "“%1”是默认班级的名称，请换一个。")
            .arg(name);
    // Dot files are hidden on Unix, and the listing in Names() does not ask for hidden files.
    if (name.startsWith(u'.'))
        return QCoreApplication::translate("ClassFolder", "班级名称不能以“.”开头。");
    for (const QChar c : name) {
        // A slash would make FileOf point into another folder; the other signs are reserved in
        // Windows file names.
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            return QCoreApplication::translate("ClassFolder",
                                               "班级名称不能含有 / \\ : * ? \" < > | 或控制字符。");
    }
    return {};
}

QStringList Names() {
    QStringList others;
    const QStringList files = QDir(kFolder).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    for (const QString& file : files) {
        const QString name = file.chopped(kSuffix.size());
        // Skips files whose name no class may bear. A classes/默认班级.mdb, for one, would otherwise
        // list the default class's name twice.
        if (RefuseName(name).isEmpty())
            others << name;
    }
    std::sort(others.begin(), others.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return QStringList{DefaultName()} + others;
}

// The default class counts as existing even before its file does. For the others the name is
// checked first, so an invalid one is never turned into a path.
bool Exists(const QString& name) {
    return IsDefault(name) || (RefuseName(name).isEmpty() && QFileInfo::exists(FileOf(name)));
}

QString FileOf(const QString& name) {
    // The three-argument arg() replaces all markers in one pass, so a class named "%3" keeps its
    // name.
    return IsDefault(name) ? Roster::Field(Roster::kFileName)
                           : QStringLiteral("%1/%2%3").arg(kFolder, name, kSuffix);
}

QString BackupFolderOf(const QString& name) {
    return IsDefault(name) ? QStringLiteral("backups") : QStringLiteral("backups/classes");
}

RosterStatus Create(const QString& name, const QString& password) {
    if (const QString refusal = RefuseName(name); !refusal.isEmpty())
        return Refused(refusal);
    if (Exists(name))
        return Refused(QCoreApplication::translate("ClassFolder", "班级“%1”已经有了。").arg(name));
    if (!QDir().mkpath(kFolder))
        return Refused(QCoreApplication::translate("ClassFolder", "无法创建文件夹“%1”。")
                           .arg(QFileInfo(kFolder).absoluteFilePath()));
    // Both are local, so the new roster does not stay open after Create returns.
    DbConnection connection;
    DbRecordset recordset;
    QString failure;
    if (!Roster::Bootstrap(connection, recordset, FileOf(name), password, &failure))
        return Refused(failure);
    return std::nullopt;
}

RosterStatus Rename(const QString& from, const QString& to) {
    if (IsDefault(from))
        return Refused(QCoreApplication::translate("ClassFolder", "默认班级不能改名。"));
    if (const QString refusal = RefuseName(to); !refusal.isEmpty())
        return Refused(refusal);
    if (Exists(to))
        return Refused(QCoreApplication::translate("ClassFolder", "班级“%1”已经有了。").arg(to));
    // QFile::rename does not overwrite, so a file that appears after the Exists check is kept and
    // the call fails. A missing source is reported the same way. Only the roster file is renamed;
    // the backups folder is left alone.
    QFile file(FileOf(from));
    if (!file.rename(FileOf(to)))
        return Refused(
            QCoreApplication::translate("ClassFolder", "无法把班级“%1”改名为“%2”（%3）。")
                .arg(from, to, file.errorString()));
    return std::nullopt;
}

RosterStatus Remove(const QString& name, const QDateTime& now) {
    if (IsDefault(name))
        return Refused(QCoreApplication::translate("ClassFolder", "默认班级不能删除。"));
    // Copied first and removed only once the copy is complete.
    const RosterResult<QString> kept = RosterBackups(FileOf(name), BackupFolderOf(name)).Make(now);
    if (!kept)
        return kept.error;
    // If this removal fails, the roster stays in place beside its new copy, and Remove can be
    // called again.
    QFile file(FileOf(name));
    if (!file.remove())
        return Refused(QCoreApplication::translate("ClassFolder", "无法删除班级“%1”（%2）。")
                           .arg(name, file.errorString()));
    return std::nullopt;
}

}  // namespace ClassFolder
