#pragma once

#include "db/RosterResult.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The classes of the working folder. The default class is student.mdb itself; every other class
// is a complete roster of its own, in the same format and with the same password, at
// classes/<name>.mdb. Their backups go to backups/ and backups/classes/ respectively, so that no
// class name can mix its copies with the default roster's.
namespace ClassFolder {

// "默认班级", in every language: the name that identifies the default class.
QString DefaultName();
bool IsDefault(const QString& name);
// The name a window shows for the class: the default class's in the interface's language.
QString DisplayName(const QString& name);

// Why name cannot name a new class, for the teacher; empty when it can. A name is 1 to 20
// characters, holds none of / \ : * ? " < > | or a control character, does not start with "."
// and is not the default class's.
QString RefuseName(const QString& name);

// The default class first, then the others in name order.
QStringList Names();
bool Exists(const QString& name);
QString FileOf(const QString& name);
QString BackupFolderOf(const QString& name);

// Makes a new, empty roster for name, with the three tables; refuses a taken or invalid name.
RosterStatus Create(const QString& name, const QString& password);
RosterStatus Rename(const QString& from, const QString& to);
// Moves the class's roster into its backups folder, as the newest copy of that class: a class
// is never deleted outright. The default class can be neither renamed nor removed.
RosterStatus Remove(const QString& name, const QDateTime& now);

}  // namespace ClassFolder
