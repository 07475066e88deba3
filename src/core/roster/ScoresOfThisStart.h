#pragma once

#include "roster/RosterRecords.h"

#include <QString>

#include <set>
#include <tuple>

// The scores a store has given since the start-up reset of this start of the program (or since
// the store was made), each known by its history row. Only such a score may give 今日 back on
// an undo: the reset leaves 今日 at 0 (or no grade), and a 0 given before it would otherwise
// seem to be what 今日 still shows. The program gives every score through one store, which
// keeps this across switches, renames and restores; a restored copy brings back exactly the
// rows it held.
class ScoresOfThisStart {
public:
    // The start-up reset: no score of this start yet.
    void Clear() { m_given.clear(); }
    void Add(const HistoryEvent& score) { m_given.insert(KeyOf(score)); }
    bool Holds(const HistoryEvent& score) const { return m_given.contains(KeyOf(score)); }

private:
    // The row alone could be another class's, or a copy's from another start: the whole record
    // tells them apart.
    using Key = std::tuple<qint64, QString, int, int, QString, QString, QString>;
    static Key KeyOf(const HistoryEvent& score);

    std::set<Key> m_given;
};
