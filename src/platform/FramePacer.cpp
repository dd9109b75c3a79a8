/*
 * Paces frames against a deadline that moves on by one frame length per call, and reports the real
 * time between calls in ticks. The constructor and Restart set the starting point for both.
 */
#include "platform/FramePacer.h"

#include <SDL.h>

namespace platform {

FramePacer::FramePacer(int targetFrameRate)
    : frequency(SDL_GetPerformanceFrequency()),
      frameLength(frequency / static_cast<std::uint64_t>(targetFrameRate > 0 ? targetFrameRate : framesPerSecond)) {
    Restart();
}

Ticks FramePacer::WaitForNextFrame() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < deadline) {
        SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    // A frame that ran late starts the schedule afresh instead of rushing the ones after it.
    deadline = now > deadline + frameLength ? now + frameLength : deadline + frameLength;
    const std::uint64_t scaled = (now - last) * static_cast<std::uint64_t>(ticksPerSecond) + remainder;
    last = now;
    // Carries what the division drops: a scaled value of 2500 at frequency 1000 returns 2 ticks
    // and leaves 500 for the next call.
    remainder = scaled % frequency;
    return static_cast<Ticks>(scaled / frequency);
}

void FramePacer::Restart() {
    last = SDL_GetPerformanceCounter();
    deadline = last + frameLength;
    remainder = 0;
}

}  // namespace platform
