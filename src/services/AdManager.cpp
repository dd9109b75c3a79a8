// The advertising wrapper: the four placements over the advertising client, the interstitial
// alternation, the title interstitial's first-launch rule and the rewarded-video request.
#include "services/AdManager.h"

#include <utility>

#include "core/PreferenceKeys.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {

// Runs four ad placements over one client, each held as a pointer that stays null when its zone is
// empty, which is why the operations test the pointer first. Init has to run before them, since it
// makes the ads and connects their events to this object. Interstitials are loaded ahead and shown
// only once ready, with adCount letting in-game requests through alternately. A rewarded video
// goes from LoadRewardAD through the client's events to PayReward; isLoadingAd holds back a second
// load and isRewardPending a second payout.
constexpr float referenceDpi = 160.0f;
constexpr float referenceHeight = 1280.0f;
constexpr const char* rewardWaitName = "PlayRewardWait";

// Ad has to be named by the caller because it appears only in the return type; make runs only for
// a zone that is not empty.
template <typename Ad>
std::unique_ptr<Ad> MakeWhenZoned(const std::string& zone, const char* placement, auto make) {
    if (zone.empty()) {
        platform::LogWarning(std::string("AdManager: no zone for the ") + placement + "; it shows no ads");
        return nullptr;
    }
    return make(zone);
}

}  // namespace

AdManager::AdManager(platform::Scheduler& scheduler, platform::AdClient& client, platform::Preferences& prefs,
                     const platform::Device& device, Zones zones)
    : SequenceOwner(scheduler), client(client), prefs(prefs), device(device), zones(std::move(zones)) {}

AdManager* AdManager::GetInstance() { return platform::Scene::Current().Managers().Find<AdManager>(); }

void AdManager::Init() {
    isInitialised = true;
    isLoadingAd = false;
    isNativeAdLoaded = false;
    isBannerAdLoaded = false;
    // A screen that reports no height is taken as the reference one; the density already falls
    // back to 160 when the screen reports none.
    const float height = device.ScreenHeight() > 0 ? static_cast<float>(device.ScreenHeight()) : referenceHeight;
    // A higher density lowers the result and a taller screen raises it: 320 dpi and 1920 pixels
    // give 0.5 * 1170 * 1.5 = 877.5, while 160 dpi and 1280 pixels give 1170.
    const float bannerPosition = referenceDpi / device.Dpi() * bannerTop * (height / referenceHeight);

    banner = MakeWhenZoned<platform::BannerAd>(zones.banner, "banner", [&](const std::string& zone) {
        return client.MakeBanner(zone, bannerPosition);
    });
    interstitial = MakeWhenZoned<platform::InterstitialAd>(zones.interstitial, "in-game interstitial",
                                                          [&](const std::string& zone) { return client.MakeInterstitial(zone); });
    interstitialTitle = MakeWhenZoned<platform::InterstitialAd>(
        zones.interstitialTitle, "title interstitial", [&](const std::string& zone) { return client.MakeInterstitial(zone); });
    reward = MakeWhenZoned<platform::RewardedVideoAd>(zones.rewardedVideo, "rewarded video",
                                                      [&](const std::string& zone) { return client.MakeRewardedVideo(zone); });

    if (banner) {
        banner->onLoaded = [this] { OnLoadedBannerAD(); };
        banner->onFailed = [this](const std::string&) { OnFailedToLoadBannerAD(); };
        banner->onClicked = [this] { OnClickedBannerAD(); };
    }
    if (interstitial) {
        interstitial->onLoaded = [this] { InterstitialAdReadyEvent(); };
        interstitial->onShown = [this] { InterstitialAdShowSucceededEvent(); };
        interstitial->onFailed = [this](const std::string&) { InterstitialAdLoadFailedEvent(); };
        interstitial->onClosed = [this] { InterstitialAdClosedEvent(); };
    }
    if (interstitialTitle) {
        interstitialTitle->onLoaded = [this] { InterstitialTitleAdReadyEvent(); };
        interstitialTitle->onShown = [this] { InterstitialTitleAdShowSucceededEvent(); };
        interstitialTitle->onFailed = [this](const std::string&) { InterstitialTitleAdLoadFailedEvent(); };
        interstitialTitle->onClosed = [this] { InterstitialTitleAdClosedEvent(); };
    }
    if (reward) {
        reward->onLoaded = [this] { RewardedVideoAdLoadEvent(); };
        reward->onShown = [this] { RewardedVideoAdShowEvent(); };
        reward->onFailed = [this](const std::string&) { RewardedVideoAdFailEvent(); };
        reward->onCompleted = [this] { RewardedVideoAdRewardedEvent(); };
        reward->onSkipped = [this] { RewardedVideoAdSkipEvent(); };
        reward->onClosed = [this] { RewardedVideoAdClosedEvent(); };
    }
    // Starting at 1 lets the first in-game request show an ad instead of being the skipped one.
    adCount = 1;
}

