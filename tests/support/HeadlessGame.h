#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Scene.h"
#include "platform/Time.h"
#include "scene/MainScene.h"

namespace testing_support {

// The whole game scene, built as the app builds it but with an in-memory preferences store, run on
// the virtual clock: every frame is exactly 1/60 s of game and real time, nothing is drawn.
class HeadlessGame {
public:
    // Tests deal the same boards on every run; pass no seed (std::nullopt) to deal them as a
    // player's run does.
    static constexpr std::uint64_t testSeed = 20240601;
    explicit HeadlessGame(std::unique_ptr<platform::Preferences> preferences = nullptr,
                          std::optional<std::uint64_t> boardSeed = testSeed);

    MainScene& Main() { return *mainScene; }
    platform::Scene& GetScene() { return mainScene->GetScene(); }
    platform::Node& Root() { return GetScene().Root(); }

    void StepFrames(int frames);
    // Steps whole frames until at least `seconds` more game time has passed.
    void StepSeconds(double seconds);
    float Time() { return GetScene().GetClock().Time(); }
    std::int64_t Frame() { return GetScene().GetClock().FrameCount(); }

    // A finger on the screen, in world units; it stays down until Release.
    void TouchWorld(platform::Vec2 world);
    void Release();

    // Stops the title sequence, so that the scene stays as it starts: for tests of parts that must
    // not see the title's start-up work (loading bar, preloads, the map).
    void HoldTitle();

    // The object at a path from the scene root ("Canvas/Title/TapPrompt"), or a test failure.
    platform::Node& NodeAt(const std::string& path);

private:
    std::unique_ptr<MainScene> mainScene;
    platform::Vec2 lastTouch;
};

}  // namespace testing_support
