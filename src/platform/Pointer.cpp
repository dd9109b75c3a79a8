/*
 * Turns presses, moves and releases into the scene's touch input and into button clicks. Press
 * remembers the button under the point, Move forgets it once the touch counts as a drag, and
 * Release clicks only if it finds that same button again.
 */
#include "platform/Pointer.h"

#include "platform/DrawList.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace platform {

void Pointer::Press(Scene& scene, Vec2 screenPosition) {
    down = true;
    last = screenPosition;
    pressPoint = screenPosition;
    pressed = ButtonAt(scene.Root(), screenPosition);
    scene.GetInput().ReportTouch(true, screenPosition);
}

void Pointer::Move(Scene& scene, Vec2 screenPosition) {
    if (!down) return;
    last = screenPosition;
    // A touch that became a drag moves what lies under it instead of pressing it.
    if (scene.GetEventSystem().IsDrag((screenPosition - pressPoint).Length())) pressed = nullptr;
    scene.GetInput().ReportTouch(true, screenPosition);
}

void Pointer::Release(Scene& scene, std::optional<Vec2> screenPosition) {
    if (!down) return;
    down = false;
    if (screenPosition) last = *screenPosition;
    scene.GetInput().ReportTouch(false, last);
    const Button* wasPressed = pressed;
    pressed = nullptr;
    if (!screenPosition || wasPressed == nullptr) return;
    // Looked up afresh, so the click goes through a pointer found now and not through the one kept
    // since the press.
    Button* released = ButtonAt(scene.Root(), *screenPosition);
    if (released == wasPressed) released->Click();
}

}  // namespace platform
