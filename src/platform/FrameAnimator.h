#pragma once

#include <string>
#include <string_view>

#include "platform/PoseAnimation.h"

namespace platform {

// A frame animation of its object, played by state name from a normalized time. A disabled
// animator keeps the state it was asked to play but does not advance it.
class FrameAnimator final : public PoseAnimation {
public:
    // Unknown states are refused with a log line. Only layer 0 exists.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    // SetEnabled(true) and Play on layer 0, as one call that starts the run once.
    void PlayEnabled(std::string_view state, float normalizedTime = 0.0f);
    // PlayEnabled, where the state plays already: it goes on from the time given as a fresh
    // start would, without stopping and starting its run.
    void Replay(std::string_view state, float normalizedTime = 0.0f);

    const std::string& CurrentStateName() const { return Current(); }
    float NormalizedTime() const { return Time(); }
};

}  // namespace platform
