#pragma once

#include <memory>

#include "platform/Scene.h"
#include "platform/Time.h"

namespace testing_support {

// Drives a scene on the virtual clock: every frame is exactly 1/60 s of game and real time.
class HeadlessGame {
public:
    HeadlessGame();

    platform::Scene& GetScene() { return *scene; }
    platform::Node& Root() { return scene->Root(); }

    void StepFrames(int frames);
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds);
    float Time() const { return scene->GetClock().Time(); }
    std::int64_t Frame() const { return scene->GetClock().FrameCount(); }

private:
    std::unique_ptr<platform::Scene> scene;
};

}  // namespace testing_support
