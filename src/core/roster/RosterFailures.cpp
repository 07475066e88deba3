/*
 * Turns engine errors into roster errors and runs a caller's work as one transaction. A
 * SqliteError from the begin, the work or the commit becomes the returned status; other exceptions
 * pass through.
 */
#include "roster/RosterFailures.h"

#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteTransaction.h"

#include <optional>

namespace RosterFailures {

RosterError Engine(const SqliteError& error, QString rollbackFailure) {
    RosterError failure;
    failure.kind = RosterErrorKind::Engine;
    failure.detail = error.Message();
    failure.engineCode = error.Code();
    failure.rollbackFailure = std::move(rollbackFailure);
    return failure;
}

RosterError Closed() {
    RosterError failure;
    failure.kind = RosterErrorKind::Closed;
    return failure;
}

RosterStatus InTransaction(SqliteConnection& connection, const std::function<void()>& work) {
    if (!connection.IsOpen())
        return Closed();
    // Declared outside the try block so that the handler can still roll it back. It stays empty
    // when the begin itself fails.
    std::optional<SqliteTransaction> transaction;
    try {
        transaction.emplace(connection);
        work();
        transaction->Commit();
    } catch (const SqliteError& error) {
        return Engine(error, transaction ? transaction->Rollback() : QString());
    }
    return std::nullopt;
}

}  // namespace RosterFailures
