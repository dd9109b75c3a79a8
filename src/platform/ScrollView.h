#pragma once

#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace platform {

class Node;
class ScrollView;

// The nearest scroll view an object is seen through; null when none.
const ScrollView* ClippingView(const Node& node);
// Whether an object can be seen where it is: its centre lies inside every scroll view above it.
bool IsInView(const Node& node);

// A vertically scrolling interface area: a viewport of viewportSize around its object through
// which its content object (a child) is seen, and outside which nothing of it is drawn or
// touched. The content's top edge is its local origin; it is contentHeight tall. The first touch dragged inside the viewport moves the content, which glides
// on after the release and stops at either end; the mouse wheel moves it too. A touch counts as a
// drag only once it has moved past the scene's drag threshold, and only when what lies under it
// belongs to the view (a popup over the view keeps it still). The position runs from 0 (scrolled to
// the bottom) to 1 (the top).
class ScrollView : public Behaviour {
public:
    // Pixels the wheel moves the content a notch.
    static constexpr float wheelStepPixels = 120.0f;

    Node* content = nullptr;
    Vec2 viewportSize{720.0f, 1280.0f};
    float contentHeight = 1280.0f;
    // The share of its speed the gliding content keeps after a second.
    float decelerationRate = 0.135f;
    // A view that is not enabled ignores touches and the wheel; its position can still be set.
    bool enabled = true;
    // Told the new position (x always 0) whenever the content moved.
    std::vector<std::function<void(Vec2 position)>> onValueChanged;

    float VerticalNormalizedPosition() const;
    // Moved at once, kept within 0 to 1; a change is told to onValueChanged.
    void SetVerticalNormalizedPosition(float position);
    bool IsDragging() const { return dragging; }
    // Pixels the content can move.
    float ScrollRange() const;
    // Whether a point of the canvas layer lies inside the viewport.
    bool ViewportContains(Vec2 canvasPoint) const;

protected:
    void OnAttached() override;
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    void Begin();
    Sequence Run();
    void FollowInput();
    // Moves the content to a scroll offset (0 at the top), kept within the range.
    void MoveTo(float offset);
    float Offset() const;
    bool IsUnder(Vec2 screenPosition) const;

    bool pressed = false;
    bool dragging = false;
    Vec2 pressPoint;
    float lastY = 0.0f;
    float velocity = 0.0f;  // pixels a second, in scroll offset
};

}  // namespace platform
