#pragma once

#include "model/ClassModel.h"
#include "model/TeacherView.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <optional>
#include <vector>

// A copy of a class's roster: when it was made, and its place among copies of the same second
// (0 for the first, then 2, 3 ...), as its file name says; and the start of the program it was
// made in, whose scores its today marks are.
struct ModelBackup {
    QDateTime madeAt;
    int copy = 0;
    ClassModel roster;
    int start = 0;

    // The file name after the class's stem: YYYYMMDD-HHMMSS, with -n for a later copy.
    QString Key() const;
};

// The working folder as a teacher should see it: the classes with their rosters, the backups of
// each class (by class name, newest first: a class made again under a name finds that name's
// copies), the class that is open, the clock, and the drawn students whose boards are still to
// come, the one on screen first.
class RosterModel {
public:
    static constexpr int kKeptBackups = 20;

    QDateTime now;
    int start = 0;  // how many times the program has started again
    std::map<QString, ClassModel> classes;
    QString current;
    std::map<QString, std::vector<ModelBackup>> backups;
    std::deque<ModelDrawn> boards;

    // The default class holding names, and oldCopies backups of it made before start, a second
    // apart, the newest a minute before start.
    static RosterModel Initial(const QStringList& names, int oldCopies, const QDateTime& start);
    static QString DefaultClass();
    // The backup stamps of the copies Initial puts in place, newest first.
    static std::vector<QDateTime> OldCopyTimes(int oldCopies, const QDateTime& start);

    ClassModel& Current() { return classes.at(current); }
    const ClassModel& Current() const { return classes.at(current); }
    const std::vector<ModelBackup>& BackupsOf(const QString& name) const;
    QString Time() const;

    // The default class first, then the others in the order a teacher's menu shows them.
    QStringList ClassNames() const;
    // Every name that has a class or has had backups.
    QStringList KnownNames() const;

    // A copy of the class as it stands, the newest; only the newest kKeptBackups copies stay,
    // not counting the one keyed `spared`, which stays in any case.
    void BackUp(const QString& name, const QString& spared = QString());
    std::optional<RosterErrorKind> Restore(int index);

    std::optional<RosterErrorKind> CreateClass(const QString& name);
    std::optional<RosterErrorKind> SwitchClass(const QString& name);
    std::optional<RosterErrorKind> RenameClass(const QString& to);
    std::optional<RosterErrorKind> DeleteClass();
    // Kestova closed and started again: every class's today marks are cleared.
    void Restart();

    // The classes and the backups of each of names.
    TeacherView FolderView(const QStringList& names) const;
    // The folder and every class's roster.
    TeacherView FullView(const QDate& day, const QStringList& names) const;
};

// Why a name cannot name a new class, as the store should say; none when it can.
std::optional<RosterErrorKind> RefusalOfClassName(const QString& name);
// A backup's stamp, as its file name holds it.
QString StampText(const QDateTime& madeAt);
