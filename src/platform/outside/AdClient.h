#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The advertising client: one object per placement, each made with the zone identifier of the
// maker's advertising account. Every event comes on the main thread, in a later frame than the
// call that caused it. An event nobody has set is dropped.

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void SetRefreshInterval(int seconds) = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; it loads again only when asked.
    virtual void Remove() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    std::function<void()> onLoaded;
    std::function<void(const std::string& reason)> onFailed;
    std::function<void()> onClicked;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // A shown ad is used up: load again for the next one.
    virtual void Show() = 0;
    // The ad covers the screen and takes the back key, from its show until it closes.
    virtual bool IsShowing() const = 0;

    std::function<void()> onLoaded;
    std::function<void()> onShown;
    std::function<void(const std::string& reason)> onFailed;
    std::function<void()> onClosed;
};

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // The video covers the screen and takes the back key, from its show until it closes.
    virtual bool IsShowing() const = 0;

    std::function<void()> onLoaded;
    std::function<void()> onShown;
    std::function<void(const std::string& reason)> onFailed;
    // The player watched to the end and earned the reward. A real network may say so more than once.
    std::function<void()> onCompleted;
    std::function<void()> onSkipped;
    std::function<void()> onClosed;
};

class AdClient {
public:
    virtual ~AdClient() = default;
    // verticalPosition: the banner's top, in density-independent pixels from the top of the screen.
    virtual std::unique_ptr<BannerAd> MakeBanner(const std::string& zoneId, float verticalPosition) = 0;
    virtual std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& zoneId) = 0;
    virtual std::unique_ptr<RewardedVideoAd> MakeRewardedVideo(const std::string& zoneId) = 0;
};

}  // namespace platform
