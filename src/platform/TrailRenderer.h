#pragma once

#include <deque>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

namespace platform {

// A fading ribbon behind a moving interface object: while it emits, the object's position is kept
// once a frame, and each kept point lives `time` seconds of game time, narrowing from startWidth
// to endWidth and fading out. Switched off, it stops keeping points and the rest fade away.
class TrailRenderer final : public Behaviour {
public:
    struct Point {
        Vec2 world;
        Ticks born = 0;
    };

    float time = 0.25f;
    float startWidth = 18.0f;
    float endWidth = 2.0f;
    Color color;

    // Switching on starts a fresh trail from where the object is now.
    void SetEmitting(bool value);
    bool IsEmitting() const { return emitting; }
    void Clear() { points.clear(); }

    // Oldest first, in world positions of the canvas.
    const std::deque<Point>& Points() const { return points; }
    // How far along its life a point is (0 new, 1 gone), at the scene's game time.
    float Age(const Point& point) const;

protected:
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    void Keep();
    void DropExpired();
    void Resume();
    Sequence Run();

    bool emitting = false;
    std::deque<Point> points;
};

}  // namespace platform
