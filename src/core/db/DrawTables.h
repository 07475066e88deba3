#pragma once

class DbConnection;

// The tables the draw keeps beside the roster (see RosterSchema.h). Both raise DbError.
namespace DrawTables {

// Adds whichever of them the roster lacks; a roster made by an older Kestova gains them here.
void Ensure(DbConnection& connection);

// For a roster that was replaced or renumbered: every scoring mode starts a new round, and the
// day's absent marks, which name students by number, are dropped. The history stays: it keeps
// the names.
void ForgetRoster(DbConnection& connection);

}  // namespace DrawTables
