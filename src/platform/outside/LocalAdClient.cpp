// The local advertising client: placeholder banner and videos drawn over the game, answering
// loads and shows as scripted, in later frames.
#include "platform/outside/LocalAdClient.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Widgets.h"

namespace platform {

namespace {

constexpr const char* clientName = "ads";
// Above every layer of the game.
constexpr int adLayerSortingOrder = 1000;
constexpr float canvasWidth = static_cast<float>(Input::screenWidth);
constexpr float canvasHeight = static_cast<float>(Input::screenHeight);
// The density at which one density-independent pixel is exactly one screen pixel.
constexpr float referenceDpi = 160.0f;

// The prefix of a placement's recorded calls. The return after the switch is reached only by a
// value outside the enumerators.
const char* KindName(LocalAdClient::Kind kind) {
    switch (kind) {
        case LocalAdClient::Kind::Banner: return "banner";
        case LocalAdClient::Kind::Interstitial: return "interstitial";
        case LocalAdClient::Kind::RewardedVideo: return "rewardedVideo";
    }
    return "banner";
}

// The label is centred y units above its parent's origin, in a box 1.6 times as high as the font:
// size 30 gives 48. The returned reference lets the caller rewrite the text later.
Text& AddLabel(Node& parent, const char* name, std::string text, float y, int fontSize, Color color) {
    Node& node = parent.AddChild(name);
    node.localPosition = {0.0f, y, 0.0f};
    auto& label = node.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.size = {640.0f, static_cast<float>(fontSize) * 1.6f};
    return label;
}

// The panel is also the hit area of a Button put on the same node, and it takes touches unless the
// caller clears raycastTarget.
Image& AddPanel(Node& node, Vec2 size, Color color) {
    auto& image = node.AddComponent<Image>();
    image.SetSize(size);
    image.color = color;
    return image;
}

// What every placement shares: its zone, its client, the recording of its calls and the answers
// it posts, which die with it.
class Placement {
public:
    Placement(LocalAdClient& client, LocalAdClient::Kind kind, std::string zoneId)
        : client(client), kind(kind), zoneId(std::move(zoneId)) {}

protected:
    void Record(const char* call) {
        // Gives entries such as "rewardedVideo.Show" with the zone as their detail.
        client.GetScene().OutsideCalls().Record(clientName, std::string(KindName(kind)) + "." + call, zoneId);
    }
    const LocalAdClient::Behaviour& Behaviour() const { return client.GetBehaviour(kind); }
    void Post(std::function<void()> answer, double seconds = 0.0) {
        // The queue holds the token only weakly. Once the placement is destroyed the token expires
        // and its waiting answers are dropped, which is why they may capture `this`.
        client.GetScene().Answers().Post(std::move(answer), SecondsToTicks(seconds), token);
    }
    // Answers the load as scripted; onLoaded runs after `loaded` is set.
    void AnswerLoad(const std::function<void()>& onLoaded, const std::function<void(const std::string&)>& onFailed) {
        // The handlers are captured by reference, so they must be the ad's own members and not
        // temporaries. In return, a handler set after Load but before the answer is still the one
        // called.
        switch (Behaviour().load) {
            case LocalAdClient::Behaviour::Load::Succeed:
                Post(
                    [this, &onLoaded] {
                        // Set before the handler runs, so that the handler can call Show at once.
                        loaded = true;
                        if (onLoaded) onLoaded();
                    },
                    Behaviour().loadSeconds);
                break;
            case LocalAdClient::Behaviour::Load::Fail:
                Post(
                    [this, &onFailed] {
                        // A failed load also gives up an ad loaded earlier.
                        loaded = false;
                        if (onFailed) onFailed("no fill");
                    },
                    Behaviour().loadSeconds);
                break;
            case LocalAdClient::Behaviour::Load::Never: break;
        }
    }

    LocalAdClient& client;
    LocalAdClient::Kind kind;
    std::string zoneId;
    bool loaded = false;
    // Only its lifetime matters, not its value. The placement must stay its sole owner, or answers
    // could outlive the placement.
    AnswerToken token = std::make_shared<int>(0);
};

// The banner's strip is a node in the ad layer, built at the first successful Show, hidden and
// shown again by Hide and Show, and destroyed by Remove or with the banner.
class LocalBanner final : public BannerAd, private Placement {
public:
    LocalBanner(LocalAdClient& client, std::string zoneId, float verticalPosition)
        : Placement(client, LocalAdClient::Kind::Banner, std::move(zoneId)), verticalPosition(verticalPosition) {}
    // The scene's tree holds the strip and the strip's button captures `this`, so the strip has to
    // go with the banner.
    ~LocalBanner() override { Take(); }

