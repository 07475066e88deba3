#pragma once

#include "roster/RosterError.h"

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

// Why name cannot name a new class (ClassNameLength, ClassNameIsDefault,
// ClassNameStartsWithDot, ClassNameCharacters); none when it can. A name is 1 to
// kMaxNameChars characters, holds none of / \ : * ? " < > | or a control character, does not
// start with "." and is not the default class's.
inline constexpr int kMaxNameChars = 20;
RosterStatus RefuseName(const QString& name);

// The default class first, then the others in name order.
QStringList Names();
bool Exists(const QString& name);
QString FileOf(const QString& name);
QString BackupFolderOf(const QString& name);

// Makes a new, empty roster for name, with its tables; refuses a taken or invalid name.
RosterStatus Create(const QString& name, const QString& password);
// Renames the class's roster and its backups with it.
RosterStatus Rename(const QString& from, const QString& to);
// Moves the class's roster into its backups folder, as the newest copy of that class: a class
// is never deleted outright. The default class can be neither renamed nor removed.
RosterStatus Remove(const QString& name, const QDateTime& now);

}  // namespace ClassFolder
