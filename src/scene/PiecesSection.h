#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "core/DataMaster.h"
#include "scene/MainScene.h"

// The `pieces` section of the control interface's state: every live board piece in ballList
// order. Absent while the scene has no board.
std::optional<nlohmann::json> PiecesSection(MainScene& mainScene);

// A bomb kind's name as the sections spell it; "End" for none.
std::string_view BombTypeName(DataMaster::BombType kind);
