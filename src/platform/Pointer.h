#pragma once

#include <optional>

#include "platform/Math.h"

namespace platform {

class Button;
class Scene;

// The mouse as the game's first touch, in screen positions (origin bottom left). A button is
// clicked as a finger clicks it: pressed and released over the same one, without dragging past
// the scene's drag threshold in between.
class Pointer {
public:
    void Press(Scene& scene, Vec2 screenPosition);
    // The touch follows while it is down; a move without a press is nothing to the game.
    void Move(Scene& scene, Vec2 screenPosition);
    // Nothing for the position: released outside the canvas, so no button is clicked.
    void Release(Scene& scene, std::optional<Vec2> screenPosition);
    bool IsDown() const { return down; }

private:
    bool down = false;
    Vec2 last;
    Vec2 pressPoint;
    // Only compared, never followed: the button may be gone by the release.
    const Button* pressed = nullptr;
};

}  // namespace platform
