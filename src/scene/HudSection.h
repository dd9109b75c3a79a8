#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "scene/MainScene.h"

namespace platform {
class Text;
}

// The `hud` section of the control interface's state: what the in-game interface shows now, as a
// player reads it (the score as it counts up, the limit, the banners, the goal counters as the
// panel has them). Absent while the game view is not shown.
std::optional<nlohmann::json> HudSection(MainScene& mainScene);

// A label as a bot reads it: its number when it holds a whole number, else its text as it stands
// (the empty text of a met goal, "Rank"); null for a label that is not shown.
nlohmann::json LabelValue(const platform::Text* label);
