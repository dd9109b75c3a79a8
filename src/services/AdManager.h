#pragma once

#include <functional>

#include "core/DataMaster.h"

// The advertising wrapper. Only the operations the player state store and the stage flow call exist so far; each is
// recorded in the scene's CallLog.
class AdManager {
public:
    // The current scene's advertising wrapper; null when the scene has none.
    static AdManager* GetInstance();

    void HideAllAds();
    void SetRemoveAds(bool isOn);
    // The stage start hides the banner; the next stage preloads the native ad.
    void HideBannerAD();
    void PreLoadNativeAds();

    // The rewarded video: what the next one pays for, asking for it, and its completion. No video
    // client is connected yet: every request completes at once.
    void SetAdRequestType(DataMaster::AdRequestType type) { adRequestType = type; }
    void LoadRewardAD();
    void RewardedVideoAdRewardedEvent();
    // Pays a completed video into the screens it pays for; the scene connects it.
    std::function<void(DataMaster::AdRequestType)> onRewarded;

private:
    DataMaster::AdRequestType adRequestType = DataMaster::AdRequestType::End;
};
