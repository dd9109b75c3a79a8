#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "scene/MainScene.h"

// The `game` section of the control interface's state: the stage in play, its phase and mission
// steps, its limit, score and goals, and the selected link. Absent while the game view is not shown.
std::optional<nlohmann::json> GameSection(MainScene& mainScene);
