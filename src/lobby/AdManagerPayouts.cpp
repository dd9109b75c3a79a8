// What a completed rewarded video pays, by the request recorded when its button was pressed. The
// payouts reach the player state, the board and the interface, so they live above the wrapper.
// A video pays only while the screen that asked for it is still open: the player may have closed
// the popup or left the stage while the video played, and then nothing is paid.
#include <string>

#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "lobby/MenuManager.h"
#include "platform/Log.h"
#include "services/AdManager.h"

namespace {

using Request = DataMaster::AdRequestType;
using Item = DataMaster::ItemType;

constexpr int lobbyGoldReward = 200;
constexpr int inGameGoldReward = 300;
// The gold-reward popup's beats: its coin sound comes after the first, it closes after the last.
constexpr float goldPopupSoundSeconds = 0.3f;
constexpr float goldPopupSettleSeconds = 0.3f;
constexpr float goldPopupShownSeconds = 1.4f;
constexpr const char* goldRewardEffectName = "PlayGoldRewardEffect";

int ItemCount(const PlayerInfoManager& player, Item type) {
    switch (type) {
        case Item::Hammer: return player.Item1Count();
        case Item::Rainbow: return player.Item2Count();
        case Item::Pallette: return player.Item3Count();
        case Item::Bomb: return player.Item4Count();
        case Item::BombM: return player.Item5Count();
        default: return 0;
    }
}

int GoldReward(const PlayerInfoManager& player) { return player.IsGaming() ? inGameGoldReward : lobbyGoldReward; }

bool IsContinueOffered() {
    const UIManager* ui = UIManager::GetInstance();
    return ui != nullptr && (ui->IsActivedContinuePopup() || ui->IsActivedRankContinuePopup());
}

// A stage is on the screen: shown from the lobby, or in play.
bool IsStageShown(const PlayerInfoManager& player, const GameMaster* master) {
    return master != nullptr && (player.IsGaming() || master->IsGameMode);
}

bool IsStageInPlay(const GameMaster* master) { return master != nullptr && master->IsGameMode; }

// Whether the screen that asks for this request is still there to be paid.
bool IsTargetOpen(Request type, const PlayerInfoManager& player) {
    const GameMaster* master = GameMaster::GetInstance();
    const MenuManager* menu = MenuManager::GetInstance();
    switch (type) {
        case Request::HeartCharge: return true;
        case Request::ContinueGame: return master != nullptr && IsContinueOffered();
        case Request::StarReward:
        case Request::CollectFailDouble: return player.IsActivedStarRewardPopup();
        case Request::BuyReadyItem1:
        case Request::BuyReadyItem2:
        case Request::BuyReadyItem3: return menu != nullptr && menu->IsActivedInfoPopup();
        case Request::BuyItem1:
        case Request::BuyItem2:
        case Request::BuyItem3:
        case Request::BuyItem4:
        case Request::BuyItem5: return IsStageShown(player, master) && player.IsActivedItemAddPopup();
        case Request::DailyBonusDouble: return menu != nullptr && menu->IsActivedRewardPopup();
        case Request::MoreTurn:
        case Request::ExtraAdItem1:
        case Request::ExtraAdItem2: return IsStageInPlay(master);
        case Request::ExtraAdRetry: return IsStageShown(player, master);
        case Request::CollectCompDouble: return player.IsActivedCollectRewardPopup();
        case Request::End: return false;
    }
    return false;
}

// One booster for BuyItem1 to BuyItem5, in ItemType order; play goes on.
void PayBooster(GameMaster& master, PlayerInfoManager& player, Item type) {
    master.OnClickedResumeButton();
    player.AddItemCount(type, 1);
    if (UIManager* ui = UIManager::GetInstance()) ui->SetItemCountText(type, ItemCount(player, type));
    player.HideItemAddPopup();
}

}  // namespace

void AdManager::PayReward(DataMaster::AdRequestType type) {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    if (!IsTargetOpen(type, *player)) {
        platform::LogInfo("AdManager: the screen that asked for video " + std::to_string(ToInt(type)) +
                          " has gone; nothing is paid");
        return;
    }
    GameMaster* master = GameMaster::GetInstance();
    MenuManager* menu = MenuManager::GetInstance();
    switch (type) {
        case Request::HeartCharge:
            player->HideChargePopup();
            player->AddGold(GoldReward(*player));
            StopSequence(goldRewardEffectName);
            StartSequence(PlayGoldRewardEffect(), goldRewardEffectName);
            return;
        case Request::ContinueGame: master->Continue(true); return;
        case Request::StarReward: player->OnRewardedStarRewardAd(); return;
        case Request::BuyReadyItem1:
        case Request::BuyReadyItem2:
        case Request::BuyReadyItem3:
            menu->OnRewardedAdRewardReadyItem(ToInt(type) - ToInt(Request::BuyReadyItem1));
            return;
        case Request::BuyItem1:
        case Request::BuyItem2:
        case Request::BuyItem3:
        case Request::BuyItem4:
        case Request::BuyItem5:
            PayBooster(*master, *player, static_cast<Item>(ToInt(type) - ToInt(Request::BuyItem1)));
            return;
        case Request::DailyBonusDouble: menu->GiveDailyReward(true); return;
        case Request::MoreTurn:
            master->AddGameLimiter();
            if (UIManager* ui = UIManager::GetInstance()) ui->OnClickedMoreTurnButton();
            return;
        case Request::ExtraAdItem1:
        case Request::ExtraAdItem2:
            master->OnClickedResumeButton();
            master->AddExtraAdItem();
            if (UIManager* ui = UIManager::GetInstance()) ui->OnClickedExtraAdItemButton();
            return;
        case Request::ExtraAdRetry:
            master->SetBonusRetry();
            master->Retry();
            return;
        case Request::CollectFailDouble: player->OnRewadedCollectFailDoubleAd(); return;
        case Request::CollectCompDouble: player->OnRewardedCollectCompDouble(); return;
        case Request::End: return;
    }
}

void AdManager::OnFinishedRewardAd() {
    SetWaitFrame(false);
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    player->HideRewardStepPopup();
    UIManager* ui = UIManager::GetInstance();
    if (!player->IsGaming() || ui == nullptr) return;
    // The result popups' gold bonus buttons have done their work.
    ui->OnClickedClearGoldButton();
    ui->OnClickedFailGoldButton();
}

platform::Sequence AdManager::PlayGoldRewardEffect() {
    OnFinishedRewardAd();
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player != nullptr) player->ShowGoldRewardPopup(GoldReward(*player));
    SetWaitFrame(false);
    co_await platform::WaitSeconds{goldPopupSoundSeconds};

    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayGetGoldSE();
    SetWaitFrame(false);
    co_await platform::WaitSeconds{goldPopupSettleSeconds};

    SetWaitFrame(false);
    co_await platform::WaitSeconds{goldPopupShownSeconds};

    if (PlayerInfoManager* shown = PlayerInfoManager::GetInstance()) shown->HideGoldRewardPopup();
}
