#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "scene/MainScene.h"

// The `lobby` section of the control interface's state: the next stage to play, where the map
// stands and the stage buttons in view with how each shows its stage. Absent while the game
// view is shown.
std::optional<nlohmann::json> LobbySection(MainScene& mainScene);
