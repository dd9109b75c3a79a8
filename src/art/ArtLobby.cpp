// The pictures of the title and the lobby: a night sky of wisps for the title, a meadow path for
// the stage map, plum-and-gold panels for the popups, and the lobby's bars and icons.
#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/LobbyPictures.h"
#include "platform/SpriteLibrary.h"

namespace art::lobbyart {

namespace {

constexpr Colour plumTop = Hex(0x6A48C0);
constexpr Colour plumBottom = Hex(0x3A2478);
constexpr Colour gold = Hex(0xFFD45A);
constexpr Colour cream = Hex(0xFFF6E0);
// The title sky, the map backdrop and the map page are drawn 180 px wide and registered at this
// density instead of the interface's.
constexpr float stretchedPixelsPerUnit = interfacePixelsPerUnit * stretchedScale;
// Sizes of the pictures whose buttons the title's state asks about before the lobby shows.
constexpr platform::PixelSize topBarSize{720, 120};
// Used for both the canvas and the registered size, so the two cannot drift apart.
constexpr int plusButtonSide = 56;

// Soft light spots scattered by a fixed rule, so the picture is the same every run.
void Wisps(PixelImage& image, int count, float size, Colour colour) {
    const float w = static_cast<float>(image.Width());
    const float h = static_cast<float>(image.Height());
    for (int i = 0; i < count; ++i) {
        const float x = std::fmod(static_cast<float>(i) * 61.7f + 13.0f, w);
        const float y = std::fmod(static_cast<float>(i) * 97.3f + 29.0f, h);
        const float r = size * (0.5f + static_cast<float>(i % 4) * 0.25f);
        Glow(image, x, y, 0.0f, 0.0f, r, colour);
    }
}

PixelImage TitleBackground() {
    PixelImage image(180, 320);
    // A constant distance of -1 counts as inside everywhere, so the gradient covers the whole
    // canvas.
    Fill(image, 0.0f, 0.0f, 180.0f, 320.0f, [](float, float) { return -1.0f; },
         [](float, float y) { return Mix(Hex(0x1A1446), Hex(0x5A3A9A), y / 320.0f); });
    Wisps(image, 24, 10.0f, Hex(0xC8E0FF, 0.35f));
    for (int i = 0; i < 40; ++i) {
        const float x = std::fmod(static_cast<float>(i) * 37.1f + 5.0f, 180.0f);
        // Wrapping at 200 instead of 320 keeps the stars in the sky, well above the hills.
        const float y = std::fmod(static_cast<float>(i) * 53.9f + 11.0f, 200.0f);
        Star(image, x, y, 1.6f, 0.6f, 4, 0.0f, Hex(0xFFFFFF, 0.8f));
    }
    // The hills are ellipses centred at or below the bottom edge, so only their tops show, at y =
    // 270 and 280. They come last to hide the wisps behind them.
    FillEllipse(image, 90.0f, 330.0f, 150.0f, 60.0f, Hex(0x2A6A4A));
    FillEllipse(image, 20.0f, 320.0f, 80.0f, 40.0f, Hex(0x3A8A5A));
    return image;
}

PixelImage MapBackdrop() {
    PixelImage image(180, 320);
    Fill(image, 0.0f, 0.0f, 180.0f, 320.0f, [](float, float) { return -1.0f; },
         [](float, float y) { return Mix(Hex(0x8FD0FF), Hex(0xC8F0C0), y / 320.0f); });
    Wisps(image, 10, 16.0f, Hex(0xFFFFFF, 0.5f));
    return image;
}

// One page of the map: 28 rows of four stages stretched over its height, grass with a winding
// path under the buttons and flowers and trees along the edges, rounded like a hilltop at its top.
// Its pattern repeats every 20 rows, so that the next page, 20 rows on, takes over seamlessly.
PixelImage MapPage() {
    constexpr int width = 180;
    constexpr int height = 980;
    constexpr float period = 700.0f;
    constexpr float pi = 3.14159265f;
    PixelImage image(width, height);
    // The path's centre swings between x = 38 and 142. With its edge it reaches 29.5 on the left,
    // just clear of the trees, which end at 28 at most.
    const auto pathX = [](float y) { return 90.0f + 52.0f * std::sin(y * 2.0f * pi / 175.0f); };
    Fill(image, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
         [](float x, float y) { return 7.0f + 3.0f * std::sin(x * 0.12f) - y; },
         [pathX](float x, float y) {
             const float band = 0.5f + 0.5f * std::sin(y * 2.0f * pi / 87.5f + x * 0.02f);
             const Colour grass = Mix(Hex(0x7CCB5A), Hex(0x9ADB6A), band * 0.6f);
             // Measured straight across, not at right angles to the path, so the path looks
             // narrower where it slants.
             const float fromPath = std::abs(x - pathX(y));
             if (fromPath < 6.0f) return Hex(0xF4E4BC);
             if (fromPath < 8.5f) return Hex(0xE0C894);
             return grass;
         });
    // Even numbers go to the left edge and odd ones to the right, with 3 to 19 px between the
    // plant's centre and the side.
    for (int i = 0; i < 30; ++i) {
        const bool left = i % 2 == 0;
        const float x = left ? std::fmod(static_cast<float>(i) * 7.3f, 16.0f) + 3.0f
                             : static_cast<float>(width) - 3.0f - std::fmod(static_cast<float>(i) * 5.9f, 16.0f);
        const float y0 = std::fmod(static_cast<float>(i) * 71.3f + 20.0f, period);
        // Repeats a plant one period lower while it still fits on the page. Plant 1 starts at 91.3
        // and appears again at 791.3; plant 5 starts at 376.5 and appears once, as 1076.5 is past
        // the end.
        for (float y = y0; y < static_cast<float>(height); y += period) {
            if (i % 5 == 0) {
                FillCircle(image, x, y - 6.0f, 9.0f, Hex(0x3A9A4A));
                FillCircle(image, x, y - 9.0f, 6.0f, Hex(0x5AC060));
                Line(image, {x, y}, {x, y + 6.0f}, 3.0f, Hex(0x7A4A2A));
            } else {
                const Colour petal = i % 3 == 0 ? Hex(0xFF8AB0) : (i % 3 == 1 ? Hex(0xFFE066) : Hex(0xFFFFFF));
                Star(image, x, y, 3.0f, 1.5f, 5, 0.0f, petal);
                FillCircle(image, x, y, 1.0f, Hex(0xFFB020));
            }
        }
    }
    return image;
}

// The radius is half the height of the inset box, which makes the ends full half circles: a 36 px
// bar has a 34 px box and a radius of 17.
PixelImage Bar(int width, int height, Colour top, Colour bottom, Colour edge) {
    PixelImage image(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    GradientRoundRect(image, 1.0f, 1.0f, w - 1.0f, h - 1.0f, h * 0.5f - 1.0f, top, bottom);
    StrokeRoundRect(image, 1.0f, 1.0f, w - 1.0f, h - 1.0f, h * 0.5f - 1.0f, 2.5f, edge);
    return image;
}

// Margins are fixed in pixels, so the frame looks equally thick at both registered sizes. The
// cream sheet starts at y = 96 and leaves a plum band above it for a heading; at 640 by 840 it
// spans 28 to 608 across and 96 to 804 down. Width and height must exceed these margins.
PixelImage Panel(int width, int height) {
    PixelImage image(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    FillRoundRect(image, 6.0f, 12.0f, w - 2.0f, h - 2.0f, 40.0f, Hex(0x140A30, 0.5f));
    GradientRoundRect(image, 2.0f, 2.0f, w - 6.0f, h - 10.0f, 38.0f, plumTop, plumBottom);
    StrokeRoundRect(image, 4.0f, 4.0f, w - 8.0f, h - 12.0f, 36.0f, 5.0f, gold);
    GradientRoundRect(image, 28.0f, 96.0f, w - 32.0f, h - 36.0f, 24.0f, cream, Hex(0xF4E2C0));
    Wisps(image, 6, 14.0f, Hex(0xFFFFFF, 0.25f));
    return image;
}

// The dark disc reaches the bottom edge while the lit face ends at 0.92 of the size, which leaves
// a rim like a raised button. The face's centre is at 0.48 of the height, not the middle, and the
// symbols drawn on top follow it: about y = 50 on a 104 px button.
PixelImage Round(int size, Colour colour) {
    PixelImage image(size, size);
    const float s = static_cast<float>(size);
    FillCircle(image, s * 0.5f, s * 0.54f, s * 0.46f, Darker(colour, 0.5f));
    Fill(image, 0.0f, 0.0f, s, s, [s](float x, float y) { return CircleDistance(x, y, s * 0.5f, s * 0.48f, s * 0.44f); },
         [s, colour](float, float y) { return Mix(Lighter(colour, 0.35f), Darker(colour, 0.1f), y / s); });
    Arc(image, s * 0.5f, s * 0.48f, s * 0.32f, 200.0f, 260.0f, s * 0.05f, Hex(0xFFFFFF, 0.6f));
    return image;
}

PixelImage CloseButton() {
    PixelImage image = Round(84, Hex(0xE8404A));
    Line(image, {28.0f, 26.0f}, {56.0f, 54.0f}, 9.0f, Hex(0xFFFFFF));
    Line(image, {56.0f, 26.0f}, {28.0f, 54.0f}, 9.0f, Hex(0xFFFFFF));
    return image;
}

PixelImage PlusButton() {
    PixelImage image = Round(plusButtonSide, Hex(0x3FBF6A));
    // These coordinates centre the plus at (28, 27) for a side of 56; they do not scale with
    // plusButtonSide.
    Line(image, {28.0f, 15.0f}, {28.0f, 39.0f}, 7.0f, Hex(0xFFFFFF));
    Line(image, {16.0f, 27.0f}, {40.0f, 27.0f}, 7.0f, Hex(0xFFFFFF));
    return image;
}

PixelImage Gear() {
    PixelImage image = Round(104, Hex(0x7A8AA0));
    Star(image, 52.0f, 50.0f, 32.0f, 24.0f, 8, 0.0f, Hex(0xFFFFFF));
    // The hole is painted in the button's base colour rather than cut out, so a new button colour
    // has to be changed here as well.
    FillCircle(image, 52.0f, 50.0f, 12.0f, Hex(0x7A8AA0));
    return image;
}

PixelImage Calendar() {
    PixelImage image = Round(104, Hex(0xFF8A3A));
    FillRoundRect(image, 28.0f, 30.0f, 76.0f, 74.0f, 6.0f, Hex(0xFFFFFF));
    FillRoundRect(image, 28.0f, 30.0f, 76.0f, 42.0f, 4.0f, Hex(0xE8404A));
    for (int i = 0; i < 6; ++i) {
        // The remainder picks the column and the whole-number division the row, so the cast must
        // come after dividing: dot 4 is in column 1, row 1, at (52, 64).
        FillCircle(image, 38.0f + static_cast<float>(i % 3) * 14.0f, 52.0f + static_cast<float>(i / 3) * 12.0f, 3.0f, Hex(0x6A6E78));
    }
    return image;
}

PixelImage Shop() {
    PixelImage image = Round(104, Hex(0x3FBF6A));
    const Point bag[] = {{30.0f, 42.0f}, {74.0f, 42.0f}, {70.0f, 78.0f}, {34.0f, 78.0f}};
    FillPolygon(image, bag, Hex(0xFFF3C0));
    // The handle is an upper half circle whose ends meet the bag's top edge at y = 42.
    Arc(image, 52.0f, 42.0f, 12.0f, 180.0f, 360.0f, 4.0f, Hex(0xFFF3C0));
    FillCircle(image, 52.0f, 60.0f, 9.0f, gold);
    return image;
}

PixelImage Trophy() {
    PixelImage image = Round(104, Hex(0x5A6AE0));
    const Point cup[] = {{32.0f, 28.0f}, {72.0f, 28.0f}, {66.0f, 54.0f}, {38.0f, 54.0f}};
    FillPolygon(image, cup, gold);
    FillRoundRect(image, 46.0f, 54.0f, 58.0f, 68.0f, 2.0f, gold);
    FillRoundRect(image, 36.0f, 68.0f, 68.0f, 76.0f, 3.0f, gold);
    // Angles 90 to 270 give the left half of a circle and -90 to 90 the right half, so both
    // handles bulge away from the cup.
    Arc(image, 32.0f, 38.0f, 9.0f, 90.0f, 270.0f, 4.0f, gold);
    Arc(image, 72.0f, 38.0f, 9.0f, -90.0f, 90.0f, 4.0f, gold);
    return image;
}

PixelImage Cards() {
    PixelImage image = Round(104, Hex(0xB05CFF));
    // The rear card goes first and is slightly see-through, which sets it behind the front one.
    FillRoundRect(image, 26.0f, 34.0f, 56.0f, 74.0f, 5.0f, Hex(0xFFFFFF, 0.8f));
    FillRoundRect(image, 44.0f, 28.0f, 76.0f, 70.0f, 5.0f, Hex(0xFFFFFF));
    Star(image, 60.0f, 49.0f, 10.0f, 4.5f, 5, 0.0f, gold);
    return image;
}

PixelImage Marker() {
    PixelImage image(150, 150);
    Glow(image, 75.0f, 75.0f, 46.0f, 54.0f, 74.0f, Hex(0xFFF3A0, 0.9f));
    Ring(image, 75.0f, 75.0f, 52.0f, 5.0f, Hex(0xFFFFFF));
    // The arrow points down, its tip at y = 22 touching the ring, whose top is at 75 - 52 = 23.
    const Point arrow[] = {{75.0f, 22.0f}, {60.0f, 2.0f}, {90.0f, 2.0f}};
    FillPolygon(image, arrow, Hex(0xFF6A2E));
    return image;
}

PixelImage CheckBox() {
    PixelImage image(64, 64);
    FillRoundRect(image, 4.0f, 6.0f, 60.0f, 62.0f, 10.0f, Hex(0x3A2478));
    FillRoundRect(image, 4.0f, 2.0f, 60.0f, 58.0f, 10.0f, Hex(0xFFFFFF));
    StrokeRoundRect(image, 4.0f, 2.0f, 60.0f, 58.0f, 10.0f, 3.0f, plumTop);
    return image;
}

// Uses the same 64 px canvas as the box, so laying one over the other at the same place puts the
// mark inside the white square. Both strokes share the point (27, 44) and join there.
PixelImage CheckMark() {
    PixelImage image(64, 64);
    Line(image, {14.0f, 30.0f}, {27.0f, 44.0f}, 9.0f, Hex(0x3FBF6A));
    Line(image, {27.0f, 44.0f}, {52.0f, 14.0f}, 9.0f, Hex(0x3FBF6A));
    return image;
}

PixelImage TopBar() {
    PixelImage image(topBarSize.width, topBarSize.height);
    // The shape runs past the left, right and top of the canvas, so the gold edge shows only along
    // the bottom at y = 112. BottomBar does the reverse and shows its upper edge at y = 8.
    GradientRoundRect(image, -40.0f, -60.0f, 760.0f, 112.0f, 44.0f, plumTop, plumBottom);
    StrokeRoundRect(image, -40.0f, -60.0f, 760.0f, 112.0f, 44.0f, 4.0f, gold);
    FillRoundRect(image, 40.0f, 30.0f, 300.0f, 82.0f, 26.0f, Hex(0x1E1250, 0.75f));
    return image;
}

PixelImage BottomBar() {
    PixelImage image(720, 170);
    GradientRoundRect(image, -40.0f, 8.0f, 760.0f, 230.0f, 44.0f, plumTop, plumBottom);
    StrokeRoundRect(image, -40.0f, 8.0f, 760.0f, 230.0f, 44.0f, 4.0f, gold);
    return image;
}

void Name(platform::SpriteLibrary& library, std::string_view name, std::function<PixelImage()> draw,
          float pixelsPerUnit = interfacePixelsPerUnit, platform::PixelSize size = {}) {
    library.AddDeferred(std::string(name), std::move(draw), pixelsPerUnit, size);
}

}  // namespace

// Registers drawings without running them, so their cost falls on first use. None of the functions
// captures anything, so they stay valid however late they run.
void MakeLobbyPictures(platform::SpriteLibrary& library) {
    Name(library, titleBackground, TitleBackground, stretchedPixelsPerUnit);
    Name(library, mapBackdrop, MapBackdrop, stretchedPixelsPerUnit);
    Name(library, mapPage, MapPage, stretchedPixelsPerUnit);
    // The back and the fill share one size, so the fill covers the back exactly when both are
    // placed alike.
    Name(library, loadingBarBack, [] { return Bar(480, 36, Hex(0x1E1250), Hex(0x2A1A60), gold); });
    Name(library, loadingBarFill, [] { return Bar(480, 36, Hex(0xFFF39A), Hex(0xFF9A2E), Hex(0xC86A10)); });
    Name(library, panel, [] { return Panel(640, 840); });
    Name(library, panelSmall, [] { return Panel(600, 440); });
    Name(library, closeButton, CloseButton);
    Name(library, topBar, TopBar, interfacePixelsPerUnit, topBarSize);
    Name(library, bottomBar, BottomBar);
    Name(library, plusButton, PlusButton, interfacePixelsPerUnit, {plusButtonSide, plusButtonSide});
    Name(library, optionIcon, Gear);
    Name(library, dailyIcon, Calendar);
    Name(library, shopIcon, Shop);
    Name(library, rankIcon, Trophy);
    Name(library, collectionIcon, Cards);
    Name(library, marker, Marker);
    Name(library, checkBox, CheckBox);
    Name(library, checkMark, CheckMark);
    Name(library, boxShadow, [] {
        PixelImage shadow(200, 40);
        FillEllipse(shadow, 100.0f, 20.0f, 96.0f, 16.0f, Hex(0x1E0A30, 0.35f));
        // The smaller ellipse deepens the middle to about 1 - 0.65 * 0.7 = 0.55 opacity, while the
        // rim stays at 0.35, which softens the shadow's edge.
        FillEllipse(shadow, 100.0f, 20.0f, 70.0f, 11.0f, Hex(0x1E0A30, 0.3f));
        return shadow;
    });
}

}  // namespace art::lobbyart
