// The names of the analytics kinds, as the reports and the control interface write them.
#include "services/AnalyticsManager.h"

namespace {

// Turns an analytics kind into its text by using the enum's number as an index into a fixed table.
// The entries must therefore stand in the enum's order: 3 gives "ad_initerstitial" and 64 gives
// "Collect_CompleteSet". A new kind needs its entry at the same position and a larger
// analyticsTypeCount; with too few entries the array still compiles and its tail holds empty
// names.
constexpr std::array<std::string_view, AnalyticsManager::analyticsTypeCount> analyticsTypeNames = {
    "splash", "login", "play", "ad_initerstitial", "ad_reward", "scene_clear", "scene_failed",
    "c_scene_clear", "c_scene_failed", "c_item_get", "c_item_use", "start_button", "stage_start1",
    "Google_login", "Lobby_moregame", "Lobby_share", "Lobby_Google_Rank", "Lobby_Google_Ach",
    "Lobby_Reward_Button", "Lobby_Shop_Reward_Button", "Stage_Help", "stage_Mission_UI_Start",
    "stage_Mission_UI_Close", "Stage_Clear_UI_Next", "Stage_Clear_UI_Close", "Stage_Continue_UI_GiveUp",
    "Stage_Continue_UI_gold", "Stage_Continue_UI_ad", "Stage_Fail_UI_Close", "Stage_Fail_UI_ReGame",
    "stage_Start", "stage_Clear_Event", "stage_Gameover", "stage_Continue_Gameover", "Stage_item_01Hammer",
    "Stage_item_02Rainbow", "Stage_item_03Thunder", "Stage_item_04Bomb", "Stage_item_05Bomb2",
    "Stage_item_06Shuffle", "Intro_Page01", "Intro_Page02", "Intro_Page03", "Intro_Page04",
    "Intro_PageStart", "Stage_Rank_MoveScore_Start", "Stage_Rank_MoveLink_Start",
    "Stage_Rank_TimeScore_Start", "Stage_Rank_TimeLink_Start", "Stage_Rank_Combo_Start",
    "Stage_Rank_MoveScore_Continue", "Stage_Rank_MoveLink_Continue", "Stage_Rank_TimeScore_Continue",
    "Stage_Rank_TimeLink_Continue", "Stage_Rank_Combo_Continue", "Stage_Rank_MoveScore_Clear",
    "Stage_Rank_MoveLink_Clear", "Stage_Rank_TimeScore_Clear", "Stage_Rank_TimeLink_Clear",
    "Stage_Rank_Combo_Clear", "Collect_StarBox", "Collect_StoreBox", "Collect_AdBox", "Collect_GoldBox",
    "Collect_CompleteSet",
};

}  // namespace

std::string_view AnalyticsManager::AnalyticsTypeName(AnalyticsType type) {
    const auto index = static_cast<std::int32_t>(type);
    // An enum with a fixed underlying type can hold a number that has no member, so both ends are
    // checked before indexing: -1 and 65 give an empty view.
    if (index < 0 || index >= analyticsTypeCount) return {};
    return analyticsTypeNames[static_cast<std::size_t>(index)];
}
