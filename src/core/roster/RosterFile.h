#pragma once

#include "roster/RosterError.h"

#include <QString>

class SqliteConnection;
class SqliteError;

// Opening a roster file (student.mdb, or a class's) and its start-up reset.
namespace RosterFile {

// Creates the file when it is missing, opens the connection and creates whichever table is
// missing: the three of the roster, as a new roster has them, and the draw's. A first start
// killed after the file was made but before its tables were leaves a roster with some or none
// of them. On a failure the connection is closed. The file is never deleted, truncated or
// overwritten.
RosterStatus Open(SqliteConnection& connection, const QString& file, const QString& password);

// Every today mark goes back to "none", in one transaction; totals and grade counts stay.
RosterStatus ClearTodayMarks(SqliteConnection& connection, const QString& file);

// An error of the engine as a roster error of kind, about file.
RosterError Failure(RosterErrorKind kind, const QString& file, const SqliteError& error);

}  // namespace RosterFile
