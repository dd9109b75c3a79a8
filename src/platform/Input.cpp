/*
 * Turns the input reported since the last frame into a state that holds for the whole frame, and
 * converts points between world, screen and viewport. The touch and held-key reports persist
 * across frames, while wheel, text and backspace reports are consumed by BeginFrame.
 */
#include "platform/Input.h"

#include <utility>

namespace platform {

void Input::BeginFrame() {
    // Needs the previous frame's touchDown, so it comes before the assignment further down; the
    // phase choice relies on the same order.
    released = touchDown && !reportedDown;
    if (reportedDown) {
        if (!touchDown) {
            phase = TouchPhase::Began;
        } else {
            phase = reportedPosition == position ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        position = reportedPosition;
    } else if (touchDown) {
        phase = TouchPhase::Ended;
    }
    touchDown = reportedDown;
    backKeyDown = reportedBack || backHeld;
    reportedBack = false;
    wheelSteps = reportedWheel;
    wheelPosition = reportedWheelPosition;
    reportedWheel = 0.0f;
    typedText = std::move(reportedText);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    reportedText.clear();
    backspaces = reportedBackspaces;
    reportedBackspaces = 0;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    // At the default size of 6.4 this is 1280 / 12.8 = 100, so a point one unit right of the
    // camera lands at x 460.
    const float ppu = PixelsPerUnit();
    return {(world.x - position.x) * ppu + (Input::screenWidth * 0.5f), (world.y - position.y) * ppu + (Input::screenHeight * 0.5f)};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    return {(screen.x - (Input::screenWidth * 0.5f)) / ppu + position.x, (screen.y - (Input::screenHeight * 0.5f)) / ppu + position.y};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    return ScreenToWorldPoint({viewport.x * Input::screenWidth, viewport.y * Input::screenHeight});
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    return {screen.x / Input::screenWidth, screen.y / Input::screenHeight};
}

}  // namespace platform
