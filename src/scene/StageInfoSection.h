#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "scene/MainScene.h"

// The `stageInfo` section of the control interface's state: while the stage-info popup is open,
// its stage, the mission step shown, the goal entries as the row lays them out and the three
// pre-stage boosters.
std::optional<nlohmann::json> StageInfoSection(MainScene& mainScene);
