// The rewarded-video buttons of the player-data manager: each records its request with the
// advertising wrapper and asks it for a video.
#include "core/PlayerInfoManager.h"
#include "services/AdManager.h"

void PlayerInfoManager::OnClickedRewardToExtraAd1ItemButton() {
    AdManager* ads = AdManager::GetInstance();
    if (ads == nullptr) return;
    ads->SetAdRequestType(DataMaster::AdRequestType::ExtraAdItem1);
    ads->LoadRewardAD();
}
