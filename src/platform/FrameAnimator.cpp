// Frame animations played by state name.
#include "platform/FrameAnimator.h"

#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {

void FrameAnimator::Play(std::string_view state, int layer, float time) {
    if (layer != 0 || !HasState(state)) {
        LogWarning("FrameAnimator on " + GetNode().Path() + " has no state '" + std::string(state) + "' on layer " +
                   std::to_string(layer) + "; nothing plays");
        return;
    }
    Start(state, time);
}

// An unknown state still enables the animator, and Play then logs the refusal. A known one goes to
// StartEnabled in a single step.
void FrameAnimator::PlayEnabled(std::string_view state, float time) {
    if (!HasState(state)) {
        SetEnabled(true);
        Play(state, 0, time);
        return;
    }
    StartEnabled(state, time);
}

void FrameAnimator::Replay(std::string_view state, float time) {
    // Restart is kept for an enabled animator and a known state; other cases need the enabling or
    // the refusal that PlayEnabled gives.
    if (!IsEnabled() || !HasState(state)) return PlayEnabled(state, time);
    Restart(state, time);
}

}  // namespace platform
