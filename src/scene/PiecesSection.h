#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "scene/MainScene.h"

// The `pieces` section of the control interface's state: every live board piece in ballList
// order. Absent while the scene has no board.
std::optional<nlohmann::json> PiecesSection(MainScene& mainScene);
