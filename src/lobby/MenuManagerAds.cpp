// The lobby controller's calls into the advertising wrapper: the placements made at the title,
// their preloads, and the interstitial after a stage.

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "services/AdManager.h"

namespace {

constexpr float endGameAdDelaySeconds = 0.5f;
// The first stages end without an interstitial.
constexpr int lastStageWithoutAd = 4;

}  // namespace

void MenuManager::InitAd() {
    // The scene makes the placements as it starts, so that a stage started at once has them; made
    // again they would forget what they had loaded.
    AdManager* ads = AdManager::GetInstance();
    if (ads != nullptr && !ads->IsInitialised()) ads->Init();
}

void MenuManager::LoadAd() {
    AdManager* ads = AdManager::GetInstance();
    if (ads == nullptr) return;
    ads->PreLoadBannerAD();
    ads->PreLoadInterstitialAD();
    ads->PreLoadRewardAD();
    ads->PreLoadNativeAds();
}

platform::Sequence MenuManager::PlayLoadEndGameAd() {
    co_await platform::WaitSeconds{endGameAdDelaySeconds};
    AdManager* ads = AdManager::GetInstance();
    if (ads == nullptr) co_return;
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player != nullptr && player->StageNum() > lastStageWithoutAd) ads->LoadInterstitialRankAD();
    ads->PreLoadNativeAds();
}
