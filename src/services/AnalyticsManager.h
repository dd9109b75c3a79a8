#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outside/AnalyticsClient.h"

// The analytics wrapper: other subsystems report what happened by kind; fourteen kinds become an
// event, every other kind is dropped, and nothing at all is sent before the client is ready.
class AnalyticsManager {
public:
    // The event kinds, 0 to 64, with no End member.
    enum class AnalyticsType : std::int32_t {
        splash = 0, login = 1, play = 2, ad_initerstitial = 3, ad_reward = 4, scene_clear = 5,
        scene_failed = 6, c_scene_clear = 7, c_scene_failed = 8, c_item_get = 9, c_item_use = 10,
        start_button = 11, stage_start1 = 12, Google_login = 13, Lobby_moregame = 14, Lobby_share = 15,
        Lobby_Google_Rank = 16, Lobby_Google_Ach = 17, Lobby_Reward_Button = 18,
        Lobby_Shop_Reward_Button = 19, Stage_Help = 20, stage_Mission_UI_Start = 21,
        stage_Mission_UI_Close = 22, Stage_Clear_UI_Next = 23, Stage_Clear_UI_Close = 24,
        Stage_Continue_UI_GiveUp = 25, Stage_Continue_UI_gold = 26, Stage_Continue_UI_ad = 27,
        Stage_Fail_UI_Close = 28, Stage_Fail_UI_ReGame = 29, stage_Start = 30, stage_Clear_Event = 31,
        stage_Gameover = 32, stage_Continue_Gameover = 33, Stage_item_01Hammer = 34,
        Stage_item_02Rainbow = 35, Stage_item_03Thunder = 36, Stage_item_04Bomb = 37,
        Stage_item_05Bomb2 = 38, Stage_item_06Shuffle = 39, Intro_Page01 = 40, Intro_Page02 = 41,
        Intro_Page03 = 42, Intro_Page04 = 43, Intro_PageStart = 44, Stage_Rank_MoveScore_Start = 45,
        Stage_Rank_MoveLink_Start = 46, Stage_Rank_TimeScore_Start = 47, Stage_Rank_TimeLink_Start = 48,
        Stage_Rank_Combo_Start = 49, Stage_Rank_MoveScore_Continue = 50, Stage_Rank_MoveLink_Continue = 51,
        Stage_Rank_TimeScore_Continue = 52, Stage_Rank_TimeLink_Continue = 53,
        Stage_Rank_Combo_Continue = 54, Stage_Rank_MoveScore_Clear = 55, Stage_Rank_MoveLink_Clear = 56,
        Stage_Rank_TimeScore_Clear = 57, Stage_Rank_TimeLink_Clear = 58, Stage_Rank_Combo_Clear = 59,
        Collect_StarBox = 60, Collect_StoreBox = 61, Collect_AdBox = 62, Collect_GoldBox = 63,
        Collect_CompleteSet = 64,
    };
    static constexpr int analyticsTypeCount = 65;

    // The kind's name as written above; empty outside 0 to 64.
    static std::string_view AnalyticsTypeName(AnalyticsType type);

    // One event as the client logs it.
    struct Event {
        std::string name;
        std::string parameter;
        platform::AnalyticsValue value;
        bool operator==(const Event&) const = default;
    };
    // The event a kind makes of option1; nothing for the kinds that send none.
    static std::optional<Event> EventFor(AnalyticsType type, int option1);

    explicit AnalyticsManager(platform::AnalyticsClient& client) : client(client) {}
    // A readiness check still running can no longer reach this manager once it is gone.
    ~AnalyticsManager() { client.CancelContinuations(); }
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // The current scene's analytics wrapper; null when the scene has none.
    static AnalyticsManager* GetInstance();

    // Scene start: not ready, then the readiness check.
    void Start();
    // Asks the client to check its dependencies; an available status makes the manager ready.
    void Init();
    // Dropped, not queued, while the client is not ready. Options 2 to 4 are not used.
    void SendAnalyticsEvent(AnalyticsType type, int option1, int option2, int option3, int option4);

    // Set once, by the readiness check's continuation on the client's thread; read by the main
    // thread on every send. The only state shared between threads.
    std::atomic<bool> IsEnableFirebase = false;

private:
    platform::AnalyticsClient& client;
};
