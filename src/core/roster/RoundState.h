#pragma once

#include "config/Settings.h"

#include <set>

class SqliteConnection;

// Who has been called in the current round, kept per scoring mode so that a round goes on
// across restarts and days. Every operation raises SqliteError; the draw runs them in its
// transaction.
class RoundState {
public:
    explicit RoundState(SqliteConnection& connection) : m_connection(connection) {}

    std::set<int> Called(ScoringMode mode);
    void MarkCalled(ScoringMode mode, int sequence);
    // Forgets the mode's calls: the next draw begins a new round.
    void Restart(ScoringMode mode);

private:
    SqliteConnection& m_connection;
};
