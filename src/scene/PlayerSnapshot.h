#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/DataMaster.h"

namespace platform {
class Scene;
}

// The player's state as the control interface shows it.
struct PlayerSnapshot {
    int gold = 0;
    std::array<int, 5> items{};  // by DataMaster::ItemType
    int starReward = 0;
    int starRewardNum = 0;
    int starRewardGoal = 0;
    DataMaster::LanguageType language = DataMaster::LanguageType::English;
    bool musicOn = true;
    bool seOn = true;
    std::array<bool, 4> packages{};
    bool removeAds = false;
    std::vector<int> cards;  // the numbers of the cards owned
    std::vector<int> sets;   // the numbers of the sets whose reward was taken
    std::array<int, 5> rankRecords{};  // by DataMaster::RankGameType; 0 for none
    std::array<bool, 3> readyItems{};  // the pre-stage boosters chosen for the next start

    // The daily mission and the login reward; days as yyyymmdd.
    struct Daily {
        int today = 0;
        int missionType = 0;
        int dailyCount = 0;
        int dailyCountDone = 0;
        int dailyCountTemp = 0;
        int dailyDatetime = 0;
        int loginDateTime = 0;
        int dailyRewardNum = 0;
        int dailyRewardTime = 0;
    } daily;
};

// Nothing while the scene has no player-data manager.
std::optional<PlayerSnapshot> TakePlayerSnapshot(platform::Scene& scene);