// Only records the choice for later calls to test; HideAllAds is the call that removes the banner.
void AdManager::SetRemoveAds(bool isOn) { isRemovedAds = isOn; }

void AdManager::HideAllAds() {
    if (banner) banner->Remove();
    RemoveNativeAds();
}

void AdManager::RemoveNativeAds() {
    for (platform::Node* node : {nativeAdIconQuad, nativeAdMainQuad, nativeAdLogoQuad, nativeAdCallTextButton}) {
        if (node != nullptr) node->SetActive(false);
    }
    for (platform::Image* image : {nativeAdIconImage, nativeAdMainImage, nativeAdLogoImage}) {
        if (image != nullptr) image->GetNode().SetActive(false);
    }
    for (platform::Text* text : {nativeAdHeadText, nativeAdMainText, nativeAdAdvText}) {
        if (text != nullptr) text->GetNode().SetActive(false);
    }
}

void AdManager::PreLoadNativeAds() { RemoveNativeAds(); }

void AdManager::PreLoadBannerAD() {
    if (isRemovedAds || !banner) return;
    banner->SetRefreshInterval(bannerRefreshSeconds);
    banner->Load();
}

// Shows a banner already reported as loaded, otherwise asks for one; a failed load clears the
// flag, so the next call loads again.
void AdManager::LoadBannerAD() {
    if (isRemovedAds || !banner) return;
    if (isBannerAdLoaded) {
        banner->Show();
    } else {
        PreLoadBannerAD();
    }
}

void AdManager::HideBannerAD() {
    if (banner) banner->Hide();
}

void AdManager::PreLoadInterstitialAD() {
    if (isRemovedAds || !interstitial) return;
    if (!interstitial->IsLoaded()) interstitial->Load();
}

// Alternates between showing and skipping: with adCount at 1 a ready ad is shown and the count
// drops to 0, and the next call only puts it back to 1. When no ad is ready the count stays at 1,
// so a failed attempt does not use up the turn and the next call tries again.
void AdManager::LoadInterstitialAD() {
    if (isRemovedAds || !interstitial) return;
    if (adCount == 0) {
        adCount = 1;
        return;
    }
    if (interstitial->IsLoaded()) {
        adCount = 0;
        interstitial->Show();
    } else {
        PreLoadInterstitialAD();
    }
}

// Leaves adCount alone, so this request is neither skipped by the alternation nor changes whose
// turn comes next.
void AdManager::LoadInterstitialRankAD() {
    if (isRemovedAds || !interstitial) return;
    if (interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        PreLoadInterstitialAD();
    }
}

void AdManager::PreLoadInterstitialTitleAD() {
    if (isRemovedAds || !interstitialTitle) return;
    if (!interstitialTitle->IsLoaded()) interstitialTitle->Load();
}

bool AdManager::IsLoadedInterstitialTitleAD() const {
    return !isRemovedAds && interstitialTitle && interstitialTitle->IsLoaded();
}

