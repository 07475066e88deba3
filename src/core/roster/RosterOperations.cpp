/*
 * Builds the error values that the Reading and Writing templates return, for an engine failure or
 * for a connection that is not open.
 */
#include "roster/RosterOperations.h"

namespace RosterOperations {

RosterError EngineFailure(const SqliteError& error, QString rollbackFailure) {
    RosterError failure{RosterErrorKind::Engine};
    failure.detail = error.Message();
    failure.engineCode = error.Code();
    failure.rollbackFailure = std::move(rollbackFailure);
    return failure;
}

RosterError Closed() {
    return RosterError{RosterErrorKind::Closed};
}

}  // namespace RosterOperations
