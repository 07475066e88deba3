/*
 * Drives the real store on roster files and puts its results into the same texts and views that
 * RosterModel produces, so the two can be compared directly. The constructor writes a ready-made
 * roster and its old backups, then opens the default class. One long-lived store serves the open
 * class and is closed before another class is opened in it or the whole folder is gone through;
 * the other classes get short-lived stores that read the same clock.
 */
#include "model/RosterSystem.h"

#include "model/RosterModel.h"
#include "roster/ClassFolder.h"
#include "roster/RosterBackups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

namespace {

// The bytes of a roster file holding names, made once per set of names by the store itself.
QByteArray TemplateRoster(const QStringList& names, const QString& password) {
    // Each new system needs a roster file, so the bytes are kept for the whole run. The password
    // is part of the key because the file is made with it.
    static std::map<QStringList, QByteArray> made;
    if (const auto found = made.find(names + QStringList{password}); found != made.end())
        return found->second;
    QTemporaryDir dir;
    RosterStore store;
    store.UseFile(dir.filePath(QStringLiteral("student.mdb")),
                  dir.filePath(QStringLiteral("backups")));
    QByteArray bytes;
    // A status that holds a value is an error, so both calls must come back empty. The store is
    // closed before its file is read.
    if (!store.Open(password) && !store.ReplaceRoster(names)) {
        store.Close();
        QFile file(dir.filePath(QStringLiteral("student.mdb")));
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    made[names + QStringList{password}] = bytes;
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Carries the detail as well, unlike OutcomeText, whose result must equal the model's, and the
// model knows only the kind.
QString ErrorLine(const RosterError& error) {
    return QStringLiteral("error %1: %2").arg(int(error.kind)).arg(error.detail);
}

}  // namespace

// Gives the same text as ModelBackup::Key. For student.mdb and a copy student-S-2.mdb, it skips
// the 7 letters of the stem and the dash, then cuts the 4 characters of .mdb, leaving S-2.
QString BackupKey(const QString& copyPath, const QString& rosterFile) {
    return QFileInfo(copyPath)
        .fileName()
        .mid(QFileInfo(rosterFile).completeBaseName().size() + 1)
        .chopped(4);
}

QString OutcomeText(const RosterStatus& status) {
    return status ? QStringLiteral("error %1").arg(int(status->kind)) : QStringLiteral("ok");
}

// The explicit optional selects the overload below; passing kind itself would call this function
// again without end.
QString OutcomeText(RosterErrorKind kind) {
    return OutcomeText(std::optional<RosterErrorKind>(kind));
}

QString OutcomeText(const std::optional<RosterErrorKind>& kind) {
    return kind ? QStringLiteral("error %1").arg(int(*kind)) : QStringLiteral("ok");
}

RosterSystem::RosterSystem(const QStringList& names, int oldCopies, const QDateTime& start,
                           const QString& password)
    : now(start), password(password), current(RosterModel::DefaultClass()) {
    const QByteArray roster = TemplateRoster(names, password);
    Write(ClassFolder::FileOf(current), roster);
    for (const QDateTime& madeAt : RosterModel::OldCopyTimes(oldCopies, start)) {
        Write(QStringLiteral("%1/student-%2.mdb")
                  .arg(ClassFolder::BackupFolderOf(current), StampText(madeAt)),
              roster);
    }
    OpenCurrent();
}

RosterStatus RosterSystem::OpenCurrent() {
    store.UseFile(ClassFolder::FileOf(current), ClassFolder::BackupFolderOf(current));
    return store.Open(password);
}

RosterStatus RosterSystem::SwitchTo(const QString& name) {
    store.Close();
    current = ClassFolder::IsDefault(name) ? ClassFolder::DefaultName() : name;
    boards.clear();
    return OpenCurrent();
}

// Resets the other classes first and the open one last, which leaves store open on it. A failure
// doesn't stop the loop: the first one among the other classes is kept and returned ahead of any
// from the open class.
RosterStatus RosterSystem::Restart() {
    store.Close();
    boards.clear();
    RosterStatus failure;
    for (const QString& name : ClassFolder::Names()) {
        if (name == current)
            continue;
        RosterStore other([this] { return now; });
        other.UseFile(ClassFolder::FileOf(name), ClassFolder::BackupFolderOf(name));
        RosterStatus reset = other.Open(password);
        if (!reset)
            reset = other.ResetTodayMarks();
        if (reset && !failure)
            failure = reset;
    }
    RosterStatus opened = OpenCurrent();
    if (!opened)
        opened = store.ResetTodayMarks();
    return failure ? failure : opened;
}

TeacherView RosterSystem::FolderView(const QStringList& names) const {
    TeacherView view;
    view.aspects[QStringLiteral("classes")] = ClassFolder::Names();
    for (const QString& name : names) {
        QStringList& stamps = view.aspects[QStringLiteral("backups of %1").arg(name)];
        const QString stem = QFileInfo(ClassFolder::FileOf(name)).completeBaseName();
        const RosterBackups copies(ClassFolder::FileOf(name), ClassFolder::BackupFolderOf(name));
        for (const RosterBackup& copy : copies.List()) {
            // A stray copy gets its path added below, which no key of the model contains, so it
            // shows up as a difference.
            QString line = BackupKey(copy.path, ClassFolder::FileOf(name));
            // A copy listed for the class must be one of its own, in its folder.
            if (QFileInfo(copy.path).absolutePath() !=
                    QFileInfo(ClassFolder::BackupFolderOf(name)).absoluteFilePath() ||
                !QFileInfo(copy.path).fileName().startsWith(stem + u'-'))
                line += QStringLiteral(" (not the class's own: %1)").arg(copy.path);
            stamps << line;
        }
    }
    return view;
}

// Lists the folder before any class is opened, then reads each roster before its reset, since the
// reset clears the today marks the view has to show. Unlike Restart it treats the open class like
// the others and leaves store closed, so the caller has to call OpenCurrent afterwards.
TeacherView RosterSystem::ViewAndRestart(const QStringList& names, const QDate& day) {
    store.Close();
    boards.clear();
    TeacherView view = FolderView(names);
    for (const QString& name : ClassFolder::Names()) {
        RosterStore other([this] { return now; });
        other.UseFile(ClassFolder::FileOf(name), ClassFolder::BackupFolderOf(name));
        RosterStatus failure = other.Open(password);
        if (!failure) {
            for (auto& [aspect, lines] : ViewOf(other, day).aspects)
                view.aspects[name + QStringLiteral(": ") + aspect] = lines;
            failure = other.ResetTodayMarks();
        }
        // No status is returned, so a failure becomes an entry of the view and reaches the
        // caller's comparison.
        if (failure)
            view.aspects[name + QStringLiteral(": open and reset")] = {ErrorLine(*failure)};
    }
    return view;
}
