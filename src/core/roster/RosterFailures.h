#pragma once

#include "roster/RosterError.h"

#include <functional>

class SqliteConnection;
class SqliteError;

// The errors the roster's own operations share, and their transaction.
namespace RosterFailures {

RosterError Engine(const SqliteError& error, QString rollbackFailure = {});
RosterError Closed();
// Runs work (which raises SqliteError) in one transaction; a failure leaves the tables as they
// were. Closed when the connection is.
RosterStatus InTransaction(SqliteConnection& connection, const std::function<void()>& work);

}  // namespace RosterFailures