void AdManager::LoadInterstitialTitleAD() {
    if (isRemovedAds || !interstitialTitle) return;
    // The very first launch never shows one.
    if (prefs.GetInt(PreferenceKeys::TitleAdCount.name, PreferenceKeys::TitleAdCount.intDefault) == 0) {
        // Saved at once, so that the skipped showing is remembered even if the application ends
        // soon after.
        prefs.SetInt(PreferenceKeys::TitleAdCount.name, 1);
        prefs.Save();
        return;
    }
    // Starts no load when nothing is ready; PreLoadInterstitialTitleAD has to be called
    // beforehand.
    if (interstitialTitle->IsLoaded()) interstitialTitle->Show();
}

// Each request restarts the wait frame, even when a load is already running. A video that is not
// ready is only loaded here, and its load event does not show it, so the player has to ask again.
// SetAdRequestType should come first, because the payout reads the recorded type.
void AdManager::LoadRewardAD() {
    StopSequence(rewardWaitName);
    StartSequence(PlayRewardWait(), rewardWaitName);
    if (isLoadingAd || !reward) return;
    if (reward->IsLoaded()) {
        // Set before Show, so that a completion reported from inside that call would still be
        // paid.
        isRewardPending = true;
        reward->Show();
    } else {
        PreLoadRewardAD();
    }
}

// Bounds the wait: the frame goes away after rewardWaitSeconds even if the client reports nothing,
// and the show, skip and close events can take it down earlier.
platform::Sequence AdManager::PlayRewardWait() {
    SetWaitFrame(true);
    co_await platform::WaitSeconds{rewardWaitSeconds};
    SetWaitFrame(false);
    // The flag is kept while no video is ready, so a load still under way is not started a second
    // time by the next request.
    if (reward && reward->IsLoaded()) isLoadingAd = false;
}

bool AdManager::IsShowingFullScreenAD() const {
    return (interstitial && interstitial->IsShowing()) || (interstitialTitle && interstitialTitle->IsShowing()) ||
           (reward && reward->IsShowing());
}

// Sets the flag before loading, so that an event fired from inside Load clears it rather than
// being overwritten afterwards.
void AdManager::PreLoadRewardAD() {
    if (!reward || isLoadingAd || reward->IsLoaded()) return;
    isLoadingAd = true;
    reward->Load();
}

void AdManager::OnApplicationPause(bool isPaused) {
    if (!banner) return;
    if (isPaused) {
        banner->Pause();
    } else {
        banner->Resume();
    }
}

void AdManager::OnLoadedBannerAD() {
    if (!banner) return;
    isBannerAdLoaded = true;
    // Ads may have been removed while this banner was loading, so one that arrives late is taken
    // away here.
    if (isRemovedAds) banner->Remove();
}

void AdManager::OnFailedToLoadBannerAD() { isBannerAdLoaded = false; }

void AdManager::RewardedVideoAdShowEvent() {
    isLoadingAd = false;
    SetWaitFrame(false);
}

void AdManager::RewardedVideoAdRewardedEvent() {
    SetWaitFrame(false);
    if (!isRewardPending) {
        platform::LogInfo("AdManager: a video reported complete again; it was already paid");
        return;
    }
    // Cleared before paying, so a repeated report that arrives during the payout finds nothing
    // left to pay.
    isRewardPending = false;
    PayReward(adRequestType);
}

// A skipped video loses its claim: a completion reported after this is logged and not paid.
void AdManager::RewardedVideoAdSkipEvent() {
    isLoadingAd = false;
    isRewardPending = false;
    SetWaitFrame(false);
}

// Leaves isRewardPending as it is, so a completion reported only after the close is still paid.
void AdManager::RewardedVideoAdClosedEvent() {
    isLoadingAd = false;
    SetWaitFrame(false);
    // Fetches the next video ahead of time; isLoadingAd has to be cleared first, or this call
    // would return without loading.
    PreLoadRewardAD();
}

void AdManager::SetWaitFrame(bool isOn) {
    if (onWaitFrame) onWaitFrame(isOn);
}
