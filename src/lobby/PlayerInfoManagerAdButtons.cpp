// The rewarded-video buttons of the player-data manager: each records its request with the
// advertising wrapper and asks it for a video.
#include "core/PlayerInfoManager.h"
#include "services/AdManager.h"

namespace {

using Request = DataMaster::AdRequestType;

constexpr int smallBonusGold = 5;

// The request is recorded before the video is asked for, so the wrapper already knows what the
// video is for when loading begins. Without an ad manager the tap does nothing.
void AskForVideo(Request request) {
    AdManager* ads = AdManager::GetInstance();
    if (ads == nullptr) return;
    ads->SetAdRequestType(request);
    ads->LoadRewardAD();
}

}  // namespace

void PlayerInfoManager::OnClickedRewardToGoldButton() { AskForVideo(Request::HeartCharge); }
void PlayerInfoManager::OnClickedRewardToBonusGoldButton() { AskForVideo(Request::HeartCharge); }
void PlayerInfoManager::OnClickedRewardToContinueButton() { AskForVideo(Request::ContinueGame); }
void PlayerInfoManager::OnClickedRewardToDailyBonusDoubleButton() { AskForVideo(Request::DailyBonusDouble); }
void PlayerInfoManager::OnClickedRewardToMoreTurnButton() { AskForVideo(Request::MoreTurn); }
void PlayerInfoManager::OnClickedRewardToExtraAd1ItemButton() { AskForVideo(Request::ExtraAdItem1); }
void PlayerInfoManager::OnClickedRewardToExtraAd2ItemButton() { AskForVideo(Request::ExtraAdItem2); }
void PlayerInfoManager::OnClickedRewardToExtraRetryButton() { AskForVideo(Request::ExtraAdRetry); }
void PlayerInfoManager::OnClickedRewardToCollectFailDoubleButton() { AskForVideo(Request::CollectFailDouble); }
void PlayerInfoManager::OnClickedRewardToCollectCompDoubleButton() { AskForVideo(Request::CollectCompDouble); }
void PlayerInfoManager::OnClickedStarRewardAdButton() { AskForVideo(Request::StarReward); }

// Adds its five gold at once and asks for no video.
void PlayerInfoManager::OnClickedRewardToBonusGoldSmallButton() { AddGold(smallBonusGold); }

// The item is not passed in: it is whatever selectedItem holds at the moment of the tap, so that
// field has to be set before this button can be used. Each item has a request of its own, for
// example Rainbow asks with BuyItem2. An item outside the five cases asks for nothing.
void PlayerInfoManager::OnClickedRewardToItemChargeButton() {
    using Item = DataMaster::ItemType;
    switch (selectedItem) {
        case Item::Hammer: AskForVideo(Request::BuyItem1); break;
        case Item::Rainbow: AskForVideo(Request::BuyItem2); break;
        case Item::Pallette: AskForVideo(Request::BuyItem3); break;
        case Item::Bomb: AskForVideo(Request::BuyItem4); break;
        case Item::BombM: AskForVideo(Request::BuyItem5); break;
        default: break;
    }
}
