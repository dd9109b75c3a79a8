#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/DBManager.h"

// The stages of the game, built by rule: a difficulty curve over stages 1 to 1200, one goal
// theme per mission step, obstacles that arrive with their tutorials, and the fixed shapes of
// the stages the tutorials and the game flow build on.
namespace stagedesign {

// Stages drawn and tuned as hard ones.
std::span<const int> HardStages();
bool IsHard(int stage);

// Every record of the table, stage by stage (1 to 1200, then the rank stages), each stage's
// mission steps in order.
std::vector<DBManager::StageInfo> BuildRecords();

// The table as the game's writer exports these records.
std::string BuildTable();

}  // namespace stagedesign
