#pragma once

#include <array>
#include <optional>

#include "core/DataMaster.h"

namespace platform {
class Scene;
}

// The player's state as the control interface shows it.
struct PlayerSnapshot {
    int gold = 0;
    std::array<int, 5> items{};  // by DataMaster::ItemType
    int starReward = 0;
    DataMaster::LanguageType language = DataMaster::LanguageType::English;
    bool musicOn = true;
    bool seOn = true;
};

// Nothing while the scene has no player-data manager.
std::optional<PlayerSnapshot> TakePlayerSnapshot(platform::Scene& scene);
