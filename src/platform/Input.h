#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The first touch and the back key, as the game reads them. Screen positions are pixels of the
// 720x1280 reference canvas with the origin at the bottom left. The front end (window or control
// interface) reports what happened; BeginFrame turns it into this frame's state.
class Input {
public:
    static constexpr int screenWidth = 720;
    static constexpr int screenHeight = 1280;

    void ReportTouch(bool down, Vec2 screenPosition) {
        reportedDown = down;
        if (down) reportedPosition = screenPosition;
    }
    // A press of the back key: down on the next frame, however short it was.
    void ReportBackKey() { reportedBack = true; }
    // A key that can be held (the window's): down on every frame from its press to its release.
    void ReportBackKeyHeld(bool held) {
        backHeld = held;
        if (held) reportedBack = true;
    }
    // The mouse wheel turned by `steps` notches (positive away from the player) over a screen point.
    void ReportWheel(Vec2 screenPosition, float steps) {
        reportedWheel += steps;
        reportedWheelPosition = screenPosition;
    }

    // Text typed on a keyboard since the last frame (UTF-8), and presses of its backspace key.
    void ReportTypedText(std::string_view text) { reportedText += text; }
    void ReportBackspace() { ++reportedBackspaces; }

    void BeginFrame();

    int TouchCount() const { return touchDown ? 1 : 0; }
    Vec2 FirstTouchPosition() const { return position; }
    TouchPhase FirstTouchPhase() const { return phase; }
    // True on the one frame that follows a release.
    bool TouchReleasedThisFrame() const { return released; }
    // True while the key is held, and on the frame after a press however short.
    bool BackKeyDown() const { return backKeyDown; }
    float WheelSteps() const { return wheelSteps; }
    Vec2 WheelPosition() const { return wheelPosition; }
    const std::string& TypedText() const { return typedText; }
    int Backspaces() const { return backspaces; }

private:
    bool reportedDown = false;
    Vec2 reportedPosition;
    bool reportedBack = false;
    bool backHeld = false;
    float reportedWheel = 0.0f;
    Vec2 reportedWheelPosition;
    std::string reportedText;
    int reportedBackspaces = 0;

    bool touchDown = false;
    bool released = false;
    Vec2 position;
    TouchPhase phase = TouchPhase::Ended;
    bool backKeyDown = false;
    float wheelSteps = 0.0f;
    Vec2 wheelPosition;
    std::string typedText;
    int backspaces = 0;
};

// The orthographic main camera: world units to screen pixels and viewport fractions.
class Camera {
public:
    float orthographicSize = 6.4f;  // half the visible height in world units
    Vec2 position;

    float PixelsPerUnit() const { return static_cast<float>(Input::screenHeight) / (2.0f * orthographicSize); }
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
};

}  // namespace platform
