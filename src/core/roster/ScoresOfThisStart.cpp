/*
 * Flattens a score into an ordered tuple, without its closing boolean.
 */
#include "roster/ScoresOfThisStart.h"

ScoresOfThisStart::Key ScoresOfThisStart::KeyOf(const HistoryEvent& score) {
    return {score.row,  score.time,   int(score.mode),    score.sequence,
            score.name, score.result, score.previousToday};
}
