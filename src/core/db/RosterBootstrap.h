#pragma once

#include <QString>

class DbConnection;
class DbRecordset;

namespace Roster {

// The database password: the environment variable KESTOVA_DB_PASSWORD when set and not empty,
// else the key DatabasePassword of section Kestova of the configuration file at configPath,
// else the default "ptkz". The file is only read.
QString PasswordSetting(const QString& configPath);

// The start-up bootstrap of student.mdb in the working directory: creates the file and its three
// tables when it is missing, opens the connection, and clears every today mark in one
// transaction (totals are kept). Returns false, with the connection closed and a message for the
// teacher naming the file and the reason in *errorText, when the roster cannot be used. The file
// is never deleted, truncated or overwritten.
bool Bootstrap(DbConnection& connection, DbRecordset& recordset, const QString& password,
               QString* errorText);

}  // namespace Roster
