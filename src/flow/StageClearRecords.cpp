// GameMaster's clear bookkeeping: the clear popup with its gold, the stored records of a first
// clear (the stage's star, 10 gold, a star for the star box), the fail count's reset, the daily
// mission's count, stage 1's welcome gift and the booster analytics.

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "flow/FlowServices.h"
#include "lobby/GameProgress.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

using flow::Audio;
using flow::Ui;
using Analytics = AnalyticsManager::AnalyticsType;

constexpr int firstClearGold = 10;
// The daily mission's type 0 counts cleared stages.
constexpr int clearedStagesMission = 0;
constexpr int welcomeStage = 1;
// The daily mission opens with stage 2's first clear.
constexpr int dailyOpenStage = 2;
constexpr float dailyPopupSeconds = 1.0f;
constexpr float welcomePopupSeconds = 0.5f;

// Stage 1's first clear: a welcome gift of boosters.
struct WelcomeGift {
    DataMaster::ItemType type;
    int count;
};
// Five boosters in all, added one row at a time by ClearNormalStage.
constexpr WelcomeGift welcomeGifts[] = {
    {DataMaster::ItemType::Hammer, 1}, {DataMaster::ItemType::Pallette, 2}, {DataMaster::ItemType::BombM, 2}};

}  // namespace

// Ends play and splits by mode: a numbered stage is recorded at once in ClearNormalStage, a rank
// stage goes to its result sequence. The booster events go out for both.
void GameMaster::GameClear() {
    // Comes first because the pause button, the resume button and the application pause all return
    // early once this is false.
    IsGameMode = false;
    Ui([](UIManager& ui) {
        ui.ClearAllScoreUI();
        ui.ClearAllReleaseEffect();
    });
    ClearAllDestroyEffect();
    ClearAllBombEffect();
    if (AdManager* ads = AdManager::GetInstance()) ads->LoadBannerAD();
    Ui([](UIManager& ui) { ui.SetActiveAllBlackFrame(true); });

    if (rankGameType == DataMaster::RankGameType::End) {
        ClearNormalStage();
    } else {
        PlayRankGameResultEffect();
    }
    SendItemUseEvents();
}

// Works in a fixed order: read the old star, count the daily mission, show the popup, give the
// welcome gift, and only then let SaveGameData write the star. Moving the save up would make the
// star read here look like a repeat clear.
void GameMaster::ClearNormalStage() {
    const int stage = CurrentStageNum();
    platform::Preferences& prefs = platform::Scene::Current().Prefs();
    // Summed in 64 bits and capped at INT_MAX, so a very large total stays at the maximum instead
    // of overflowing to a negative one.
    const long long rescued = static_cast<long long>(prefs.GetInt(PreferenceKeys::TotalRescueStar.name, 0)) + rescueStarCount;
    prefs.SetInt(PreferenceKeys::TotalRescueStar.name, static_cast<int>(std::min<long long>(rescued, INT_MAX)));
    const int preStarNum = prefs.GetInt(PreferenceKeys::StageStarName(stage), 0);
    // The record decides: a retry after a first clear keeps the start's flag, yet pays nothing again.
    const bool isFirstClear = IsNewStageClear && preStarNum == 0;

    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player != nullptr) {
        player->RefreshDailyDateTime();
        player->RefreshDailyButtons();
        // Counted on repeat clears too; only the rewards further down ask for a first clear.
        player->AddDailyCountTemp(clearedStagesMission);
        player->ClearDailyCountTemp();
        if (player->IsFullDailyCount()) StartSequence(PlayShowDailyPopup(), "PlayShowDailyPopup");
    }
    if (isFirstClear) {
        getCoin += firstClearGold;
        if (stage == dailyOpenStage) StartSequence(PlayShowDailyPopup(), "PlayShowDailyPopup");
    }

    const int score = player != nullptr ? player->Score() : 0;
    Ui([&](UIManager& ui) {
        // preStarNum is still the star from before this clear, so the popup can tell a first clear
        // from a repeat.
        ui.ShowStageClearUI(score, getCoin, preStarNum);
        ui.SetClearDailyText(stage == welcomeStage);
        ui.SetClearDailyImage();
        ui.SetActiveStarRewardTutoFrame(false);
    });

    if (player != nullptr) {
        if (stage == welcomeStage && isFirstClear) {
            // The ad frame stays hidden under the welcome popup; OnClickedCloseWelcome shows it
            // again.
            player->ShowNativeAdFrame(false);
            for (const WelcomeGift& gift : welcomeGifts) player->AddItemCount(gift.type, gift.count);
            StartSequence(PlayShowWelcomePopup(), "PlayShowWelcomePopup");
        } else {
            player->ShowNativeAdFrame(true);
        }
    }

    if (objMissionClearEffect != nullptr) objMissionClearEffect->SetActive(true);
    Audio([](AudioManager& audio) { audio.PlayWinBgm(); });
    prefs.Save();
    // Must follow the reads of the stored star above, since it sets that star to 1.
    SaveGameData();
    // The popup's star-box counter shows one less until the popup's coin lands on it.
    if (preStarNum == 0 && player != nullptr) player->ChangeStarRewardTextGame(-1);
}

