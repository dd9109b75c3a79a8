/*
 * Puts the player's data store into the scene and joins it to the interface. BuildPlayerInfo
 * checks the stored preferences, adds the managers one after another, lets ConnectInterface fill
 * in the callbacks between store and interface, and only then wakes and starts the store. The
 * callbacks hold plain references to the two managers, so both must stay alive as long as either
 * can call the other.
 */
#include "scene/PlayerInfoSetup.h"

#include <memory>

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "hud/UIManager.h"
#include "platform/Scene.h"
#include "scene/CallLog.h"
#include "scene/OutsideSetup.h"

namespace {

// The store and the in-game interface meet here, so neither calls the other's tier.
void ConnectInterface(PlayerInfoManager& player, UIManager& ui) {
    player.onItemCountShown = [&ui](DataMaster::ItemType type, int count) { ui.SetItemCountText(type, count); };
    player.onAllBlackFrame = [&ui](bool isOn) { ui.SetActiveAllBlackFrame(isOn); };
    // One call from the interface closes the store's popups one by one; a new popup of the store
    // that should close with them needs its own line here.
    ui.onHidePlayerPopups = [&player] {
        player.HideChargePopup();
        player.HideItemAddPopup();
        player.HideCollectInfoPopup();
        player.HideCollectRewardPopup();
        player.HideErrorPopup();
        player.HideGoldRewardPopup();
        player.HideRewardStepPopup();
        player.HideStarRewardPopup();
        player.HideAdRewardListPopup();
        player.HidePackageRecommandPopup();
        player.HideAdRemoveRecommandPopup();
        player.HideFacebookSharePopup();
        player.HideSpecialShopPopup();
        player.HideCollectPopup();
        player.HideDailyPopup();
        player.HideTipPopup();
    };
    ui.onHideHeartUI = [&player] { player.HideHeartUI(); };
    ui.onShowHeartUI = [&player] { player.ShowHeartUI(); };
    // The view is built anew on each call, so the interface gets the numbers of that moment and
    // keeps no copy to refresh.
    ui.dailyMission = [&player] {
        return UIManager::DailyMissionView{.count = player.GetDailyCount(),
                                           .countDone = player.GetDailyCountDone(),
                                           .missionType = player.GetMissionType(),
                                           .isFull = player.IsFullDailyCount(),
                                           .isCountedToday = player.IsClearDailyMission()};
    };
    ui.onChangeStarRewardText = [&player](int value) { player.ChangeStarRewardTextGame(value); };
    ui.onResetStarRewardText = [&player] { player.ResetStarRewardTextGame(); };
    ui.rankGrade = [&player](DataMaster::RankGameType type, int score) { return player.GetRankGrade(ToInt(type), score); };
}

}  // namespace

void BuildPlayerInfo(platform::Scene& scene) {
    // Every later read of the store, by whatever manager, finds each value of the type its key has.
    CheckStoredPreferences(scene.Prefs());
    auto& managers = scene.Managers();
    managers.Add(std::make_unique<CallLog>());
    auto& ui = managers.Add(std::make_unique<UIManager>(scene.GetScheduler()));
    BuildOutside(scene);
    auto& playerInfo = managers.Add(
        std::make_unique<PlayerInfoManager>(scene.GetScheduler(), scene.Prefs(), scene.GetDevice()));
    // Connected before Awake and Start, so that a count or black frame reported while the store
    // starts already has a receiver.
    ConnectInterface(playerInfo, ui);
    playerInfo.Awake();
    playerInfo.Start();
    // Registered last, so the first back-key check meets a store that has been started.
    scene.AddUpdateHandler([&playerInfo] { playerInfo.CheckBackKey(); });
}
