#pragma once

#include "db/DbValue.h"

#include <QString>

#include <vector>

class DbConnection;

// Statements of the draw's tables, run with every value bound (?1, ?2 … in order), never
// spliced into the text. Each raises DbError as the engine reports it.
namespace BoundSql {

using Row = std::vector<DbValue>;

// Every row the statement yields.
std::vector<Row> Rows(DbConnection& connection, const QString& sql,
                      const std::vector<DbValue>& values = {});
// Runs a statement that yields no rows; returns how many rows it changed.
int Run(DbConnection& connection, const QString& sql, const std::vector<DbValue>& values = {});
// The rowid of the row inserted last on the connection.
qint64 LastInsertedRow(DbConnection& connection);

// A stored integer; raises DbError for anything else (a damaged or hand-edited table).
qint64 Integer(const DbValue& value);

}  // namespace BoundSql
