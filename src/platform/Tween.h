#pragma once

#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

namespace platform {

enum class TweenStyle { Once, Loop, PingPong };

// Shapes of a tween's progress: each maps the share of time gone (0 to 1) to the share of the way.
namespace Ease {
float Linear(float t);
float In(float t);
float Out(float t);
float InOut(float t);
// Runs a little past its end and settles back: a pop.
float BackOut(float t);
}  // namespace Ease

// A change of one property of its object from a start value to an end value over a duration of
// game time, after a delay. It advances one frame per frame while it is enabled and its object is
// active, so a tween of d seconds started in a frame ends on the first frame whose game time is at
// least d later, with a wait of d started in the same frame. A Once tween that reaches its end
// disables itself and then runs its finished handlers, which may reset and play it again.
class Tween : public Behaviour {
public:
    float duration = 1.0f;
    float delay = 0.0f;
    TweenStyle style = TweenStyle::Once;
    // Empty: linear.
    std::function<float(float)> curve;
    std::vector<std::function<void()>> onFinished;
    // Plays from the start each time its object is shown: the pop of a banner or a mark.
    bool restartWhenShown = false;

    // Back to the start value, at the start of the delay; playing or not stays as it is.
    void ResetToBeginning();
    void PlayForward();
    bool IsEnabled() const { return enabled; }
    // Disabling stops it where it is.
    void SetEnabled(bool value);
    // The share of its duration gone (0 to 1; within the round for Loop and PingPong).
    float Factor() const;

protected:
    Tween() = default;
    // Puts the object at the given share of the way from the start value to the end value.
    virtual void Apply(float share) = 0;
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    void Sample();
    // One frame: false once the tween has nothing more to do.
    bool Advance(Ticks frame);
    void Resume();
    Sequence Run();

    bool enabled = false;
    Ticks elapsed = 0;
};

class TweenPosition final : public Tween {
public:
    Vec3 from;
    Vec3 to;

private:
    void Apply(float share) override;
};

class TweenScale final : public Tween {
public:
    Vec3 from{1.0f, 1.0f, 1.0f};
    Vec3 to{1.0f, 1.0f, 1.0f};

private:
    void Apply(float share) override;
};

// The object's alpha, which its pictures, texts and everything below it take.
class TweenAlpha final : public Tween {
public:
    float from = 1.0f;
    float to = 1.0f;

private:
    void Apply(float share) override;
};

// The colour of the object's picture or text (the first it has of Image, Text, SpriteRenderer).
class TweenColor final : public Tween {
public:
    Color from;
    Color to;

private:
    void Apply(float share) override;
};

}  // namespace platform
