// The scroll view's drag, glide and wheel, run on the scene's frames.
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawList.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace platform {

namespace {

// Begin looks for a running sequence of this name, so a view has one input loop at a time.
constexpr std::string_view runName = "ScrollView";
// Below this the glide stops.
constexpr float restSpeed = 1.0f;
// How quickly the drag speed follows the finger: the release speed is the last few frames'.
constexpr float speedFollowRate = 10.0f;

// The node itself counts as within; a null node gives false.
bool IsWithin(const Node* node, const Node& ancestor) {
    for (; node != nullptr; node = node->Parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

}  // namespace

// The search starts at the parent, so a view does not clip its own node.
const ScrollView* ClippingView(const Node& node) {
    for (const Node* above = node.Parent(); above != nullptr; above = above->Parent()) {
        if (const auto* view = above->GetComponent<ScrollView>()) return view;
    }
    return nullptr;
}

bool IsInView(const Node& node) {
    // Goes outward through nested views; being outside one of them is enough to be hidden.
    for (const ScrollView* view = ClippingView(node); view != nullptr; view = ClippingView(view->GetNode())) {
        const Vec2 local = view->GetNode().WorldTransform().Inverse().Apply(node.WorldPosition());
        if (std::abs(local.x) > view->viewportSize.x * 0.5f || std::abs(local.y) > view->viewportSize.y * 0.5f) return false;
    }
    return true;
}

// Measures from the nearest Canvas at or above the view, or from the root if there is none. A 720
// by 1280 viewport holds local x from -360 to 360 and y from -640 to 640, edges included.
bool ScrollView::ViewportContains(Vec2 canvasPoint) const {
    const Node* layer = &GetNode();
    while (layer->Parent() != nullptr && layer->GetComponent<Canvas>() == nullptr) layer = layer->Parent();
    const Vec2 local = CanvasTransform(GetNode(), *layer).Inverse().Apply(canvasPoint);
    return std::abs(local.x) <= viewportSize.x * 0.5f && std::abs(local.y) <= viewportSize.y * 0.5f;
}

float ScrollView::ScrollRange() const { return std::max(0.0f, contentHeight - viewportSize.y); }

// At the top the content's origin lies half a viewport above the centre: with height 1280, a local
// y of 640 is offset 0 and 740 is offset 100.
float ScrollView::Offset() const {
    if (content == nullptr) return 0.0f;
    return content->localPosition.y - viewportSize.y * 0.5f;
}

float ScrollView::VerticalNormalizedPosition() const {
    const float range = ScrollRange();
    // Content that fits has nothing to scroll and counts as at the top; this also avoids dividing
    // by zero.
    if (range <= 0.0f) return 1.0f;
    return 1.0f - Offset() / range;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    // clamp would let a NaN through, so it is taken as the top. With a range of 720, position 0.25
    // becomes offset 540.
    const float share = std::isnan(position) ? 1.0f : std::clamp(position, 0.0f, 1.0f);
    MoveTo((1.0f - share) * ScrollRange());
}

void ScrollView::MoveTo(float offset) {
    if (content == nullptr) return;
    const float kept = std::clamp(offset, 0.0f, ScrollRange());
    const float y = viewportSize.y * 0.5f + kept;
    // Handlers hear only of real changes, not of pushes against an end.
    if (content->localPosition.y == y) return;
    content->localPosition.y = y;
    const Vec2 position{0.0f, VerticalNormalizedPosition()};
    // A copy: a handler may add handlers.
    const auto handlers = onValueChanged;
    for (const auto& handler : handlers) {
        if (handler) handler(position);
    }
}

void ScrollView::OnAttached() { Begin(); }

void ScrollView::OnActiveChanged(bool activeInHierarchy) {
    Behaviour::OnActiveChanged(activeInHierarchy);
    pressed = false;
    dragging = false;
    velocity = 0.0f;
    if (activeInHierarchy) Begin();
}

void ScrollView::Begin() {
    if (!GetNode().ActiveInHierarchy() || IsRunning(runName)) return;
    StartSequence(Run(), std::string(runName));
}

Sequence ScrollView::Run() {
    for (;;) {
        // Waiting first means that starting the loop reads no input until the next frame.
        co_await WaitFrame{};
        FollowInput();
    }
}

bool ScrollView::IsUnder(Vec2 screenPosition) const {
    if (!Scene::HasCurrent()) return false;
    return IsWithin(RaycastAt(Scene::Current().Root(), screenPosition), GetNode());
}

void ScrollView::FollowInput() {
    if (!Scene::HasCurrent() || content == nullptr) return;
    Scene& scene = Scene::Current();
    const Input& input = scene.GetInput();
    const float frameSeconds = scene.GetClock().DeltaTime();
    if (!enabled) {
        pressed = dragging = false;
        velocity = 0.0f;
        return;
    }

    if (input.WheelSteps() != 0.0f && IsUnder(input.WheelPosition())) {
        velocity = 0.0f;
        // One positive step takes offset 300 to 180, towards the top.
        MoveTo(Offset() - input.WheelSteps() * wheelStepPixels);
    }

    const bool down = input.TouchCount() > 0;
    const Vec2 point = input.FirstTouchPosition();
    if (down && input.FirstTouchPhase() == TouchPhase::Began) {
        // Decided once, when the touch begins: a finger that slides in from outside does not
        // scroll.
        pressed = IsUnder(point);
        dragging = false;
        pressPoint = point;
        lastY = point.y;
        if (pressed) velocity = 0.0f;
    } else if (down && pressed) {
        if (!dragging && scene.GetEventSystem().IsDrag((point - pressPoint).Length())) {
            dragging = true;
            // Starting from here keeps the content from jumping by the distance spent reaching the
            // threshold.
            lastY = point.y;
        }
        if (dragging) {
            // Screen y runs up, as the content's does: a finger moving up shows what lies below.
            const float moved = point.y - lastY;
            lastY = point.y;
            MoveTo(Offset() + moved);
            // Frames of 0.02 s give 0.2: a finger at a steady 1000 pixels a second brings the
            // speed from 0 to 200, then 360. The cap stops long frames from overshooting.
            const float follow = std::min(1.0f, frameSeconds * speedFollowRate);
            velocity += (moved / frameSeconds - velocity) * follow;
        }
        // While the finger is down the glide below must not run, or it would add to the drag.
        return;
    } else if (!down && pressed) {
        pressed = false;
        if (!dragging) velocity = 0.0f;
        dragging = false;
    }

    if (std::abs(velocity) < restSpeed) {
        velocity = 0.0f;
        return;
    }
    // The power makes the slowing independent of frame length: two half-second frames keep the
    // same share as one of a second.
    velocity *= std::pow(decelerationRate, frameSeconds);
    const float before = Offset();
    MoveTo(before + velocity * frameSeconds);
    // MoveTo holds the offset at either end, so a glide that no longer moves it is over.
    if (Offset() == before) velocity = 0.0f;
}

}  // namespace platform
