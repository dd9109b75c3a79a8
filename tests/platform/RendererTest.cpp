/*
 * Draws small scenes to an offscreen picture and checks single pixels, covering layout, camera,
 * draw order, transparency, fills, trails, outlines and text. A test adds nodes to the scene,
 * captures it and probes points just inside and just outside the edge where a shape should end.
 * Two coordinate systems meet here: canvas nodes count pixels from the centre with y up, world
 * sprites count units of 100 pixels seen through the camera, and the finished image counts from
 * its top left corner. The last tests save the real title scene as a PNG.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"
#include "platform/OffscreenCanvas.h"
#include "platform/Scene.h"
#include "platform/TrailRenderer.h"
#include "platform/Widgets.h"
#include "scene/MainScene.h"

namespace {

using platform::Color;
using platform::Node;
using platform::PixelImage;
using platform::Rgba8;
using platform::Vec2;

constexpr Rgba8 black{0, 0, 0, 255};
constexpr Rgba8 red{255, 0, 0, 255};
constexpr Rgba8 green{0, 255, 0, 255};
constexpr Rgba8 blue{0, 0, 255, 255};
constexpr Rgba8 white{255, 255, 255, 255};
constexpr Rgba8 magenta{255, 0, 255, 255};

// Allows two steps per channel, since blending and rounding may miss the ideal colour: half white
// is 127.5 and cannot be hit exactly.
bool Near(Rgba8 a, Rgba8 b) {
    auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

std::string Describe(Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

// A canvas pixel from a point of canvas space (origin at the centre, y up).
#define EXPECT_CANVAS_COLOUR(image, canvasX, canvasY, colour)                                      \
    EXPECT_PRED2(Near, (image).At(360 + (canvasX), 640 - (canvasY)), colour)                       \
        << "at canvas (" << (canvasX) << "," << (canvasY) << "): "                                 \
        << Describe((image).At(360 + (canvasX), 640 - (canvasY)))

// Gives each test a scene with a world branch, a canvas branch after it, and a few sprites of one
// colour each, so a single probed pixel tells which of them was drawn.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        canvas.AddComponent<platform::Canvas>();
        auto& sprites = scene.Sprites();
        sprites.Add("green-block", PixelImage(50, 50, green));
        sprites.Add("red-bar", PixelImage(100, 20, red));
        sprites.Add("blue-block", PixelImage(100, 100, blue));
        sprites.Add("red-block", PixelImage(100, 100, red));
    }

    // Creates the display at the first draw and keeps it for later ones, so a test can change the
    // scene and draw again with whatever the display has remembered. A failed capture is recorded
    // and gives an empty image.
    PixelImage Draw() {
        if (!display) display = platform::OffscreenCanvas::Create();
        auto image = display->Capture(scene);
        EXPECT_TRUE(image.has_value());
        return image ? *image : PixelImage();
    }

    // Position and size are in canvas pixels relative to the parent, so a scaled parent changes
    // both. The node is returned so that a test can hide or adjust it.
    Node& AddImage(Node& parent, const char* name, Vec2 position, Vec2 size, Color colour) {
        Node& node = parent.AddChild(name);
        node.localPosition = {position.x, position.y, 0.0f};
        auto& image = node.AddComponent<platform::Image>();
        image.SetSize(size);
        image.color = colour;
        return node;
    }

    // The position is in world units, not pixels, and the sprite's size follows from its picture.
    Node& AddSprite(const char* name, const char* sprite, Vec2 world, int sortingOrder = 0) {
        Node& node = world_.AddChild(name);
        node.localPosition = {world.x, world.y, 0.0f};
        auto& renderer = node.AddComponent<platform::SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingOrder = sortingOrder;
        return node;
    }

    // Members are built in this order, and the two references below take their nodes from the
    // scene, so it has to come first. The display comes last and is therefore destroyed before the
    // scene.
    platform::Scene scene;
    Node& world_ = scene.Root().AddChild("World");
    Node& canvas = scene.Root().AddChild("Canvas");
    std::unique_ptr<platform::OffscreenCanvas> display;
};

TEST_F(RendererTest, CanvasImagesAreLaidOutInPixelsFromTheCentreWithYUp) {
    AddImage(canvas, "Red", {100.0f, 200.0f}, {40.0f, 40.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    Node& parent = canvas.AddChild("Scaled");
    parent.localPosition = {-200.0f, -300.0f, 0.0f};
    parent.localScale = {2.0f, 2.0f, 1.0f};
    AddImage(parent, "Blue", {10.0f, 0.0f}, {20.0f, 10.0f}, {0.0f, 0.0f, 1.0f, 1.0f});

    const PixelImage image = Draw();
    EXPECT_CANVAS_COLOUR(image, 100, 200, red);
    // The square reaches 20 pixels from its centre, so 17 is inside and 25, probed next, is
    // outside.
    EXPECT_CANVAS_COLOUR(image, 100 + 17, 200 + 17, red);
    EXPECT_CANVAS_COLOUR(image, 100, 200 + 25, black);
    EXPECT_CANVAS_COLOUR(image, 100, -200, black);  // where a y-down layout would have put it
    // The child's 20x10 at (10, 0) under a parent scaled 2: 40x20 around (-180, -300).
    EXPECT_CANVAS_COLOUR(image, -180, -300, blue);
    // The scaled image reaches 20 across and 10 up: 18 and 8 are inside, 24 and 13 outside.
    EXPECT_CANVAS_COLOUR(image, -180 + 18, -300 + 8, blue);
    EXPECT_CANVAS_COLOUR(image, -180 + 24, -300, black);
    EXPECT_CANVAS_COLOUR(image, -180, -300 + 13, black);
}

TEST_F(RendererTest, WorldSpritesAreDrawnThroughTheCameraWithTheirTransform) {
    scene.MainCamera().position = {1.0f, 0.0f};
    // 50 px at 100 px a unit is half a unit; the camera shows 100 px a unit.
    AddSprite("Block", "green-block", {2.0f, 3.0f});
    Node& bar = AddSprite("Bar", "red-bar", {-2.0f, -2.0f});
    // Degrees. The stretch applies along the bar's own length before the turn; the other way round
    // the bar would stand 100 tall and 30 wide, and the probes 70 above and below its centre would
    // find black.
    bar.localRotation = 90.0f;
    bar.localScale = {1.5f, 1.0f, 1.0f};

    const PixelImage image = Draw();
    // (2, 3) is 1 unit right of the camera and 3 up: canvas (100, 300).
    EXPECT_CANVAS_COLOUR(image, 100, 300, green);
    // The block is 50 pixels wide, so it ends 25 from its centre.
    EXPECT_CANVAS_COLOUR(image, 100 + 22, 300 - 22, green);
    EXPECT_CANVAS_COLOUR(image, 100 + 30, 300, black);
    // The 100x20 bar stretched to 150 wide and turned upright, around canvas (-300, -200).
    EXPECT_CANVAS_COLOUR(image, -300, -200 + 70, red);
    // Upright, the bar reaches 75 up and down and 10 to each side, which puts 70 inside and both
    // 80 and the sideways 20 outside.
    EXPECT_CANVAS_COLOUR(image, -300, -200 - 70, red);
    EXPECT_CANVAS_COLOUR(image, -300 + 20, -200, black);
    EXPECT_CANVAS_COLOUR(image, -300, -200 + 80, black);
}

TEST_F(RendererTest, InactiveObjectsAndTheirChildrenAreNotDrawn) {
    Node& hidden = AddImage(canvas, "Hidden", {-100.0f, 0.0f}, {40.0f, 40.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    hidden.SetActive(false);
    Node& group = canvas.AddChild("Group");
    AddImage(group, "Child", {100.0f, 0.0f}, {40.0f, 40.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    group.SetActive(false);
    AddSprite("Sleeping", "green-block", {0.0f, 3.0f}).SetActive(false);
    AddImage(canvas, "Shown", {0.0f, -100.0f}, {40.0f, 40.0f}, {0.0f, 0.0f, 1.0f, 1.0f});

    const PixelImage image = Draw();
    EXPECT_CANVAS_COLOUR(image, -100, 0, black);
    EXPECT_CANVAS_COLOUR(image, 100, 0, black);
    EXPECT_CANVAS_COLOUR(image, 0, 300, black);
    EXPECT_CANVAS_COLOUR(image, 0, -100, blue);

    // The child was never switched off itself, so it shows again as soon as its group does.
    group.SetActive(true);
    EXPECT_CANVAS_COLOUR(Draw(), 100, 0, red);
}

TEST_F(RendererTest, WorldSortsBySortingOrderThenTreeOrder) {
    // Added first but given the higher order, so it must win over the one added after it; tree
    // order alone would show blue.
    AddSprite("FrontByOrder", "red-block", {-2.0f, 0.0f}, 1);
    AddSprite("BackByOrder", "blue-block", {-2.0f, 0.0f}, 0);
    AddSprite("Earlier", "red-block", {2.0f, 0.0f}, 3);
    AddSprite("Later", "blue-block", {2.0f, 0.0f}, 3);

    PixelImage image = Draw();
    EXPECT_CANVAS_COLOUR(image, -200, 0, red);
    EXPECT_CANVAS_COLOUR(image, 200, 0, blue);

    // Re-parenting appends, so the earlier one now draws last.
    world_.Find("Earlier")->SetParent(world_);
    image = Draw();
    EXPECT_CANVAS_COLOUR(image, 200, 0, red);
}

TEST_F(RendererTest, CanvasLayersDrawOverTheWorldByTheirSortingOrderThenTreeOrder) {
    // An order of 100 does not lift a world sprite above the canvas: orders are compared within
    // the world or among the canvases, not between the two.
    AddSprite("Under", "green-block", {0.0f, 0.0f}, 100);
    AddImage(canvas, "Back", {0.0f, 0.0f}, {60.0f, 60.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    AddImage(canvas, "Front", {0.0f, 0.0f}, {20.0f, 20.0f}, {1.0f, 1.0f, 1.0f, 1.0f});

    Node& popups = scene.Root().AddChild("Popups");
    popups.AddComponent<platform::Canvas>().sortingOrder = 5;
    AddImage(popups, "Popup", {200.0f, 0.0f}, {60.0f, 60.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Made after the popups' layer but sorted below it.
    Node& hud = scene.Root().AddChild("Hud");
    hud.AddComponent<platform::Canvas>().sortingOrder = 1;
    AddImage(hud, "Bar", {200.0f, 0.0f}, {100.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f});

    const PixelImage image = Draw();
    EXPECT_CANVAS_COLOUR(image, 0, 0, white);
    EXPECT_CANVAS_COLOUR(image, 25, 0, red);    // the canvas covers the world sprite
    EXPECT_CANVAS_COLOUR(image, 200, 0, blue);  // sorting order 5 over 1
    // The popup covers 170 to 230 and the bar behind it 150 to 250, so the bar shows here.
    EXPECT_CANVAS_COLOUR(image, 245, 0, red);
}

TEST_F(RendererTest, AlphaMultipliesDownTheTreeAndFillCropsFromTheLeft) {
    Node& faded = canvas.AddChild("Faded");
    // Set on the parent alone. The white child over black then comes out as half white, near 128.
    faded.alpha = 0.5f;
    AddImage(faded, "Grey", {-200.0f, 0.0f}, {40.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    Node& gauge = AddImage(canvas, "Gauge", {100.0f, 0.0f}, {200.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    gauge.GetComponent<platform::Image>()->fillAmount = 0.25f;
    // White multiplies the picture's colours by one, so the sprite keeps its blue. Its box runs
    // from -50 to 50 and half of it is filled, which ends the blue at 0.
    Node& sprite = AddImage(canvas, "Sprite", {0.0f, 300.0f}, {100.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    sprite.GetComponent<platform::Image>()->sprite = "blue-block";
    sprite.GetComponent<platform::Image>()->fillAmount = 0.5f;

    const PixelImage image = Draw();
    // The brackets round the colour keep the preprocessor from splitting it at its commas into
    // several macro arguments.
    EXPECT_CANVAS_COLOUR(image, -200, 0, (Rgba8{128, 128, 128, 255}));
    // The gauge spans 0..200; a quarter of it is 0..50.
    EXPECT_CANVAS_COLOUR(image, 20, 0, white);
    EXPECT_CANVAS_COLOUR(image, 45, 0, white);
    EXPECT_CANVAS_COLOUR(image, 60, 0, black);
    EXPECT_CANVAS_COLOUR(image, 150, 0, black);
    EXPECT_CANVAS_COLOUR(image, -30, 300, blue);
    EXPECT_CANVAS_COLOUR(image, 20, 300, black);
}

// The origin picks the edge the fill grows from: 1 is the right edge across and the top edge
// upwards, 0 is the bottom edge upwards. Each case names a point near that edge, which must be
// filled, and one 10 pixels past the middle, which must not.
TEST_F(RendererTest, FillRunsFromEitherEdgeAcrossOrUpAndADisabledImageIsNotDrawn) {
    struct Case {
        platform::FillMethod method;
        int origin;
        Vec2 inside;
        Vec2 outside;
    };
    // Each gauge is 100 by 100, half filled.
    const Case cases[] = {
        {platform::FillMethod::Horizontal, 1, {40.0f, 0.0f}, {-10.0f, 0.0f}},
        {platform::FillMethod::Vertical, 0, {0.0f, -40.0f}, {0.0f, 10.0f}},
        {platform::FillMethod::Vertical, 1, {0.0f, 40.0f}, {0.0f, -10.0f}},
    };
    // Gauges 100 wide at steps of 220 leave gaps between them, so no probe can hit a neighbour.
    const float xs[] = {-220.0f, 0.0f, 220.0f};
    for (int i = 0; i < 3; ++i) {
        Node& gauge = AddImage(canvas, "Gauge", {xs[i], 0.0f}, {100.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        auto& image = *gauge.GetComponent<platform::Image>();
        image.sprite = "blue-block";
        image.fillAmount = 0.5f;
        image.fillMethod = cases[i].method;
        image.fillOrigin = cases[i].origin;
    }
    Node& off = AddImage(canvas, "Off", {0.0f, 300.0f}, {60.0f, 60.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // Switches off the component alone; the node stays active, unlike in the test of inactive
    // objects.
    off.GetComponent<platform::Image>()->enabled = false;

    const PixelImage image = Draw();
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        // The index printed after the colour tells which of the three cases failed.
        EXPECT_CANVAS_COLOUR(image, static_cast<int>(xs[i] + c.inside.x), static_cast<int>(c.inside.y), blue) << i;
        EXPECT_CANVAS_COLOUR(image, static_cast<int>(xs[i] + c.outside.x), static_cast<int>(c.outside.y), black) << i;
    }
    EXPECT_CANVAS_COLOUR(image, 0, 300, black);
}

TEST_F(RendererTest, ANativeSizeIsThePicturesOwnAndATrailIsDrawnBehindItsObject) {
    Node& icon = AddImage(canvas, "Icon", {200.0f, 0.0f}, {10.0f, 10.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    auto& picture = *icon.GetComponent<platform::Image>();
    picture.sprite = "red-bar";
    picture.SetNativeSize();
    EXPECT_EQ(picture.Size(), (Vec2{100.0f, 20.0f}));
    picture.sprite = "no-such-sprite";
    picture.SetNativeSize();
    EXPECT_EQ(picture.Size(), (Vec2{100.0f, 20.0f})) << "an unknown picture keeps the size";
    // Puts a known picture back, because the icon is drawn below and a missing one would come out
    // as the placeholder.
    picture.sprite = "red-bar";

    auto& trail = icon.AddComponent<platform::TrailRenderer>();
    trail.color = {0.0f, 1.0f, 0.0f, 1.0f};
    trail.time = 1.0f;
    trail.startWidth = trail.endWidth = 16.0f;
    trail.SetEmitting(true);
    // Moves the icon from 200 to -200 in eleven steps and advances a frame after each, so the
    // trail sees the positions between and not just one jump.
    for (int x = 200; x >= -200; x -= 40) {
        icon.localPosition = {static_cast<float>(x), 0.0f, 0.0f};
        scene.AdvanceFrame();
    }
    const PixelImage image = Draw();
    EXPECT_CANVAS_COLOUR(image, -200, 0, red) << "the icon over its trail";
    // The icon has moved on and covers -250 to -150, so here the trail is alone. Its green need
    // only be clearly visible, while red must be wholly absent.
    const Rgba8 behind = image.At(360 + 100, 640);
    EXPECT_GT(behind.g, 40) << Describe(behind);
    EXPECT_EQ(behind.r, 0);
    // A width of 16 reaches 8 from the path, well short of 30.
    EXPECT_CANVAS_COLOUR(image, 100, 30, black) << "the trail is as wide as it was told";
}

TEST_F(RendererTest, AnOutlineRingsTheLettersInItsOwnColour) {
    Node& node = canvas.AddChild("Outlined");
    auto& text = node.AddComponent<platform::Text>();
    text.text = "IIII";
    text.fontSize = 60;
    text.size = {400.0f, 100.0f};
    text.color = {0.0f, 1.0f, 0.0f, 1.0f};
    text.outlineColor = {1.0f, 0.0f, 0.0f, 1.0f};
    text.outlineWidth = 4.0f;
    const PixelImage image = Draw();
    // These counters hide the colour constants of the same names for the rest of the test.
    int green = 0;
    int red = 0;
    // The text box in image pixels: 400 by 100 round the centre at (360, 640).
    for (int y = 590; y < 690; ++y) {
        for (int x = 160; x < 560; ++x) {
            const Rgba8 c = image.At(x, y);
            // Both limits are strict, so the blended pixels where letter and ring meet count for
            // neither colour.
            if (c.g > 200 && c.r < 60) ++green;
            if (c.r > 200 && c.g < 60) ++red;
        }
    }
    EXPECT_GT(green, 200);
    EXPECT_GT(red, 200) << "the ring shows round the letters";
}

TEST_F(RendererTest, AMissingSpriteShowsAPlaceholderAndIsLoggedOnce) {
    // Made before the first draw, as the single message may come as soon as the sprite is looked
    // up.
    platform::LogCapture log;
    Node& node = AddImage(canvas, "Lost", {0.0f, 0.0f}, {40.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    node.GetComponent<platform::Image>()->sprite = "no-such-sprite";
    AddSprite("LostToo", "no-such-sprite", {2.0f, 2.0f});

    // On a mismatch the macro evaluates its image argument again for the message and so draws once
    // more; a passing check draws once.
    EXPECT_CANVAS_COLOUR(Draw(), 0, 0, magenta);
    const PixelImage again = Draw();
    EXPECT_CANVAS_COLOUR(again, 200, 200, magenta);
    // Two nodes ask for the sprite in each of two draws, yet the name may appear in one line only.
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& line) { return line.find("no-such-sprite") != std::string::npos; }),
              1);
}

TEST_F(RendererTest, TextIsDrawnInItsColourAndAlignedInItsBox) {
    auto addText = [this](const char* name, float y, platform::TextAlign align) {
        Node& node = canvas.AddChild(name);
        node.localPosition = {0.0f, y, 0.0f};
        auto& text = node.AddComponent<platform::Text>();
        text.text = "Hello";
        text.fontSize = 40;
        text.size = {400.0f, 80.0f};
        text.color = {0.0f, 1.0f, 0.0f, 1.0f};
        text.align = align;
    };
    addText("Left", 300.0f, platform::TextAlign::Left);
    addText("Right", -300.0f, platform::TextAlign::Right);
    const PixelImage image = Draw();

    // Columns of the canvas (0..720) where a row band of the text has green ink.
    auto inkColumns = [&image](int centreY) {
        // Starting values that no ink leaves unchanged: first stays 720 and last stays -1, and the
        // position checks below then fail instead of passing on an empty band.
        int first = 720;
        int last = -1;
        for (int y = 640 - centreY - 40; y < 640 - centreY + 40; ++y) {
            for (int x = 0; x < 720; ++x) {
                const Rgba8 c = image.At(x, y);
                if (c.g > 128 && c.r < 64 && c.b < 64) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                } else {
                    // Smoothed edges mix green with the black behind, so red and blue stay equal
                    // and never exceed green. Black passes too.
                    EXPECT_TRUE(c.r == c.b && c.r <= c.g) << "only green ink, at " << x << "," << y;
                }
            }
        }
        return std::make_pair(first, last);
    };
    // The box spans canvas x 160..560.
    const auto [leftFirst, leftLast] = inkColumns(300);
    // The ink may start a little inside the box, since a letter keeps some space at its side; 15
    // pixels are allowed for that at either end.
    EXPECT_GE(leftFirst, 160);
    EXPECT_LT(leftFirst, 175);
    // The word is shorter than half the box, so aligned left it ends before the middle, and
    // aligned right it begins after it.
    EXPECT_LT(leftLast, 360);
    const auto [rightFirst, rightLast] = inkColumns(-300);
    EXPECT_GT(rightFirst, 360);
    EXPECT_LE(rightLast, 560);
    EXPECT_GT(rightLast, 545);
}

TEST(TitleScreenshotTest, TheTitleIsDrawnAndSavedAsAPng) {
    MainScene game;
    auto display = platform::OffscreenCanvas::Create();
    ASSERT_TRUE(display);

    const std::filesystem::path directory = WISPWHIRL_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(directory);
    const std::filesystem::path file = directory / "title.png";
    // A picture left by an earlier run would otherwise satisfy the size check even if nothing was
    // written now.
    std::filesystem::remove(file);
    std::string error;
    ASSERT_TRUE(platform::SaveScreenshot(*display, game.GetScene(), file.string(), error)) << error;
    // A rough floor that rules out an empty or broken-off file; the picture itself is judged from
    // a second capture below.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);

    const auto image = display->Capture(game.GetScene());
    ASSERT_TRUE(image);
    // The night sky of the title at the top corner: dark, and blue over red.
    const Rgba8 sky = image->At(5, 5);
    EXPECT_LT(sky.r, 80) << Describe(sky);
    EXPECT_GT(sky.b, sky.r) << Describe(sky);
}

TEST(TitleScreenshotTest, AnUnwritablePathIsAnErrorNotACrash) {
    MainScene game;
    auto display = platform::OffscreenCanvas::Create();
    ASSERT_TRUE(display);
    std::string error;
    EXPECT_FALSE(platform::SaveScreenshot(*display, game.GetScene(), "/nonexistent-dir/shot.png", error));
    // The message has to name the path, so that whoever asked for the screenshot can see what
    // could not be written.
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

}  // namespace
