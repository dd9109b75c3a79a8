// What a completed rewarded video pays, by the request recorded when its button was pressed. The
// payouts reach the player state, the board and the interface, so they live above the wrapper.
#include <string>

#include "board/GameMaster.h"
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

// One booster for BuyItem1 to BuyItem5, in ItemType order; play goes on.
void PayBooster(GameMaster& master, PlayerInfoManager& player, Item type) {
    master.OnClickedResumeButton();
    player.AddItemCount(type, 1);
    if (UIManager* ui = UIManager::GetInstance()) ui->SetItemCountText(type, ItemCount(player, type));
    player.HideItemAddPopup();
}

bool IsContinueOffered() {
    const UIManager* ui = UIManager::GetInstance();
    return ui != nullptr && (ui->IsActivedContinuePopup() || ui->IsActivedRankContinuePopup());
}

}  // namespace

void AdManager::PayReward(DataMaster::AdRequestType type) {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    GameMaster* master = GameMaster::GetInstance();
    if (player == nullptr) return;
    switch (type) {
        case Request::HeartCharge:
            player->AddGold(player->IsGaming() ? inGameGoldReward : lobbyGoldReward);
            OnFinishedRewardAd();
            return;
        case Request::ContinueGame:
            // Only while the offer is open: a video that ends after the player gave up continues nothing.
            if (master != nullptr && IsContinueOffered()) {
                master->Continue(true);
            } else {
                platform::LogInfo("AdManager: the continue video ended with no continue offered; nothing is paid");
            }
            return;
        case Request::BuyItem1:
        case Request::BuyItem2:
        case Request::BuyItem3:
        case Request::BuyItem4:
        case Request::BuyItem5:
            if (master == nullptr) return;
            PayBooster(*master, *player, static_cast<Item>(ToInt(type) - ToInt(Request::BuyItem1)));
            return;
        case Request::DailyBonusDouble:
            if (MenuManager* menu = MenuManager::GetInstance()) menu->GiveDailyReward(true);
            return;
        case Request::MoreTurn:
            if (master != nullptr) master->AddGameLimiter();
            return;
        case Request::ExtraAdItem1:
        case Request::ExtraAdItem2:
            if (master == nullptr) return;
            master->OnClickedResumeButton();
            master->AddExtraAdItem();
            if (UIManager* ui = UIManager::GetInstance()) ui->OnClickedExtraAdItemButton();
            return;
        case Request::ExtraAdRetry:
            if (master == nullptr) return;
            master->isBonusRetry = true;
            master->Retry();
            return;
        case Request::End: return;
        default:
            platform::LogInfo("AdManager: the screen that request " + std::to_string(ToInt(type)) +
                              " pays into is not built yet; nothing is paid");
            return;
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
