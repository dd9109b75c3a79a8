#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "scene/MainScene.h"

// The `audio` section of the control interface's state: the music playing and the sound effects
// started since the last state. Absent while the scene has no sound manager.
std::optional<nlohmann::json> AudioSection(MainScene& mainScene);
