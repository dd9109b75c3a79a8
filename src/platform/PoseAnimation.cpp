// Timed poses by state name, advanced on the scene's frames.
#include "platform/PoseAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {

namespace {
constexpr std::string_view runName = "PoseAnimation";
}

void PoseAnimation::AddState(std::string name, float lengthSeconds, bool loop, Pose pose) {
    // Negated so that a NaN length is refused along with zero and negative ones.
    if (!(lengthSeconds > 0.0f)) {
        LogWarning("Animation on " + GetNode().Path() + ": state '" + name + "' needs a length above 0; it is not added");
        return;
    }
    // Adding a name again replaces the whole state, and the events added to it go too.
    states[std::move(name)] = State{lengthSeconds, loop, std::move(pose), {}};
}

void PoseAnimation::AddEvent(std::string_view state, float at, std::function<void()> event) {
    auto found = states.find(state);
    if (found == states.end() || !(at >= 0.0f && at <= 1.0f)) {
        LogWarning("Animation on " + GetNode().Path() + ": no event at " + std::to_string(at) + " of state '" +
                   std::string(state) + "'");
        return;
    }
    found->second.events.push_back({at, std::move(event)});
}

// Disabling keeps the current state and its elapsed ticks, so enabling again goes on from the same
// time.
void PoseAnimation::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (enabled) {
        Resume();
    } else {
        StopSequence(runName);
    }
}

float PoseAnimation::StateLength(std::string_view state) const {
    auto found = states.find(state);
    return found == states.end() ? 0.0f : found->second.length;
}

float PoseAnimation::Time() const {
    auto found = states.find(current);
    if (found == states.end()) return startTime;
    const double length = static_cast<double>(SecondsToTicks(found->second.length));
    // Started at 0.25, a state gives 0.75 after half its length; after two lengths a looping one
    // gives 2.25 and a held one stays at 1. The divisor is kept to at least one tick.
    const double time = static_cast<double>(startTime) + static_cast<double>(elapsed) / std::max(1.0, length);
    return static_cast<float>(found->second.loop ? time : std::min(time, 1.0));
}

void PoseAnimation::Start(std::string_view state, float time) {
    current = std::string(state);
    startTime = std::max(0.0f, time);
    elapsed = 0;
    // While disabled, the state is only noted: no pose is applied and no run starts until the
    // animation is enabled.
    if (!enabled) return;
    Apply();
    Resume();
}

void PoseAnimation::Restart(std::string_view state, float time) {
    if (!enabled || current != state) return Start(state, time);
    startTime = std::max(0.0f, time);
    elapsed = 0;
    Apply();
    // A fresh run of a held state that has reached its end would end at once.
    const bool runs = states.find(current)->second.loop || Time() < 1.0f;
    if (!runs || !RestartFrameWait(run)) Resume();
}

void PoseAnimation::StartEnabled(std::string_view state, float time) {
    enabled = true;
    Start(state, time);
}

void PoseAnimation::Stop() {
    StopSequence(runName);
    current.clear();
    startTime = 0.0f;
    elapsed = 0;
}

void PoseAnimation::OnActiveChanged(bool activeInHierarchy) {
    Behaviour::OnActiveChanged(activeInHierarchy);
    if (activeInHierarchy) Resume();
}

void PoseAnimation::Apply() {
    auto found = states.find(current);
    if (found == states.end() || !found->second.pose) return;
    const State& state = found->second;
    const float time = Time();
    // A looping time of 2.25 poses at 0.25, and exactly 1 is the first pose again; a held state
    // stays on its last pose at 1.
    const float t = state.loop ? time - std::floor(time) : std::min(time, 1.0f);
    state.pose(GetNode(), t);
}

void PoseAnimation::Resume() {
    if (!enabled || current.empty() || !GetNode().ActiveInHierarchy()) return;
    // The old run goes first, as two runs would both add to elapsed and double the speed.
    StopSequence(runName);
    run = StartSequence(Run(), std::string(runName));
}

// Each round shifts the events by a whole number: from 0.9 to 1.2, an event at 0.1 is tried at
// 0.1, then fires at 1.1. The start of the range is left out, so nothing fires twice across two
// frames; a loop started at 0 fires its event at 0 only when it reaches 1.
void PoseAnimation::FireEvents(float from, float to) {
    auto found = states.find(current);
    if (found == states.end() || found->second.events.empty()) return;
    const bool loop = found->second.loop;
    // A copy: an event may play another state or add events.
    const std::vector<Event> events = found->second.events;
    const std::string playing = current;
    for (float round = std::floor(from); round <= to; round += 1.0f) {
        for (const Event& event : events) {
            const float at = round + event.at;
            if (at > from && at <= to && (loop || round == 0.0f) && event.fire) event.fire();
            // An event that stopped the animation or switched its state ends the delivery, since
            // the remaining events belong to the old state.
            if (current != playing) return;
        }
        if (!loop) break;
    }
}

Sequence PoseAnimation::Run() {
    while (true) {
        auto found = states.find(current);
        if (found == states.end()) co_return;
        // Tested after the last frame's events were fired, so an event at 1 is heard before a held
        // state's run ends.
        if (!found->second.loop && Time() >= 1.0f) co_return;
        // Waiting before advancing leaves the pose applied by Start in place until the first wait
        // is over.
        co_await WaitFrame{};
        if (states.find(current) == states.end()) co_return;
        const float before = Time();
        elapsed += ticksPerFrame;
        Apply();
        FireEvents(before, Time());
    }
}

}  // namespace platform
