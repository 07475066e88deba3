#pragma once

#include "roster/RosterError.h"

#include <QString>

// The roster's errors in the teacher's words, in the interface's language. The store names what
// went wrong; these say it, and keep the engine's own text for standard error.
namespace RosterMessages {

// What happened and what to do.
QString Describe(const RosterError& error);
// The technical detail: the engine's or the system's words and code, and a failed rollback.
QString Detail(const RosterError& error);
// Shows the error in an error box and writes its detail to standard error.
void Show(const RosterError& error);
// Writes the error's detail to standard error (when it has any).
void LogDetail(const RosterError& error);

// The name a window shows for the class: the default class's in the interface's language.
QString ClassDisplayName(const QString& name);

}  // namespace RosterMessages
