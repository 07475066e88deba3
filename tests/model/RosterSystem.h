#pragma once

#include "model/TeacherView.h"
#include "roster/RosterStore.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

// The system under test: a working folder of its own with the store on the open class, driven
// the way the program drives it, with a clock the test sets.
class RosterSystem {
    // First, so that the folder is there before the store and goes after it.
    ScopedWorkDir m_dir;

public:
    // The default class holds names (scores at zero); oldCopies backups of it wait in backups/,
    // stamped as RosterModel::OldCopyTimes says.
    RosterSystem(const QStringList& names, int oldCopies, const QDateTime& start,
                 const QString& password);
    RosterSystem(const RosterSystem&) = delete;
    RosterSystem& operator=(const RosterSystem&) = delete;

    QDateTime now;
    QString password;
    QString current;
    // The drawn students whose boards are still to come, the one on screen first.
    std::deque<DrawnStudent> boards;
    RosterStore store{[this] { return now; }};

    // Opens the current class, as a switch does: today's marks stay.
    RosterStatus OpenCurrent();
    // Closes the open class and opens class `name` instead; no board is left to score.
    RosterStatus SwitchTo(const QString& name);
    // Kestova closed and started again: the start-up reset of every class, then the current one
    // opened.
    RosterStatus Restart();

    // The classes, and the backups of each of names.
    TeacherView FolderView(const QStringList& names) const;
    // The folder and the roster of every class on disk as they are, each read by a store of its
    // own, and then the start-up reset of each, as Kestova started again would do it; the store
    // is left closed.
    TeacherView ViewAndRestart(const QStringList& names, const QDate& day);
    QString Folder() const { return m_dir.Path(); }
};

// What names a backup among the copies of its roster: its file name after the roster's stem,
// YYYYMMDD-HHMMSS with -n for a later copy of the same second.
QString BackupKey(const QString& copyPath, const QString& rosterFile);

// An operation's outcome as the commands compare it: "ok", or the error's kind.
QString OutcomeText(const RosterStatus& status);
QString OutcomeText(const std::optional<RosterErrorKind>& kind);
QString OutcomeText(RosterErrorKind kind);
