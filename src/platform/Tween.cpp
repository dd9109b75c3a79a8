// Tweens of position, scale, alpha and colour, run on the scene's frames.
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Widgets.h"

namespace platform {

namespace Ease {
// Moves a property from a start value to an end value by game time. Playing or showing a tween
// starts one named sequence, Run, which hands each frame's ticks to Advance; that adds them to
// elapsed, and Sample turns elapsed into a share through Factor and the curve before the
// subclass's Apply writes the value. The sequence and the public calls share enabled and elapsed,
// so a call can stop or rewind a tween that is running.
float Linear(float t) { return t; }
float In(float t) { return t * t; }
float Out(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float InOut(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }
// Starts at 0 and ends at 1 but passes 1 on the way: at t = 0.5, u is -0.5 and the result is about
// 1.088.
float BackOut(float t) {
    constexpr float overshoot = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + u * u * ((overshoot + 1.0f) * u + overshoot);
}
}  // namespace Ease

namespace {

constexpr std::string_view runName = "Tween";

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
Color Lerp(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}; }

}  // namespace

void Tween::ResetToBeginning() {
    elapsed = 0;
    Sample();
}

// Continues from the present elapsed time. A Once tween already at its end needs ResetToBeginning
// first, or it finishes again on the next frame.
void Tween::PlayForward() {
    enabled = true;
    Resume();
}

void Tween::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (enabled) {
        Resume();
    } else {
        StopSequence(runName);
    }
}

// With a duration of 1 s, a delay of 0.5 s and 5250 ticks elapsed, 3750 ticks count and rounds is
// 1.25: Once gives 1, Loop 0.25 and PingPong 0.75 on its way back.
float Tween::Factor() const {
    const Ticks durationTicks = SecondsToTicks(duration);
    const Ticks running = std::max<Ticks>(0, elapsed - SecondsToTicks(delay));
    // Without a duration the value jumps to the end on the first tick past the delay; this also
    // keeps the division below from a zero divisor.
    if (durationTicks <= 0) return running > 0 ? 1.0f : 0.0f;
    const double rounds = static_cast<double>(running) / static_cast<double>(durationTicks);
    switch (style) {
        case TweenStyle::Once: return static_cast<float>(std::min(rounds, 1.0));
        case TweenStyle::Loop: return static_cast<float>(rounds - std::floor(rounds));
        case TweenStyle::PingPong: {
            const double phase = std::fmod(rounds, 2.0);
            return static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
        }
    }
    return 0.0f;
}

void Tween::Sample() {
    const float t = Factor();
    Apply(curve ? curve(t) : t);
}

void Tween::OnActiveChanged(bool activeInHierarchy) {
    Behaviour::OnActiveChanged(activeInHierarchy);
    if (!activeInHierarchy) return;
    if (restartWhenShown) {
        ResetToBeginning();
        enabled = true;
    }
    Resume();
}

void Tween::Resume() {
    if (!enabled || !GetNode().ActiveInHierarchy() || IsRunning(runName)) return;
    StartSequence(Run(), std::string(runName));
}

bool Tween::Advance(Ticks frame) {
    elapsed += frame;
    Sample();
    if (style != TweenStyle::Once || elapsed - SecondsToTicks(delay) < SecondsToTicks(duration)) return true;
    // Cleared before the handlers run, so that a PlayForward from one of them survives and the
    // value returned below keeps the same sequence going.
    enabled = false;
    // A copy: a handler may add handlers, and may reset and play this tween again.
    const auto handlers = onFinished;
    for (const auto& handler : handlers) {
        if (handler) handler();
    }
    return enabled;
}

Sequence Tween::Run() {
    const Clock& clock = GetNode().Context().scheduler.GetClock();
    // Time is counted from here, so the game time that passed while no sequence ran is not added
    // to elapsed.
    Ticks last = clock.GameTicks();
    while (enabled) {
        co_await WaitFrame{};
        const Ticks now = clock.GameTicks();
        const Ticks frame = now - last;
        last = now;
        if (!enabled || !Advance(frame)) co_return;
    }
}

void TweenPosition::Apply(float share) { GetNode().localPosition = Lerp(from, to, share); }

void TweenScale::Apply(float share) { GetNode().localScale = Lerp(from, to, share); }

void TweenAlpha::Apply(float share) { GetNode().alpha = Lerp(from, to, share); }

void TweenColor::Apply(float share) {
    const Color colour = Lerp(from, to, share);
    Node& node = GetNode();
    if (auto* image = node.GetComponent<Image>()) {
        image->color = colour;
    } else if (auto* text = node.GetComponent<Text>()) {
        text->color = colour;
    } else if (auto* sprite = node.GetComponent<SpriteRenderer>()) {
        sprite->color = colour;
    }
}

}  // namespace platform
