/*
 * Creates the absent, round and history tables with the history's time index, and empties the
 * first two when the roster changes.
 */
#include "db/DrawTables.h"

#include "db/BoundSql.h"
#include "db/RosterSchema.h"

namespace DrawTables {

// Safe to repeat, since existing tables and the index are left as they are; a table with other
// columns is not altered. The index comes last because it needs the history table.
void Ensure(DbConnection& connection) {
    for (const auto& [table, columns] : {std::pair{Roster::kAbsentTable, Roster::kAbsentColumns},
                                         {Roster::kRoundTable, Roster::kRoundColumns},
                                         {Roster::kHistoryTable, Roster::kHistoryColumns}}) {
        BoundSql::Run(connection, QStringLiteral("create table if not exists %1 (%2)")
                                      .arg(Roster::Field(table), Roster::Field(columns)));
    }
    // Today's page of the history finds its rows by time instead of walking the whole history.
    BoundSql::Run(connection, QStringLiteral("create index if not exists %1_time on %1 (%2)")
                                  .arg(Roster::Field(Roster::kHistoryTable),
                                       Roster::Field(Roster::kTimeColumn)));
}

// Opens no transaction itself, so the caller needs one if both tables must be emptied together.
void ForgetRoster(DbConnection& connection) {
    for (const char* table : {Roster::kRoundTable, Roster::kAbsentTable})
        BoundSql::Run(connection, Roster::DeleteAll(Roster::Field(table)));
}

}  // namespace DrawTables
