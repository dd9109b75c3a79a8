#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/outside/AdClient.h"

namespace platform {

class Node;
class Scene;

// Advertising on a desktop: placeholders a player can see. A banner is a labelled strip; an
// interstitial or a rewarded video is a labelled full-screen "video" that counts down a few
// seconds and then completes, or fails, skips or completes twice when scripted so.
class LocalAdClient final : public AdClient {
public:
    enum class Kind { Banner, Interstitial, RewardedVideo };
    struct Behaviour {
        enum class Load { Succeed, Fail, Never };
        enum class Show { Complete, CompleteTwice, Skip, Fail };
        Load load = Load::Succeed;
        double loadSeconds = 1.0;  // real time until a load answers
        Show show = Show::Complete;
        double videoSeconds = 3.0;  // how long a placeholder video runs
    };
    static constexpr int kindCount = 3;
    // Placeholder sizes in reference pixels of the 720x1280 canvas.
    static constexpr float bannerHeight = 100.0f;

    explicit LocalAdClient(Scene& scene) : scene(scene) {}

    std::unique_ptr<BannerAd> MakeBanner(const std::string& zoneId, float verticalPosition) override;
    std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& zoneId) override;
    std::unique_ptr<RewardedVideoAd> MakeRewardedVideo(const std::string& zoneId) override;

    void SetBehaviour(Kind kind, Behaviour behaviour) { behaviours[static_cast<std::size_t>(kind)] = behaviour; }
    const Behaviour& GetBehaviour(Kind kind) const { return behaviours[static_cast<std::size_t>(kind)]; }

    Scene& GetScene() const { return scene; }
    // The interface layer the placeholders draw on, above everything else; made at first use.
    Node& Layer();

private:
    Scene& scene;
    std::array<Behaviour, kindCount> behaviours{};
    Node* layer = nullptr;
};

}  // namespace platform
