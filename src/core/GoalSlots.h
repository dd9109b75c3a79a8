#pragma once

#include "core/DBManager.h"

// How many goal slots the in-game goal panel shows for a mission step: one per colour to collect
// or clear (none when every colour must be cleared: one all-colours slot stands apart), one per
// bomb kind and colour-box colour asked for, and one for each other kind of the step's goals but
// the score and the combo, which have no slot. The panel lays out at most maxShownGoalSlots.
int GoalSlotCount(const DBManager::StageInfo& step);

inline constexpr int maxShownGoalSlots = 5;