    // A placeholder has one picture only, so a refresh would change nothing.
    void SetRefreshInterval(int seconds) override {
        // Recorded directly because the detail here is the interval, such as "30 s", and not the
        // zone.
        client.GetScene().OutsideCalls().Record(clientName, "banner.SetRefreshInterval", std::to_string(seconds) + " s");
    }
    void Load() override {
        Record("Load");
        AnswerLoad(onLoaded, onFailed);
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        Record("Show");
        // A Show that comes too early is not remembered and reports no failure; it has to be
        // called again after onLoaded.
        if (!loaded) return;
        Strip().SetActive(true);
    }
    void Hide() override {
        Record("Hide");
        // The strip and the loaded state are kept, so a later Show needs no new load.
        if (strip != nullptr) strip->SetActive(false);
    }
    void Remove() override {
        Record("Remove");
        Take();
        loaded = false;
    }
    void Pause() override { Record("Pause"); }
    void Resume() override { Record("Resume"); }

private:
    Node& Strip() {
        if (strip != nullptr) return *strip;
        strip = &client.Layer().AddChild("AdBanner");
        // Under any full-screen ad, as a phone's banner view lies under the ad's own screen.
        strip->SetSiblingIndex(0);
        strip->localPosition = {0.0f, CentreY(), 0.0f};
        AddPanel(*strip, {canvasWidth, LocalAdClient::bannerHeight}, {0.96f, 0.84f, 0.32f, 1.0f});
        // The click is posted like the other answers, so onClicked runs in a later frame and never
        // inside the button press.
        strip->AddComponent<Button>().onClick = [this] {
            Post([this] {
                if (onClicked) onClicked();
            });
        };
        AddLabel(*strip, "Label", "Ad banner - placeholder", 0.0f, 30, {0.2f, 0.16f, 0.08f, 1.0f});
        return *strip;
    }
    // The position is in density-independent pixels from the top: the screen's density and height
    // turn it into reference pixels, kept on the screen.
    float CentreY() const {
        const Device& device = client.GetScene().GetDevice();
        // Without a known screen height the canvas height stands in, which avoids dividing by
        // zero.
        const float screenHeight = device.ScreenHeight() > 0 ? static_cast<float>(device.ScreenHeight()) : canvasHeight;
        // Density-independent pixels become screen pixels, then canvas pixels: 50 at 320 dpi is
        // 100 screen pixels, and on a screen 2560 high that is 50 of the canvas's 1280.
        const float top = verticalPosition * device.Dpi() / referenceDpi * canvasHeight / screenHeight;
        // A value that is not finite counts as the top edge. The upper limit leaves room for the
        // banner's full height at the bottom.
        const float clampedTop = std::clamp(std::isfinite(top) ? top : 0.0f, 0.0f, canvasHeight - LocalAdClient::bannerHeight);
        // Turns a distance down from the top into a centre position with y up: half the canvas,
        // less the top, less half the banner.
        return canvasHeight * 0.5f - clampedTop - LocalAdClient::bannerHeight * 0.5f;
    }
    void Take() {
        if (strip != nullptr) strip->Destroy();
        strip = nullptr;
    }

    float verticalPosition;
    Node* strip = nullptr;
};

// The full-screen placeholder of an interstitial or a rewarded video.
class LocalVideo : private Placement {
public:
    // Refers to the owning ad's public handlers instead of copying them, since they are usually
    // set after the ad is made. The two pointers are null for an interstitial, which has no such
    // events.
    struct Events {
        std::function<void()>& onShown;
        std::function<void(const std::string&)>& onFailed;
        std::function<void()>* onCompleted;  // rewarded videos only
        std::function<void()>* onSkipped;
        std::function<void()>& onClosed;
    };

    LocalVideo(LocalAdClient& client, LocalAdClient::Kind kind, std::string zoneId, Events events)
        : Placement(client, kind, std::move(zoneId)), events(events) {}
    ~LocalVideo() { TakeOverlay(); }

