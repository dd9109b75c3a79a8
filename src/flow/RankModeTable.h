/*
 * Lets the rank-mode code pick its analytics events and leaderboard calls from data instead of a
 * switch. RankMode uses the enum value as an index into a constant table and returns a pointer to
 * the row, which stays valid for the whole program. Callers test it for null, then send the row's
 * events and call its member pointers on a GPGManager.
 */
#pragma once

// The five rank modes side by side: the analytics events of each one's start, continue and
// result, and its leaderboard operations.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/DataMaster.h"
#include "services/AnalyticsManager.h"
#include "services/GPGManager.h"

namespace flow {

struct RankModeEntry {
    AnalyticsManager::AnalyticsType startEvent;
    AnalyticsManager::AnalyticsType continueEvent;
    AnalyticsManager::AnalyticsType clearEvent;
    // A member pointer carries no object: the caller supplies the instance, as in
    // (service->*mode->showLeaderBoard)().
    void (GPGManager::*showLeaderBoard)();
    void (GPGManager::*addScoreToLeaderBoard)(std::int64_t score);
};

// Rows are found by position alone, so they must stand in the order of RankGameType's values.
inline constexpr std::array<RankModeEntry, 5> rankModeTable{{
    {AnalyticsManager::AnalyticsType::Stage_Rank_MoveScore_Start, AnalyticsManager::AnalyticsType::Stage_Rank_MoveScore_Continue,
     AnalyticsManager::AnalyticsType::Stage_Rank_MoveScore_Clear, &GPGManager::ShowLeaderBoardRankTurnScore,
     &GPGManager::AddScoreToLeaderBoardRankTurnScore},
    {AnalyticsManager::AnalyticsType::Stage_Rank_MoveLink_Start, AnalyticsManager::AnalyticsType::Stage_Rank_MoveLink_Continue,
     AnalyticsManager::AnalyticsType::Stage_Rank_MoveLink_Clear, &GPGManager::ShowLeaderBoardRankTurnLink,
     &GPGManager::AddScoreToLeaderBoardRankTurnLink},
    {AnalyticsManager::AnalyticsType::Stage_Rank_TimeScore_Start, AnalyticsManager::AnalyticsType::Stage_Rank_TimeScore_Continue,
     AnalyticsManager::AnalyticsType::Stage_Rank_TimeScore_Clear, &GPGManager::ShowLeaderBoardRankTimeScore,
     &GPGManager::AddScoreToLeaderBoardRankTimeScore},
    {AnalyticsManager::AnalyticsType::Stage_Rank_TimeLink_Start, AnalyticsManager::AnalyticsType::Stage_Rank_TimeLink_Continue,
     AnalyticsManager::AnalyticsType::Stage_Rank_TimeLink_Clear, &GPGManager::ShowLeaderBoardRankTimeLink,
     &GPGManager::AddScoreToLeaderBoardRankTimeLink},
    {AnalyticsManager::AnalyticsType::Stage_Rank_Combo_Start, AnalyticsManager::AnalyticsType::Stage_Rank_Combo_Continue,
     AnalyticsManager::AnalyticsType::Stage_Rank_Combo_Clear, &GPGManager::ShowLeaderBoardRankCombo,
     &GPGManager::AddScoreToLeaderBoardRankCombo},
}};
// Catches a missing or extra row only: two swapped rows still compile and would send one mode's
// scores to another's leaderboard.
static_assert(rankModeTable.size() == static_cast<std::size_t>(DataMaster::RankGameType::End));

// The entry of a rank mode; null for End, a numbered stage.
inline const RankModeEntry* RankMode(DataMaster::RankGameType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < rankModeTable.size() ? &rankModeTable[index] : nullptr;
}

}  // namespace flow
