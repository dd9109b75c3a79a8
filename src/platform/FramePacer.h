#pragma once

#include <cstdint>

#include "platform/Time.h"

namespace platform {

// The real driver's clock: measures real time with the performance counter and holds each frame
// to its share of a second.
class FramePacer {
public:
    explicit FramePacer(int targetFrameRate = framesPerSecond);

    // Waits until the next frame is due; the real time since the last one.
    Ticks WaitForNextFrame();
    // Measures afresh from now, so that time spent outside the frame loop is not counted twice.
    void Restart();

private:
    std::uint64_t frequency;
    std::uint64_t frameLength;
    std::uint64_t last = 0;
    std::uint64_t deadline = 0;
    std::uint64_t remainder = 0;  // counter units short of a whole tick, carried so real time never drifts
};

}  // namespace platform
