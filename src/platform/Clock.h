#pragma once

#include <cstdint>

#include "platform/Time.h"

namespace platform {

// Game time, real time and the frame count. Only the frame loop advances it: the app's real driver
// with measured real time, tests' virtual driver with exactly one frame of each.
class Clock {
public:
    Ticks GameTicks() const { return gameTicks; }
    Ticks RealTicks() const { return realTicks; }
    std::int64_t FrameCount() const { return frameCount; }

    float Time() const { return static_cast<float>(TicksToSeconds(gameTicks)); }
    float RealtimeSinceStartup() const { return static_cast<float>(TicksToSeconds(realTicks)); }
    float DeltaTime() const { return 1.0f / static_cast<float>(framesPerSecond); }

    // Game time moves one frame per frame, whatever the real delay: a slow frame slows the game
    // down instead of skipping physics or waits.
    void BeginFrame(Ticks realDelta) {
        ++frameCount;
        gameTicks += ticksPerFrame;
        realTicks += realDelta > 0 ? realDelta : 0;
    }

private:
    Ticks gameTicks = 0;
    Ticks realTicks = 0;
    std::int64_t frameCount = 0;
};

}  // namespace platform
