#pragma once

#include "roster/RosterError.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteTransaction.h"

#include <optional>
#include <type_traits>

// How every operation on the roster reaches its tables: a read returns its value or the
// engine's failure, a write runs in one transaction that a refusal or a failure rolls back, and
// a closed roster is an error of its own. The store and the tables kept beside it share these.
namespace RosterOperations {

RosterError EngineFailure(const SqliteError& error, QString rollbackFailure = {});
RosterError Closed();

// A read: its value, or the engine's failure.
template <typename Work>
auto Reading(SqliteConnection& connection, Work&& work)
    -> RosterResult<std::decay_t<decltype(work())>> {
    if (!connection.IsOpen())
        return Closed();
    try {
        return work();
    } catch (const SqliteError& error) {
        connection.ResetStatements();
        return EngineFailure(error);
    }
}

// A write in one transaction: a refusal of work, or a failure of the engine, rolls it back.
template <typename Work>
RosterStatus Writing(SqliteConnection& connection, Work&& work) {
    if (!connection.IsOpen())
        return Closed();
    std::optional<SqliteTransaction> transaction;
    try {
        transaction.emplace(connection);
        if (RosterStatus refused = work()) {
            refused->rollbackFailure = transaction->Rollback();
            return refused;
        }
        transaction->Commit();
    } catch (const SqliteError& error) {
        connection.ResetStatements();
        return EngineFailure(error, transaction ? transaction->Rollback() : QString());
    }
    return std::nullopt;
}

}  // namespace RosterOperations
