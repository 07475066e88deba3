#pragma once

#include "roster/RosterError.h"
#include "roster/RosterRecords.h"

#include <QDateTime>
#include <QString>

#include <vector>

// Copies of a roster file, still encrypted, in a folder beside it: <roster>-YYYYMMDD-HHMMSS.mdb,
// with -2, -3 ... after copies made within the same second. A copy is taken before anything
// replaces the roster's contents, so no import, save or restore can lose a term of scores.
class RosterBackups {
public:
    static constexpr int kKept = 20;

    RosterBackups(QString rosterFile, QString folder);

    // Copies the roster as it stands and removes all but the newest kKept copies, never
    // `spared` (the copy a restore is about to put in place). Returns the copy's path, or why
    // none could be made (and then nothing was written).
    RosterResult<QString> Make(const QDateTime& now, const QString& spared = QString()) const;
    // The copies, newest first.
    std::vector<RosterBackup> List() const;
    // Puts the copy in the roster's place through a temporary file and a rename: the roster file
    // is at every moment either the old one or the copy.
    RosterStatus PutInPlace(const QString& backupPath) const;
    // Gives every copy the stem of newRosterFile instead, in the same folder: the copies follow
    // their roster when it is renamed.
    RosterStatus MoveTo(const QString& newRosterFile);

private:
    QString m_rosterFile;
    QString m_folder;
    QString m_stem;
};