// Sends one event for each booster kind used at least once. The event carries the stage but not
// the number of uses: three hammers send the same single event as one.
void GameMaster::SendItemUseEvents() {
    AnalyticsManager* analytics = AnalyticsManager::GetInstance();
    if (analytics == nullptr) return;
    const std::pair<int, Analytics> uses[] = {
        {item1UseCount, Analytics::Stage_item_01Hammer}, {item2UseCount, Analytics::Stage_item_02Rainbow},
        {item3UseCount, Analytics::Stage_item_03Thunder}, {item4UseCount, Analytics::Stage_item_04Bomb},
        {item5UseCount, Analytics::Stage_item_05Bomb2},  {item6UseCount, Analytics::Stage_item_06Shuffle},
    };
    const int stage = CurrentStageNum();
    for (const auto& [count, event] : uses) {
        if (count >= 1) analytics->SendAnalyticsEvent(event, stage, 0, 0, 0);
    }
}

// Looks up the star again rather than taking the caller's flag. Once the star is written, a second
// call finds 1 and pays no first-clear gold.
void GameMaster::SaveGameData() {
    const int stage = CurrentStageNum();
    platform::Preferences& prefs = platform::Scene::Current().Prefs();
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const bool isFirstClear = prefs.GetInt(PreferenceKeys::StageStarName(stage), 0) == 0;
    if (isFirstClear) {
        GetCoin(firstClearGold);
        prefs.SetInt(PreferenceKeys::StageStarName(stage), 1);
        if (GameProgress* progress = GameProgress::GetInstance()) progress->InputData(stage, 1);
    }
    // Called on repeat clears as well, with 0 stars to add.
    if (player != nullptr) player->AddStarReward(isFirstClear ? 1 : 0);
    // A clear ends the run of fails, both in memory and in the stored count that StartGame reads.
    failCount = 0;
    prefs.SetInt(PreferenceKeys::FailCount.name, 0);
    prefs.Save();
    platform::LogInfo("Stage " + std::to_string(stage) + (isFirstClear ? ": first clear recorded" : ": cleared again"));
}

// Raises the stage's own tally and the player's gold together; without a player manager only the
// tally grows.
void GameMaster::GetCoin(int count) {
    getCoin += count;
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->AddGold(count);
}

platform::Sequence GameMaster::PlayShowDailyPopup() {
    // The manager is fetched after the wait, so no pointer is held across it.
    co_await platform::WaitSeconds{dailyPopupSeconds};
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->ShowDailyMission();
}

platform::Sequence GameMaster::PlayShowWelcomePopup() {
    // Lets the clear popup stand for half a second before the welcome popup opens.
    co_await platform::WaitSeconds{welcomePopupSeconds};
    Ui([](UIManager& ui) { ui.SetActiveWelcomePopup(true); });
}