    void Load(const std::function<void()>& onLoaded) {
        Record("Load");
        AnswerLoad(onLoaded, events.onFailed);
    }
    bool IsLoaded() const { return loaded; }
    // The overlay pointer doubles as the showing state, so it must be cleared whenever the overlay
    // is destroyed.
    bool IsShowing() const { return overlay != nullptr; }
    void Show() {
        Record("Show");
        if (!loaded || overlay != nullptr || Behaviour().show == LocalAdClient::Behaviour::Show::Fail) {
            // The first reason that holds is given. A second Show during a video usually says
            // "nothing loaded", because the first one used the ad up; "already showing" needs
            // another load to have succeeded meanwhile.
            const std::string reason = !loaded ? "nothing loaded" : overlay != nullptr ? "already showing" : "playback failed";
            Post([this, reason] {
                if (events.onFailed) events.onFailed(reason);
            });
            // A scripted failure uses up the ad. Under other scripts, an ad refused because one is
            // already showing stays loaded.
            if (Behaviour().show == LocalAdClient::Behaviour::Show::Fail) loaded = false;
            return;
        }
        loaded = false;
        BuildOverlay();
        // Posted before the countdown starts, so onShown is delivered ahead of the reward, skip
        // and close answers.
        Post([this] {
            if (events.onShown) events.onShown();
        });
        // Length and ending are read now and passed by value; changing the script later does not
        // affect a running video.
        overlay->StartSequence(Play(Behaviour().videoSeconds, Behaviour().show), "PlayPlaceholderVideo");
    }

private:
    bool IsRewarded() const { return kind == LocalAdClient::Kind::RewardedVideo; }

    void BuildOverlay() {
        overlay = &client.Layer().AddChild(IsRewarded() ? "AdRewardedVideo" : "AdInterstitial");
        // Covers the whole canvas and keeps raycastTarget on, so touches beside the button meet
        // this panel and not the game below.
        AddPanel(*overlay, {canvasWidth, canvasHeight}, {0.04f, 0.04f, 0.07f, 0.94f});
        const Color dim{0.7f, 0.72f, 0.8f, 1.0f};
        const Color bright{1.0f, 1.0f, 1.0f, 1.0f};
        AddLabel(*overlay, "Heading", "Advertisement", 440.0f, 40, dim);
        Node& screen = overlay->AddChild("Screen");
        screen.localPosition = {0.0f, 140.0f, 0.0f};
        AddPanel(screen, {600.0f, 340.0f}, {0.2f, 0.23f, 0.33f, 1.0f}).raycastTarget = false;
        AddLabel(screen, "Title", "Placeholder video", 40.0f, 44, bright);
        AddLabel(screen, "Zone", "zone " + zoneId, -60.0f, 22, dim);
        AddLabel(*overlay, "Kind", IsRewarded() ? "Rewarded video" : "Interstitial", -110.0f, 36, bright);
        countdown = &AddLabel(*overlay, "Countdown", {}, -190.0f, 34, dim);

        Node& button = overlay->AddChild(IsRewarded() ? "AdSkipButton" : "AdCloseButton");
        button.localPosition = {0.0f, -420.0f, 0.0f};
        AddPanel(button, {280.0f, 96.0f}, {0.82f, 0.33f, 0.3f, 1.0f});
        // The button always ends the video as skipped: a rewarded video then gives no reward, and
        // an interstitial simply closes.
        button.AddComponent<Button>().onClick = [this] { Finish(LocalAdClient::Behaviour::Show::Skip); };
        AddLabel(button, "Label", IsRewarded() ? "Skip" : "Close", 0.0f, 36, bright);
    }

    Sequence Play(double seconds, LocalAdClient::Behaviour::Show ending) {
        // Splits the time into whole countdown steps of equal length: 2.5 seconds give 3 steps of
        // about 0.83 seconds, labelled 3, 2, 1. The minimum of one step keeps the division below
        // valid for a length of 0.
        const int whole = std::max(1, static_cast<int>(std::ceil(seconds)));
        for (int left = whole; left > 0; --left) {
            countdown->text = std::string(IsRewarded() ? "Reward in " : "Closes in ") + std::to_string(left) + " s";
            co_await WaitRealSeconds{static_cast<float>(seconds / whole)};
        }
        // Must stay the last step, since it destroys the overlay this sequence was started on.
        Finish(ending);
    }

