/*
 * Fits the canvas into a window and maps window points back onto it. WindowToScreenPoint builds on
 * LetterboxRect, so drawing and pointer input can share the same rectangle.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/Input.h"

namespace platform {

PixelRect LetterboxRect(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // The tighter side decides: a 1920x1080 window gives 0.84375, hence a 608x1080 canvas at x
    // 656.
    const double scale = std::min(static_cast<double>(windowWidth) / Input::screenWidth,
                                  static_cast<double>(windowHeight) / Input::screenHeight);
    // Clamping to at least 1 leaves zero width to mean an empty window, which WindowToScreenPoint
    // checks before dividing.
    const int width = std::clamp(static_cast<int>(std::lround(Input::screenWidth * scale)), 1, windowWidth);
    const int height = std::clamp(static_cast<int>(std::lround(Input::screenHeight * scale)), 1, windowHeight);
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

std::optional<Vec2> WindowToScreenPoint(int windowWidth, int windowHeight, Vec2 windowPoint) {
    const PixelRect rect = LetterboxRect(windowWidth, windowHeight);
    if (rect.width == 0) return std::nullopt;
    const float x = (windowPoint.x - static_cast<float>(rect.x)) * Input::screenWidth / static_cast<float>(rect.width);
    const float fromTop = (windowPoint.y - static_cast<float>(rect.y)) * Input::screenHeight / static_cast<float>(rect.height);
    // Written as a negated range test so that NaN is rejected too.
    if (!(x >= 0.0f && x < Input::screenWidth && fromTop >= 0.0f && fromTop < Input::screenHeight)) return std::nullopt;
    return Vec2{x, static_cast<float>(Input::screenHeight) - fromTop};
}

}  // namespace platform
