// The behaviour of the interface widgets; their drawing is the renderer's.
#include "platform/Widgets.h"

#include <optional>

#include "platform/Node.h"
#include "platform/Scene.h"

namespace platform {

namespace {
// Interface pictures drawn at 100 pixels a unit show pixel for pixel on the canvas.
constexpr float canvasPixelsPerUnit = 100.0f;
}  // namespace

void Image::SetNativeSize() { nativeOf = sprite; }

void Image::SetSize(Vec2 value) {
    size = value;
    nativeOf.clear();
}

Vec2 Image::Size() const {
    if (nativeOf.empty() || !Scene::HasCurrent()) return size;
    const std::optional<SpriteSize> found = Scene::Current().Sprites().SizeOf(nativeOf);
    nativeOf.clear();
    if (!found) return size;
    const float scale = canvasPixelsPerUnit / found->pixelsPerUnit;
    size = {static_cast<float>(found->pixels.width) * scale, static_cast<float>(found->pixels.height) * scale};
    return size;
}

bool Button::Click() {
    if (!interactable || !GetNode().ActiveInHierarchy() || !onClick) return false;
    // A handler may hide or destroy this very button: call a copy.
    auto handler = onClick;
    handler();
    return true;
}

}  // namespace platform
