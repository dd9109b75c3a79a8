#pragma once

#include <optional>

#include "platform/Math.h"

namespace platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(PixelRect, PixelRect) = default;
};

// Where the 720x1280 canvas sits in a window of that size (origin top left): as large as fits,
// centred, with black bars on the two other sides.
PixelRect LetterboxRect(int windowWidth, int windowHeight);

// A window point (origin top left) as a screen position on the canvas (origin bottom left), or
// nothing when it falls in a bar.
std::optional<Vec2> WindowToScreenPoint(int windowWidth, int windowHeight, Vec2 windowPoint);

}  // namespace platform
