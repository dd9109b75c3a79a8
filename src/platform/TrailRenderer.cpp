// The trail kept behind a flying interface object.
#include "platform/TrailRenderer.h"

#include <algorithm>

#include "platform/Node.h"

namespace platform {

namespace {
// Records where an object has been and lets each position expire by game time. Switching emission
// on or becoming active starts one sequence under this name; each frame it keeps the current
// position while emitting and drops expired ones, and it ends once emission is off and no points
// remain.
constexpr std::string_view runName = "Trail";
// Every point of a long flight stays cheap to draw: a trail keeps at most this many.
constexpr std::size_t maxPoints = 64;
}  // namespace

void TrailRenderer::SetEmitting(bool value) {
    if (value && !emitting) points.clear();
    emitting = value;
    if (emitting) Keep();
    Resume();
}

// With time at 0.25 a life is 750 ticks, so a point 150 ticks old gives 0.2. A life of zero ticks
// gives 1, which DropExpired takes as gone.
float TrailRenderer::Age(const Point& point) const {
    const Ticks life = SecondsToTicks(time);
    if (life <= 0) return 1.0f;
    const Ticks now = GetNode().Context().scheduler.GetClock().GameTicks();
    return std::clamp(static_cast<float>(now - point.born) / static_cast<float>(life), 0.0f, 1.0f);
}

void TrailRenderer::OnActiveChanged(bool activeInHierarchy) {
    Behaviour::OnActiveChanged(activeInHierarchy);
    if (activeInHierarchy) {
        Resume();
    } else {
        points.clear();
    }
}

void TrailRenderer::Keep() {
    const Vec2 here = GetNode().WorldPosition();
    if (!points.empty() && points.back().world == here) return;
    points.push_back({here, GetNode().Context().scheduler.GetClock().GameTicks()});
    if (points.size() > maxPoints) points.pop_front();
}

// Points are appended in order of birth, so the scan can stop at the first live one.
void TrailRenderer::DropExpired() {
    while (!points.empty() && Age(points.front()) >= 1.0f) points.pop_front();
}

void TrailRenderer::Resume() {
    if (!GetNode().ActiveInHierarchy() || IsRunning(runName)) return;
    if (!emitting && points.empty()) return;
    StartSequence(Run(), std::string(runName));
}

Sequence TrailRenderer::Run() {
    while (emitting || !points.empty()) {
        co_await WaitFrame{};
        if (emitting) Keep();
        DropExpired();
    }
}

}  // namespace platform
