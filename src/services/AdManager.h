#pragma once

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
};