    // Ends the video as the script or the player's button says. The overlay goes last.
    void Finish(LocalAdClient::Behaviour::Show ending) {
        using Show = LocalAdClient::Behaviour::Show;
        // Lets only the first ending count, so a button press and the end of the countdown cannot
        // both report.
        if (overlay == nullptr) return;
        // Every ending except Skip earns the reward, and CompleteTwice posts it two times. The
        // kind is tested first because the handler pointers are null for interstitials.
        if (IsRewarded() && ending != Show::Skip) {
            const int times = ending == Show::CompleteTwice ? 2 : 1;
            for (int i = 0; i < times; ++i) {
                Post([this] {
                    if (*events.onCompleted) (*events.onCompleted)();
                });
            }
        }
        if (IsRewarded() && ending == Show::Skip) {
            Post([this] {
                if (*events.onSkipped) (*events.onSkipped)();
            });
        }
        // Posted after the reward or skip, so it is delivered after them; answers due at the same
        // time keep their posting order.
        Post([this] {
            if (events.onClosed) events.onClosed();
        });
        // IsShowing turns false here, a frame or more before onClosed arrives.
        TakeOverlay();
    }

    // The countdown label lives inside the overlay, so both pointers are cleared together. Calling
    // this again does nothing.
    void TakeOverlay() {
        if (overlay != nullptr) overlay->Destroy();
        overlay = nullptr;
        countdown = nullptr;
    }

    Events events;
    Node* overlay = nullptr;
    Text* countdown = nullptr;
};

class LocalInterstitial final : public InterstitialAd {
public:
    LocalInterstitial(LocalAdClient& client, std::string zoneId)
        : video(client, LocalAdClient::Kind::Interstitial, std::move(zoneId),
                {onShown, onFailed, nullptr, nullptr, onClosed}) {}
    void Load() override { video.Load(onLoaded); }
    bool IsLoaded() const override { return video.IsLoaded(); }
    void Show() override { video.Show(); }
    bool IsShowing() const override { return video.IsShowing(); }

private:
    // Holds references to the handlers in the base class, which is constructed before this member
    // and destroyed after it.
    LocalVideo video;
};

// Differs from the interstitial in also passing its completed and skipped handlers, which the
// shared video uses for this kind only.
class LocalRewardedVideo final : public RewardedVideoAd {
public:
    LocalRewardedVideo(LocalAdClient& client, std::string zoneId)
        : video(client, LocalAdClient::Kind::RewardedVideo, std::move(zoneId),
                {onShown, onFailed, &onCompleted, &onSkipped, onClosed}) {}
    void Load() override { video.Load(onLoaded); }
    bool IsLoaded() const override { return video.IsLoaded(); }
    void Show() override { video.Show(); }
    bool IsShowing() const override { return video.IsShowing(); }

private:
    LocalVideo video;
};

}  // namespace

// Made when first needed and then shared by all of this client's ads, so banners and videos are
// siblings whose tree order decides which lies on top.
Node& LocalAdClient::Layer() {
    if (layer == nullptr) {
        layer = &scene.Root().AddChild("AdLayer");
        layer->AddComponent<Canvas>().sortingOrder = adLayerSortingOrder;
    }
    return *layer;
}

// Nothing is drawn until the banner is loaded and shown. The banner keeps a reference to this
// client, which must outlive it.
std::unique_ptr<BannerAd> LocalAdClient::MakeBanner(const std::string& zoneId, float verticalPosition) {
    scene.OutsideCalls().Record(clientName, "MakeBanner", zoneId);
    return std::make_unique<LocalBanner>(*this, zoneId, verticalPosition);
}

std::unique_ptr<InterstitialAd> LocalAdClient::MakeInterstitial(const std::string& zoneId) {
    scene.OutsideCalls().Record(clientName, "MakeInterstitial", zoneId);
    return std::make_unique<LocalInterstitial>(*this, zoneId);
}

// The caller owns the ad; destroying it takes down a running video and drops its undelivered
// answers.
std::unique_ptr<RewardedVideoAd> LocalAdClient::MakeRewardedVideo(const std::string& zoneId) {
    scene.OutsideCalls().Record(clientName, "MakeRewardedVideo", zoneId);
    return std::make_unique<LocalRewardedVideo>(*this, zoneId);
}

}  // namespace platform
