#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

// Time is kept as whole ticks of 1/3000 s: a frame (1/60 s), the fixed step (0.02 s) and every
// delay the game names (multiples of 0.01 s) are whole numbers, so no wait drifts by a frame.
using Ticks = std::int64_t;

constexpr Ticks ticksPerSecond = 3000;
constexpr int framesPerSecond = 60;
constexpr Ticks ticksPerFrame = ticksPerSecond / framesPerSecond;
constexpr Ticks ticksPerFixedStep = 60;
constexpr float fixedDeltaTime = 0.02f;

// Rounds to the nearest tick, so a single-precision 0.05f is exactly three frames.
inline Ticks SecondsToTicks(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(ticksPerSecond)));
}

constexpr double TicksToSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
}

}  // namespace platform
