#pragma once

#include <QString>

class DbConnection;
class DbRecordset;

namespace Roster {

// The start-up bootstrap of a roster file (student.mdb, or a class's): creates the file when it is
// missing, opens the connection, creates whichever of the three tables is missing and clears
// every today mark in one transaction (totals are kept). Returns false, with the connection closed
// and a message for the teacher naming the file and the reason in *errorText, when the roster
// cannot be used. The file is never deleted, truncated or overwritten.
bool Bootstrap(DbConnection& connection, DbRecordset& recordset, const QString& file,
               const QString& password, QString* errorText);

}  // namespace Roster
