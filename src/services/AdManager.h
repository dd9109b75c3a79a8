#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/DataMaster.h"
#include "platform/SequenceOwner.h"
#include "platform/outside/AdClient.h"

namespace platform {
class Device;
class Image;
class Node;
class Preferences;
class Text;
}  // namespace platform

// The advertising wrapper, the only place that talks to the advertising client: a banner, an
// in-game and a title interstitial, and the rewarded video whose completion pays the player for
// what was asked. With ads removed, banner and interstitial operations do nothing; rewarded
// videos still run.
class AdManager : public platform::SequenceOwner {
public:
    struct Zones {
        std::string banner;
        std::string interstitial;
        std::string interstitialTitle;
        std::string rewardedVideo;
    };
    // The banner's top in density-independent pixels on a 1280-pixel-high, 160-dpi screen.
    static constexpr float bannerTop = 1170.0f;
    static constexpr int bannerRefreshSeconds = 60;
    // The dark wait frame of a rewarded-video request lasts this long in game time.
    static constexpr float rewardWaitSeconds = 4.0f;

    // A zone left empty makes no client for its placement; the operations that need it do nothing.
    AdManager(platform::Scheduler& scheduler, platform::AdClient& client, platform::Preferences& prefs,
              const platform::Device& device, Zones zones);

    // The current scene's advertising wrapper; null when the scene has none.
    static AdManager* GetInstance();

    void Init();
    // Whether the placements were made.
    bool IsInitialised() const { return isInitialised; }
    void SetRemoveAds(bool isOn);
    void HideAllAds();
    void RemoveNativeAds();
    void PreLoadNativeAds();
    void PreLoadBannerAD();
    void LoadBannerAD();
    void HideBannerAD();
    void PreLoadInterstitialAD();
    void LoadInterstitialAD();
    void LoadInterstitialRankAD();
    int GetAdCount() const { return adCount; }
    void PreLoadInterstitialTitleAD();
    bool IsLoadedInterstitialTitleAD() const;
    void LoadInterstitialTitleAD();
    void SetAdRequestType(DataMaster::AdRequestType type) { adRequestType = type; }
    DataMaster::AdRequestType AdRequestType() const { return adRequestType; }
    void LoadRewardAD();
    void PreLoadRewardAD();
    void OnFinishedRewardAd();
    // The application going to the background and back.
    void OnApplicationPause(bool isPaused);

    // Event handlers of the advertising client, registered by Init.
    void OnLoadedBannerAD();
    void OnFailedToLoadBannerAD();
    void OnClickedBannerAD() {}
    void InterstitialAdReadyEvent() {}
    void InterstitialAdShowSucceededEvent() {}
    void InterstitialAdLoadFailedEvent() {}
    void InterstitialAdClosedEvent() { PreLoadInterstitialAD(); }
    void InterstitialTitleAdReadyEvent() {}
    void InterstitialTitleAdShowSucceededEvent() {}
    void InterstitialTitleAdLoadFailedEvent() {}
    void InterstitialTitleAdClosedEvent() {}
    void RewardedVideoAdLoadEvent() { isLoadingAd = false; }
    void RewardedVideoAdShowEvent();
    void RewardedVideoAdFailEvent() { isLoadingAd = false; }
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdSkipEvent();
    void RewardedVideoAdClosedEvent();

    bool IsRemovedAds() const { return isRemovedAds; }
    bool IsBannerAdLoaded() const { return isBannerAdLoaded; }
    bool IsLoadingAd() const { return isLoadingAd; }
    // An interstitial or a video covers the screen: the back key is the ad's, not the game's.
    bool IsShowingFullScreenAD() const;
    bool HasBanner() const { return banner != nullptr; }

    // The dark layer that blocks input while a video is asked for; the scene connects it to the
    // lobby's wait frame.
    std::function<void(bool isOn)> onWaitFrame;

    // The native-ad layout, set by the scene; it is only ever hidden. One not set is left alone.
    platform::Image* nativeAdIconImage = nullptr;
    platform::Node* nativeAdIconQuad = nullptr;
    platform::Image* nativeAdMainImage = nullptr;
    platform::Node* nativeAdMainQuad = nullptr;
    platform::Image* nativeAdLogoImage = nullptr;
    platform::Node* nativeAdLogoQuad = nullptr;
    platform::Text* nativeAdHeadText = nullptr;
    platform::Text* nativeAdMainText = nullptr;
    platform::Text* nativeAdAdvText = nullptr;
    platform::Text* nativeAdCallText = nullptr;
    platform::Node* nativeAdCallTextButton = nullptr;

private:
    void SetWaitFrame(bool isOn);
    platform::Sequence PlayRewardWait();
    // The gold video's popup: shown, its coin sound, closed (defined with the payouts).
    platform::Sequence PlayGoldRewardEffect();
    // The payout of one completed video, by the recorded request (defined with the screens it pays into).
    void PayReward(DataMaster::AdRequestType type);

    platform::AdClient& client;
    platform::Preferences& prefs;
    const platform::Device& device;
    Zones zones;

    std::unique_ptr<platform::BannerAd> banner;
    std::unique_ptr<platform::InterstitialAd> interstitial;
    std::unique_ptr<platform::InterstitialAd> interstitialTitle;
    std::unique_ptr<platform::RewardedVideoAd> reward;
    DataMaster::AdRequestType adRequestType = DataMaster::AdRequestType::End;
    bool isRemovedAds = false;
    bool isInitialised = false;
    bool isNativeAdLoaded = false;
    bool isBannerAdLoaded = false;
    bool isLoadingAd = false;
    int adCount = 0;
    // Set when a video is shown, cleared by its first completion: a network that reports one
    // video completed twice pays once.
    bool isRewardPending = false;
};
