#include "platform/FrameAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace platform {

namespace {
constexpr std::string_view runName = "FrameAnimator";
}

void FrameAnimator::AddState(std::string name, float lengthSeconds, bool loop, Pose pose) {
    if (!(lengthSeconds > 0.0f)) {
        LogWarning("FrameAnimator on " + GetNode().Path() + ": state '" + name + "' needs a length above 0; it is not added");
        return;
    }
    states[std::move(name)] = State{lengthSeconds, loop, std::move(pose)};
}

void FrameAnimator::Play(std::string_view state, int layer, float time) {
    if (layer != 0 || states.find(state) == states.end()) {
        LogWarning("FrameAnimator on " + GetNode().Path() + " has no state '" + std::string(state) + "' on layer " +
                   std::to_string(layer) + "; nothing plays");
        return;
    }
    current = std::string(state);
    normalizedTime = std::max(0.0f, time);
    if (!enabled) return;
    Apply();
    Resume();
}

void FrameAnimator::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (enabled) {
        Resume();
    } else {
        GetNode().StopSequence(runName);
    }
}

float FrameAnimator::StateLength(std::string_view state) const {
    auto found = states.find(state);
    return found == states.end() ? 0.0f : found->second.length;
}

void FrameAnimator::OnActiveChanged(bool activeInHierarchy) {
    if (activeInHierarchy) Resume();
}

void FrameAnimator::Apply() {
    auto found = states.find(current);
    if (found == states.end() || !found->second.pose) return;
    const State& state = found->second;
    const float t = state.loop ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.0f);
    state.pose(GetNode(), t);
}

void FrameAnimator::Resume() {
    if (!enabled || current.empty() || !GetNode().ActiveInHierarchy()) return;
    GetNode().StopSequence(runName);
    GetNode().StartSequence(Run(), std::string(runName));
}

Sequence FrameAnimator::Run() {
    while (true) {
        auto found = states.find(current);
        if (found == states.end()) co_return;
        if (!found->second.loop && normalizedTime >= 1.0f) co_return;
        co_await WaitFrame{};
        found = states.find(current);
        if (found == states.end()) co_return;
        normalizedTime += Scene::Current().GetClock().DeltaTime() / found->second.length;
        Apply();
    }
}

}  // namespace platform
