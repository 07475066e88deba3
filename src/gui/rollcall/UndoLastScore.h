#pragma once

#include "config/Settings.h"

class RosterStore;

// "撤销上次打分": asks whether to take back the newest score of mode that stands, and does so
// on 确定. With nothing to take back, says so.
void UndoLastScore(RosterStore& store, ScoringMode mode);
