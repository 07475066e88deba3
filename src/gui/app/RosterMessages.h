#pragma once

#include "roster/RosterError.h"

#include <QString>

// The roster's errors in the teacher's words, in the interface's language. The store names what
// went wrong; these say it, and keep the engine's own text for the message's details and
// standard error.
namespace RosterMessages {

// What happened and what to do.
QString Describe(const RosterError& error);
// The technical detail: the engine's or the system's words and code, and a failed rollback.
QString Detail(const RosterError& error);
// Shows Describe(error) in an error box; the detail goes to the box's details and to standard
// error.
void Show(const RosterError& error);
// The same with text, which says what failed in the words of the command that failed (and
// usually holds Describe(error)), in place of Describe's.
void Show(const QString& text, const RosterError& error);

// The name a window shows for the class: the default class's in the interface's language.
QString ClassDisplayName(const QString& name);

}  // namespace RosterMessages
