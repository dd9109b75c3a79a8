#include <gtest/gtest.h>

#include "platform/Letterbox.h"

namespace {

using platform::LetterboxRect;
using platform::PixelRect;
using platform::Vec2;
using platform::WindowToScreenPoint;

TEST(LetterboxTest, CanvasFitsCentredWithBarsOnTheOtherSides) {
    EXPECT_EQ(LetterboxRect(450, 800), (PixelRect{0, 0, 450, 800}));
    EXPECT_EQ(LetterboxRect(720, 1280), (PixelRect{0, 0, 720, 1280}));
    EXPECT_EQ(LetterboxRect(1000, 800), (PixelRect{275, 0, 450, 800}));  // bars left and right
    EXPECT_EQ(LetterboxRect(450, 1000), (PixelRect{0, 100, 450, 800}));  // bars above and below
    EXPECT_EQ(LetterboxRect(0, 800), PixelRect{});
}

TEST(LetterboxTest, WindowPointsBecomeCanvasPixelsWithTheOriginBottomLeft) {
    auto expectPoint = [](int width, int height, Vec2 window, Vec2 expected) {
        const auto screen = WindowToScreenPoint(width, height, window);
        ASSERT_TRUE(screen.has_value()) << window.x << "," << window.y;
        EXPECT_NEAR(screen->x, expected.x, 0.01f);
        EXPECT_NEAR(screen->y, expected.y, 0.01f);
    };
    expectPoint(450, 800, {225.0f, 400.0f}, {360.0f, 640.0f});
    expectPoint(450, 800, {0.0f, 0.0f}, {0.0f, 1280.0f});         // top left of the window
    expectPoint(450, 800, {45.0f, 720.0f}, {72.0f, 128.0f});      // near the bottom
    expectPoint(1000, 800, {275.0f, 800.0f - 1e-3f}, {0.0f, 0.0f});  // the canvas's own bottom-left corner
    expectPoint(1000, 800, {500.0f, 400.0f}, {360.0f, 640.0f});
    expectPoint(450, 1000, {225.0f, 100.0f}, {360.0f, 1280.0f});
    expectPoint(1440, 2560, {720.0f, 640.0f}, {360.0f, 960.0f});  // a window larger than the canvas
}

TEST(LetterboxTest, PointsInTheBarsOrOutsideTheWindowAreNothing) {
    EXPECT_FALSE(WindowToScreenPoint(1000, 800, {100.0f, 400.0f}));  // left bar
    EXPECT_FALSE(WindowToScreenPoint(1000, 800, {900.0f, 400.0f}));  // right bar
    EXPECT_FALSE(WindowToScreenPoint(1000, 800, {725.0f, 400.0f}));  // just past the right edge
    EXPECT_FALSE(WindowToScreenPoint(450, 1000, {225.0f, 50.0f}));   // top bar
    EXPECT_FALSE(WindowToScreenPoint(450, 1000, {225.0f, 950.0f}));  // bottom bar
    EXPECT_FALSE(WindowToScreenPoint(450, 800, {-1.0f, 400.0f}));
    EXPECT_FALSE(WindowToScreenPoint(0, 0, {0.0f, 0.0f}));
}

}  // namespace
