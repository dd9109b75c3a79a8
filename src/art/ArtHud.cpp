// The frames, plates, gauges, banners and characters of the in-game interface.
#include <cmath>
#include <string>

#include "art/ArtPieces.h"
#include "art/HudPictures.h"

namespace art {

namespace {

// These four are shared constants, but several recipes below repeat the same values as literals:
// moreFrame writes out the value of frameTop, FocusBox that of rim and gaugeBack that of plum.
// Changing a constant here recolours just the pictures that name it, so search for the literal
// too.
constexpr Colour frameTop = Hex(0x5A3AA8);
constexpr Colour frameBottom = Hex(0x33206E);
constexpr Colour rim = Hex(0xFFD45A);
constexpr Colour plum = Hex(0x2A1850);

// std::string has no implicit conversion from std::string_view, so the copy is spelled out once
// here for the names registered in MakeHud.
std::string Name(std::string_view name) { return std::string(name); }

// Blit is given the top left corner, so half the scaled size is taken off the wanted centre. A 48
// pixel padlock centred on (48, 46) is drawn from (24, 22).
void Centre(PixelImage& target, const PixelImage& picture, float cx, float cy, float scale = 1.0f) {
    Blit(target, picture, cx - static_cast<float>(picture.Width()) * scale * 0.5f,
         cy - static_cast<float>(picture.Height()) * scale * 0.5f, scale);
}

// A bar across the screen, rounded on the side that faces the board.
PixelImage FrameBar(int height, bool roundBelow) {
    PixelImage image(720, height);
    const float h = static_cast<float>(height);
    // The bar runs 60 pixels past the screen-side edge of the image. That is more than the corner
    // radius of 40, so the rounded corners and the rim on that side fall outside and the bar looks
    // square there. With height 200 and roundBelow set it spans -60 to 194, leaving 6 pixels below
    // for the shadow.
    const float y0 = roundBelow ? -60.0f : 6.0f;
    const float y1 = roundBelow ? h - 6.0f : h + 60.0f;
    // The shadow is the same shape moved 6 pixels towards the board, down for the top bar and up
    // for the bottom one, so it ends exactly on the image edge: 194 + 6 = 200.
    FillRoundRect(image, 0.0f, y0 + (roundBelow ? 6.0f : -6.0f), 720.0f, y1 + (roundBelow ? 6.0f : -6.0f), 40.0f, Hex(0x140A30, 0.55f));
    GradientRoundRect(image, 0.0f, y0, 720.0f, y1, 40.0f, frameTop, frameBottom);
    StrokeRoundRect(image, 3.0f, y0 + 3.0f, 717.0f, y1 - 3.0f, 38.0f, 4.0f, rim);
    // Fixed steps wrapped by fmod scatter the stars without a random source, so the picture comes
    // out the same each time. Star 0 lands at (33, 26); on the 200 high bar star 5 has 196 wrapped
    // to 26, giving y 41. The range of y holds for heights above 30, since h - 30 is the divisor.
    for (int i = 0; i < 12; ++i) {
        const float x = std::fmod(static_cast<float>(i) * 67.0f + 23.0f, 700.0f) + 10.0f;
        const float y = std::fmod(static_cast<float>(i) * 37.0f + 11.0f, h - 30.0f) + 15.0f;
        Star(image, x, y, 4.0f, 1.6f, 4, 0.0f, Hex(0xFFFFFF, 0.35f));
    }
    return image;
}

// The front face stops 3 pixels above the bottom and 2 pixels in from each side, and the darker
// shape behind shows there as a lip. Whatever is drawn on a plate should be centred on the face,
// not on the image: for height 92 the middle is 44.5, which is why the marks further down sit at y
// 44 or 45.
PixelImage Plate(int width, int height, float radius, Colour fill, Colour edge) {
    PixelImage image(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    FillRoundRect(image, 0.0f, 2.0f, w, h, radius, Darker(edge, 0.3f));
    GradientRoundRect(image, 2.0f, 0.0f, w - 2.0f, h - 3.0f, radius, Lighter(fill, 0.15f), fill);
    StrokeRoundRect(image, 2.0f, 0.0f, w - 2.0f, h - 3.0f, radius, 2.5f, edge);
    return image;
}

// The turn and time badges share their geometry and differ in ring colour and glyph. The middle of
// the face is left empty.
PixelImage Badge(bool time) {
    PixelImage image(128, 128);
    const Colour ring = time ? Hex(0xFF9A2E) : Hex(0x3F8EF0);
    Disc(image, 64.0f, 62.0f, 60.0f, ring);
    FillCircle(image, 64.0f, 60.0f, 47.0f, Hex(0xFFF8E8));
    // This faint shade sits 2 pixels lower than the face, and the slightly smaller circle drawn
    // next covers most of it. What stays is a crescent, 4 pixels thick at the bottom (105 to 109)
    // and fading to nothing at the top, where both circles start at y 15. The order of the three
    // fills matters.
    FillCircle(image, 64.0f, 62.0f, 47.0f, Hex(0x000000, 0.06f));
    FillCircle(image, 64.0f, 60.0f, 45.0f, Hex(0xFFFDF6));
    // The glyph's backing circle uses the ring colour and overlaps the lower part of the ring, so
    // the two read as one shape. It has to come after the face, which it cuts into.
    FillCircle(image, 64.0f, 108.0f, 16.0f, ring);
    if (time) {
        ClockGlyph(image, 64.0f, 108.0f, 10.0f, Hex(0xFFFFFF));
    } else {
        TurnGlyph(image, 64.0f, 108.0f, 11.0f, Hex(0xFFFFFF));
    }
    return image;
}

// All measures are fractions of the size, so the tick keeps its proportions. Both strokes share
// the elbow at (0.44, 0.68); move it in both lines or the tick breaks apart. At size 40 the elbow
// is at (17.6, 27.2) and the strokes are 4.8 wide.
PixelImage Check(int size) {
    PixelImage image(size, size);
    const float s = static_cast<float>(size);
    Disc(image, s * 0.5f, s * 0.5f, s * 0.46f, Hex(0x3FBF6A));
    Line(image, {s * 0.28f, s * 0.52f}, {s * 0.44f, s * 0.68f}, s * 0.12f, Hex(0xFFFFFF));
    Line(image, {s * 0.44f, s * 0.68f}, {s * 0.74f, s * 0.34f}, s * 0.12f, Hex(0xFFFFFF));
    return image;
}

PixelImage Padlock(int size, Colour body) {
    PixelImage image(size, size);
    // The padlock is laid out on a 32 unit grid and s converts units to pixels: 0.75 for the 24
    // pixel lock, 1.5 for the 48 pixel one.
    const float s = static_cast<float>(size) / 32.0f;
    // The shackle comes first because its ends, at y 14, reach below the top of the body at y 13
    // and are hidden by it.
    Arc(image, 16.0f * s, 14.0f * s, 7.0f * s, 180.0f, 360.0f, 3.2f * s, Hex(0xB0B8C8));
    FillRoundRect(image, 6.0f * s, 13.0f * s, 26.0f * s, 29.0f * s, 3.5f * s, Darker(body, 0.35f));
    FillRoundRect(image, 7.0f * s, 14.0f * s, 25.0f * s, 27.5f * s, 3.0f * s, body);
    FillCircle(image, 16.0f * s, 20.0f * s, 2.4f * s, Darker(body, 0.6f));
    FillRoundRect(image, 15.0f * s, 20.0f * s, 17.0f * s, 25.0f * s, 1.0f * s, Darker(body, 0.6f));
    return image;
}

// A radius of half the height gives fully round ends. The highlight is inset by 0.4 of the height
// at both ends to stay clear of the curve, so the bar must be clearly wider than it is high.
PixelImage Bar(int width, int height, Colour top, Colour bottom) {
    PixelImage image(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    GradientRoundRect(image, 0.0f, 0.0f, w, h, h * 0.5f, top, bottom);
    FillRoundRect(image, h * 0.4f, h * 0.15f, w - h * 0.4f, h * 0.42f, h * 0.15f, Hex(0xFFFFFF, 0.35f));
    return image;
}

// The text is rendered before the canvas exists because its size decides the canvas size. The
// result is 40 pixels larger than the text both ways, so a caller placing a banner by its edges
// must allow for a 20 pixel margin.
PixelImage Banner(const Kit& kit, std::string_view words, int fontSize, Colour top, Colour bottom, Colour outline) {
    TextLook look;
    look.top = top;
    look.bottom = bottom;
    look.outline = outline;
    // The outline grows with the type, so banners of different sizes keep the same weight: 8
    // pixels at size 96, about 3.3 at size 40.
    look.outlineWidth = static_cast<float>(fontSize) / 12.0f;
    // The language is fixed to "en", matching the English words passed in by MakeHud.
    PixelImage text = Words(kit, words, "en", fontSize, look);
    PixelImage image(text.Width() + 40, text.Height() + 40);
    // The glow goes under the text, and its last radius is half the canvas height, so it ends at
    // the top and bottom edges. For a text of 300 by 100 the canvas is 340 by 140 and that radius
    // is 70, which leaves the far ends of a wide banner without glow.
    Glow(image, static_cast<float>(image.Width()) * 0.5f, static_cast<float>(image.Height()) * 0.5f, 0.0f,
         static_cast<float>(text.Height()) * 0.3f, static_cast<float>(image.Height()) * 0.5f, WithAlpha(top, 0.45f));
    Blit(image, text, 20.0f, 20.0f, 1.0f);
    return image;
}

PixelImage Sparkle() {
    PixelImage image(96, 96);
    Glow(image, 48.0f, 48.0f, 0.0f, 8.0f, 44.0f, Hex(0xFFF6B0));
    Star(image, 48.0f, 48.0f, 44.0f, 9.0f, 8, 0.0f, Hex(0xFFF0A0, 0.85f));
    // The eight rays of the larger star are 45 degrees apart, so a turn of 22.5 puts the four
    // points of the small star into gaps between them.
    Star(image, 48.0f, 48.0f, 26.0f, 6.0f, 4, 22.5f, Hex(0xFFFFFF));
    return image;
}

PixelImage WarnCharacter() {
    PixelImage image(200, 200);
    const PixelImage body = Mascot(4, Eyes::Wide, Mouth::Worried, false, 160);
    // The mascot is moved 40 pixels down to leave room at the top for the bubble, which is drawn
    // over it.
    Blit(image, body, 10.0f, 40.0f, 1.0f);
    // A sweat drop and a speech bubble with the warning sign.
    const Point drop[] = {{44.0f, 70.0f}, {36.0f, 90.0f}, {52.0f, 90.0f}};
    // The triangle's base is 16 wide, the same as the diameter of the circle below it, so both
    // merge into one drop. Change them together.
    FillPolygon(image, drop, Hex(0x7AC8FF));
    FillCircle(image, 44.0f, 92.0f, 8.0f, Hex(0x7AC8FF));
    FillCircle(image, 156.0f, 42.0f, 36.0f, Hex(0x3A2340));
    FillCircle(image, 156.0f, 42.0f, 33.0f, Hex(0xFFFFFF));
    const Point tail[] = {{128.0f, 62.0f}, {118.0f, 84.0f}, {142.0f, 70.0f}};
    // The tail is drawn after both bubble circles so that its white covers the 3 pixel dark
    // outline where it joins, and the bubble opens into the tail.
    FillPolygon(image, tail, Hex(0xFFFFFF));
    FillRoundRect(image, 151.0f, 20.0f, 161.0f, 50.0f, 4.0f, Hex(0xE8343A));
    FillCircle(image, 156.0f, 60.0f, 5.5f, Hex(0xE8343A));
    return image;
}

// A round button: a rimmed disc with a glyph drawn on it.
template <typename Glyph>
PixelImage RoundButton(Colour fill, Glyph glyph) {
    // The dark disc is 2 pixels larger and 4 lower than the coloured one, which leaves a lip of 6
    // pixels at the bottom. Glyphs are called last, over the sheen, and draw in image coordinates
    // around the centre (56, 54).
    PixelImage image(112, 112);
    Disc(image, 56.0f, 58.0f, 52.0f, Darker(fill, 0.45f));
    Disc(image, 56.0f, 54.0f, 50.0f, fill);
    FillEllipse(image, 56.0f, 34.0f, 30.0f, 14.0f, Hex(0xFFFFFF, 0.3f));
    glyph(image);
    return image;
}

PixelImage HomeButton() {
    return RoundButton(Hex(0x3F8EF0), [](PixelImage& image) {
        const Point roof[] = {{56.0f, 24.0f}, {86.0f, 52.0f}, {26.0f, 52.0f}};
        FillPolygon(image, roof, Hex(0xFFFFFF));
        // The walls start 2 pixels above the base of the roof so that no seam shows between the
        // two shapes.
        FillRoundRect(image, 34.0f, 50.0f, 78.0f, 84.0f, 4.0f, Hex(0xFFFFFF));
        // The door is painted in the button's own fill to look like a hole in the house. If the
        // fill passed to RoundButton changes, this colour has to follow.
        FillRoundRect(image, 50.0f, 62.0f, 62.0f, 84.0f, 3.0f, Hex(0x3F8EF0));
    });
}

PixelImage RetryButton() {
    return RoundButton(Hex(0xFF8A1F), [](PixelImage& image) {
        Arc(image, 56.0f, 56.0f, 24.0f, 40.0f, 330.0f, 9.0f, Hex(0xFFFFFF));
        const Point head[] = {{74.0f, 24.0f}, {88.0f, 46.0f}, {64.0f, 46.0f}};
        // The arrow head covers one end of the open arc, so a change to the arc's angles or radius
        // means moving the head as well.
        FillPolygon(image, head, Hex(0xFFFFFF));
    });
}

PixelImage PauseButton() {
    return RoundButton(Hex(0x8A5AE0), [](PixelImage& image) {
        FillRoundRect(image, 38.0f, 32.0f, 50.0f, 78.0f, 3.0f, Hex(0xFFFFFF));
        FillRoundRect(image, 62.0f, 32.0f, 74.0f, 78.0f, 3.0f, Hex(0xFFFFFF));
    });
}

PixelImage CloseButton() {
    PixelImage image(84, 84);
    Disc(image, 42.0f, 44.0f, 38.0f, Hex(0x7A1020));
    Disc(image, 42.0f, 41.0f, 36.0f, Hex(0xE8343A));
    // The cross is centred on (42, 41), the centre of the upper red disc rather than of the 84
    // pixel image.
    Line(image, {28.0f, 27.0f}, {56.0f, 55.0f}, 9.0f, Hex(0xFFFFFF));
    Line(image, {56.0f, 27.0f}, {28.0f, 55.0f}, 9.0f, Hex(0xFFFFFF));
    return image;
}

// A wide plate with a mark at its left end; the words go on it as a label.
template <typename Mark>
PixelImage WidePlate(int width, Colour fill, Mark mark) {
    // The height is fixed at 92, so marks can use absolute y positions. The width varies, and a
    // mark that depends on it must be adjusted by hand.
    PixelImage image = Plate(width, 92, 40.0f, fill, Darker(fill, 0.5f));
    FillRoundRect(image, 14.0f, 8.0f, static_cast<float>(width) - 14.0f, 34.0f, 14.0f, Hex(0xFFFFFF, 0.22f));
    mark(image);
    return image;
}

PixelImage VideoButton() {
    return WidePlate(300, Hex(0x3FBF6A), [](PixelImage& image) {
        FillRoundRect(image, 22.0f, 24.0f, 74.0f, 66.0f, 8.0f, Hex(0xFFFFFF));
        const Point play[] = {{40.0f, 33.0f}, {62.0f, 45.0f}, {40.0f, 57.0f}};
        // The play sign repeats the plate's fill, so it looks cut out of the white screen; keep
        // the two colours equal.
        FillPolygon(image, play, Hex(0x3FBF6A));
    });
}

PixelImage GoldButton() {
    return WidePlate(300, Hex(0xFFB02E), [](PixelImage& image) {
        Disc(image, 48.0f, 45.0f, 24.0f, Hex(0xB87400));
        Disc(image, 48.0f, 44.0f, 21.0f, Hex(0xFFE070));
        Ring(image, 48.0f, 44.0f, 14.0f, 3.0f, Hex(0xD89A20));
    });
}

PixelImage NextButton() {
    return WidePlate(260, Hex(0x3FBF6A), [](PixelImage& image) {
        // This mark stands at the right end, x 206 to 238 on a plate 260 wide, so the free space
        // for words is on the left. The numbers are absolute and do not follow the width.
        const Point arrow[] = {{206.0f, 24.0f}, {238.0f, 45.0f}, {206.0f, 66.0f}};
        FillPolygon(image, arrow, Hex(0xFFFFFF));
    });
}

PixelImage ResultPanel(int height) {
    PixelImage panel = Plate(620, height, 44.0f, Hex(0xFFF8E8), Hex(0x8A5A20));
    // The inner line keeps 14 pixels from the plate's front face on all four sides. The face spans
    // x 2 to 618 and ends 3 pixels above the bottom, hence the 17: at height 820 the face ends at
    // 817 and the line at 803.
    StrokeRoundRect(panel, 16.0f, 14.0f, 604.0f, static_cast<float>(height) - 17.0f, 34.0f, 3.0f, Hex(0xE8C88A));
    return panel;
}

PixelImage ResultRibbon() {
    PixelImage image(520, 110);
    // The tails come before the band, which hides their inner 20 pixels. They reach y 96 while the
    // band ends at 88, so they seem to hang behind it. The fifth point cuts the notch, and the
    // right tail is the left one mirrored by 520 - x.
    const Point band[] = {{0.0f, 30.0f}, {60.0f, 30.0f}, {60.0f, 96.0f}, {0.0f, 96.0f}, {24.0f, 63.0f}};
    FillPolygon(image, band, Darker(Hex(0xFF5A7A), 0.35f));
    const Point band2[] = {{520.0f, 30.0f}, {460.0f, 30.0f}, {460.0f, 96.0f}, {520.0f, 96.0f}, {496.0f, 63.0f}};
    FillPolygon(image, band2, Darker(Hex(0xFF5A7A), 0.35f));
    GradientRoundRect(image, 40.0f, 8.0f, 480.0f, 88.0f, 18.0f, Hex(0xFF8AA0), Hex(0xE8405A));
    StrokeRoundRect(image, 40.0f, 8.0f, 480.0f, 88.0f, 18.0f, 3.0f, rim);
    return image;
}

// A glowing frame around what the player should look at, open in the middle.
PixelImage FocusBox() {
    PixelImage image(180, 180);
    for (int i = 0; i < 3; ++i) {
        // The insets are 4, 9 and 14. With strokes 5 wide the faint rings lie side by side as a
        // soft halo, and the innermost shares its path with the solid frame drawn next.
        const float g = 4.0f + 5.0f * static_cast<float>(i);
        StrokeRoundRect(image, g, g, 180.0f - g, 180.0f - g, 30.0f, 5.0f, Hex(0xFFE07A, 0.22f));
    }
    StrokeRoundRect(image, 14.0f, 14.0f, 166.0f, 166.0f, 24.0f, 7.0f, Hex(0xFFD45A));
    // The thin white stroke follows the same path as the 7 wide gold one, leaving gold visible on
    // both sides of it.
    StrokeRoundRect(image, 14.0f, 14.0f, 166.0f, 166.0f, 24.0f, 2.5f, Hex(0xFFFFFF));
    for (const Point corner : {Point{18.0f, 18.0f}, Point{162.0f, 18.0f}, Point{18.0f, 162.0f}, Point{162.0f, 162.0f}}) {
        Star(image, corner.x, corner.y, 11.0f, 4.0f, 4, 0.0f, Hex(0xFFFFFF));
    }
    return image;
}

// A fat arrow pointing down the screen; turned half round it points up.
PixelImage FocusArrow() {
    PixelImage image(72, 96);
    // The outline is symmetric about x 36 and leaves 4 pixels free above and below, so turning the
    // picture half round about its centre keeps the arrow in the same place.
    const Point outline[] = {{22.0f, 4.0f}, {50.0f, 4.0f}, {50.0f, 50.0f}, {68.0f, 50.0f}, {36.0f, 92.0f}, {4.0f, 50.0f}, {22.0f, 50.0f}};
    FillPolygon(image, outline, Hex(0x6A2A08));
    const Point inner[] = {{26.0f, 8.0f}, {46.0f, 8.0f}, {46.0f, 54.0f}, {60.0f, 54.0f}, {36.0f, 86.0f}, {12.0f, 54.0f}, {26.0f, 54.0f}};
    FillPolygon(image, inner, Hex(0xFFB02E));
    // The shine covers the left part of the shaft up to the centre line and stops at y 54, where
    // the inner head begins.
    const Point shine[] = {{29.0f, 11.0f}, {36.0f, 11.0f}, {36.0f, 54.0f}, {29.0f, 54.0f}};
    FillPolygon(image, shine, Hex(0xFFE9A0));
    return image;
}

PixelImage NewItemPopup() {
    PixelImage image(360, 130);
    // The shadow reaches y 126 while the panel ends at 120, so the panel itself is centred at y
    // 61, not at the image's middle of 65.
    FillRoundRect(image, 4.0f, 8.0f, 356.0f, 126.0f, 30.0f, Hex(0x140A30, 0.45f));
    GradientRoundRect(image, 2.0f, 2.0f, 358.0f, 120.0f, 30.0f, Hex(0xFFF8E8), Hex(0xFFE3B0));
    StrokeRoundRect(image, 2.0f, 2.0f, 358.0f, 120.0f, 30.0f, 4.0f, rim);
    Star(image, 30.0f, 26.0f, 12.0f, 5.0f, 5, 0.0f, Hex(0xFFB02E));
    Star(image, 330.0f, 96.0f, 10.0f, 4.0f, 5, 0.0f, Hex(0xFFB02E));
    return image;
}

}  // namespace

// Each picture is registered as a name with a function that takes no arguments and returns the
// finished image, so an entry depends on its own numbers and not on the order of the calls. Sizes
// of pictures that belong together are matched by hand across entries, as noted below.
void MakeHud(const Kit& kit) {
    kit.Add(Name(hudart::topFrame), [] { return FrameBar(200, true); });
    kit.Add(Name(hudart::bottomFrame), [] { return FrameBar(112, false); });
    kit.Add(Name(hudart::goalPanel), [] {
        PixelImage image(336, 124);
        FillRoundRect(image, 0.0f, 0.0f, 336.0f, 124.0f, 26.0f, Hex(0x120830, 0.55f));
        StrokeRoundRect(image, 1.5f, 1.5f, 334.5f, 122.5f, 25.0f, 2.0f, Hex(0xFFFFFF, 0.25f));
        return image;
    });
    kit.Add(Name(hudart::limitTurn), [] { return Badge(false); });
    kit.Add(Name(hudart::limitTime), [] { return Badge(true); });
    kit.Add(Name(hudart::limitWarning), [] {
        PixelImage image(150, 150);
        // Centre and radius match Badge: its disc lies 2 pixels above the middle of a 128 image
        // with radius 60, and this ring lies 2 above the middle of a 150 one with the same radius.
        // Centred on the same point, the ring falls on the badge's edge.
        Glow(image, 75.0f, 73.0f, 48.0f, 60.0f, 75.0f, Hex(0xFF2A3A));
        Ring(image, 75.0f, 73.0f, 60.0f, 5.0f, Hex(0xFF4A4A));
        return image;
    });
    kit.Add(Name(hudart::slotPlate), [] {
        PixelImage image(64, 64);
        FillCircle(image, 32.0f, 34.0f, 30.0f, Hex(0x000000, 0.25f));
        // Fill takes one function for the shape and one for the colour. The colour depends on y
        // alone, running from white at the top to pale violet; at y 32 it is an even mix.
        Fill(image, 0.0f, 0.0f, 64.0f, 64.0f, [](float x, float y) { return CircleDistance(x, y, 32.0f, 32.0f, 29.0f); },
             [](float, float y) { return Mix(Hex(0xFFFFFF, 0.95f), Hex(0xD8D0F0, 0.95f), y / 64.0f); });
        return image;
    });
    kit.Add(Name(hudart::check), [] { return Check(40); });
    kit.Add(Name(hudart::allColours), [] {
        PixelImage image(72, 72);
        for (int i = 0; i < 5; ++i) {
            // The step is a fifth of a turn in radians, and the quarter turn taken off puts the
            // first ball at the top, at (36, 17). Neighbouring centres are about 23.5 apart with a
            // ball diameter of 26, so each later ball overlaps the one before. ballColours must
            // hold at least five entries.
            const float angle = static_cast<float>(i) * 1.2566371f - 1.5707963f;
            Sphere(image, 36.0f + 20.0f * std::cos(angle), 37.0f + 20.0f * std::sin(angle), 13.0f,
                   ballColours[static_cast<std::size_t>(i)]);
        }
        return image;
    });
    kit.Add(Name(hudart::scoreStar), [] {
        PixelImage image(40, 40);
        // The darker star is 3 pixels larger and drawn first, so it remains as an outline around
        // the bright one.
        Star(image, 20.0f, 21.0f, 19.0f, 9.0f, 5, 0.0f, Hex(0xB87400));
        Star(image, 20.0f, 21.0f, 16.0f, 7.5f, 5, 0.0f, Hex(0xFFD84A));
        return image;
    });
    kit.Add(Name(hudart::allClearMark), [] {
        PixelImage image(30, 30);
        Star(image, 15.0f, 16.0f, 14.0f, 6.5f, 5, 0.0f, Hex(0x9A5A00));
        Star(image, 15.0f, 16.0f, 11.5f, 5.0f, 5, 0.0f, Hex(0xFFD84A));
        return image;
    });
    kit.Add(Name(hudart::stepBase), [] {
        PixelImage image(30, 30);
        FillCircle(image, 15.0f, 15.0f, 12.0f, Hex(0x120830, 0.7f));
        Ring(image, 15.0f, 15.0f, 12.0f, 2.0f, Hex(0xFFFFFF, 0.6f));
        return image;
    });
    kit.Add(Name(hudart::stepMark), [] {
        PixelImage image(34, 34);
        Glow(image, 17.0f, 17.0f, 6.0f, 11.0f, 17.0f, Hex(0xFFE066));
        FillCircle(image, 17.0f, 17.0f, 9.0f, Hex(0xFFD84A));
        return image;
    });
    kit.Add(Name(hudart::stepLock), [] { return Padlock(24, Hex(0xFFC23A)); });
    kit.Add(Name(hudart::stageTab), [] { return Plate(170, 46, 20.0f, Hex(0xFF7A4A), Hex(0x8A2A10)); });
    kit.Add(Name(hudart::scoreTab), [] { return Plate(170, 46, 20.0f, Hex(0x3F8EF0), Hex(0x1A3A7A)); });
    kit.Add(Name(hudart::itemButton), [] {
        PixelImage image(96, 96);
        FillRoundRect(image, 2.0f, 6.0f, 94.0f, 95.0f, 24.0f, Hex(0x1A0E3A, 0.8f));
        GradientRoundRect(image, 2.0f, 2.0f, 94.0f, 90.0f, 24.0f, Hex(0xFFF8E8), Hex(0xE8D8C0));
        StrokeRoundRect(image, 3.0f, 3.0f, 93.0f, 89.0f, 23.0f, 3.0f, rim);
        return image;
    });
    kit.Add(Name(hudart::itemLock), [] {
        PixelImage image(96, 96);
        // The veil has the same rectangle and radius as the front face of itemButton, so with both
        // 96 pixel images aligned it covers the face and leaves the lip below. The padlock is
        // centred at y 46, the middle of that face.
        FillRoundRect(image, 2.0f, 2.0f, 94.0f, 90.0f, 24.0f, Hex(0x2A2A3A, 0.7f));
        Centre(image, Padlock(48, Hex(0xB8C0D0)), 48.0f, 46.0f);
        return image;
    });
    kit.Add(Name(hudart::itemCancel), [] {
        PixelImage image(72, 72);
        Disc(image, 36.0f, 36.0f, 32.0f, Hex(0xE8343A));
        Line(image, {24.0f, 24.0f}, {48.0f, 48.0f}, 8.0f, Hex(0xFFFFFF));
        Line(image, {48.0f, 24.0f}, {24.0f, 48.0f}, 8.0f, Hex(0xFFFFFF));
        return image;
    });
    kit.Add(Name(hudart::itemPlus), [] {
        PixelImage image(40, 40);
        Disc(image, 20.0f, 20.0f, 18.0f, Hex(0x3FBF6A));
        FillRoundRect(image, 11.0f, 17.5f, 29.0f, 22.5f, 2.0f, Hex(0xFFFFFF));
        FillRoundRect(image, 17.5f, 11.0f, 22.5f, 29.0f, 2.0f, Hex(0xFFFFFF));
        return image;
    });
    kit.Add(Name(hudart::itemCount), [] {
        PixelImage image(44, 32);
        // The corner radius of the rim is one less than that of the fill, matching its inset of
        // one pixel, so the two curves stay parallel.
        FillRoundRect(image, 0.0f, 0.0f, 44.0f, 32.0f, 15.0f, plum);
        StrokeRoundRect(image, 1.0f, 1.0f, 43.0f, 31.0f, 14.0f, 2.0f, rim);
        return image;
    });
    kit.Add(Name(hudart::forceGlow), [] {
        PixelImage image(160, 160);
        Glow(image, 80.0f, 80.0f, 40.0f, 56.0f, 80.0f, Hex(0xFFE066));
        return image;
    });
    // The fills are 6 pixels smaller than this back both ways, which leaves a 3 pixel border when
    // centred; the link gauge pair differs by 8, for a border of 4. Resize back and fill together.
    kit.Add(Name(hudart::gaugeBack), [] { return Bar(132, 20, Hex(0x140A30), Hex(0x2A1850)); });
    kit.Add(Name(hudart::gaugeFill), [] { return Bar(126, 14, Hex(0xB8F070), Hex(0x3FBF6A)); });
    kit.Add(Name(hudart::gaugeRed), [] { return Bar(126, 14, Hex(0xFF9A8A), Hex(0xE0203A)); });
    kit.Add(Name(hudart::linkGaugeBack), [] { return Bar(214, 24, Hex(0x140A30), Hex(0x2A1850)); });
    kit.Add(Name(hudart::linkGaugeFill), [] { return Bar(206, 16, Hex(0xFF9AE0), Hex(0xB05CFF)); });
    kit.Add(Name(hudart::linkGaugeFull), [] {
        PixelImage image(240, 48);
        // The glow shape is 232 by 32, so centred on the 214 by 24 link gauge it stands out 9
        // pixels at the sides and 4 above and below. The radius of 16 is half its height, for
        // round ends.
        Fill(image, 0.0f, 0.0f, 240.0f, 48.0f, [](float x, float y) { return RoundRectDistance(x, y, 4.0f, 8.0f, 236.0f, 40.0f, 16.0f); },
             [](float, float) { return Hex(0xFFE066, 0.5f); });
        return image;
    });
    kit.Add(Name(hudart::chainBubble), [] {
        PixelImage image(88, 88);
        FillCircle(image, 44.0f, 47.0f, 40.0f, Hex(0x1A0E3A, 0.45f));
        FillCircle(image, 44.0f, 44.0f, 38.0f, Hex(0x7A4AD8));
        FillCircle(image, 44.0f, 44.0f, 33.0f, Hex(0xFFFFFF));
        return image;
    });
    // The banner recipes capture kit by value because Banner needs it to render words; a reference
    // to the parameter could dangle if a recipe were run after MakeHud returns.
    kit.Add(Name(hudart::comboCaption), [kit] { return Banner(kit, "Combo", 40, Hex(0xFFF39A), Hex(0xFF8A1F), Hex(0x6A2A08)); });
    kit.Add(Name(hudart::ready), [kit] { return Banner(kit, "Ready?", 96, Hex(0xFFFFFF), Hex(0x9FD0FF), Hex(0x1A3A7A)); });
    kit.Add(Name(hudart::go), [kit] { return Banner(kit, "Go!", 128, Hex(0xFFF39A), Hex(0xFF8A1F), Hex(0x6A2A08)); });
    kit.Add(Name(hudart::timeUp), [kit] { return Banner(kit, "Time Up!", 96, Hex(0xFFB0B0), Hex(0xE0203A), Hex(0x5A0A18)); });
    kit.Add(Name(hudart::levelUp), [kit] { return Banner(kit, "Next Mission!", 80, Hex(0xC8FFB0), Hex(0x3FBF6A), Hex(0x14501E)); });
    kit.Add(Name(hudart::clear), [kit] { return Banner(kit, "Clear!", 120, Hex(0xFFF39A), Hex(0xFFB02E), Hex(0x6A2A08)); });
    kit.Add(Name(hudart::fever), [kit] { return Banner(kit, "Fever!", 96, Hex(0xFFB0E0), Hex(0xFF3A8A), Hex(0x5A0A38)); });
    kit.Add(Name(hudart::newRecord), [kit] { return Banner(kit, "New Record!", 56, Hex(0xFFF39A), Hex(0xFF3A5A), Hex(0x5A0A18)); });
    // One flat colour has no detail to lose, so eight pixels a side are enough. The black is fully
    // opaque, so a lighter dimming has to come from how it is drawn.
    kit.Add(Name(hudart::dim), [] { return PixelImage(8, 8, {0, 0, 0, 255}); }, 1.0f);
    kit.Add(Name(hudart::sparkle), [] { return Sparkle(); });
    kit.Add(Name(hudart::infoPanel), [] { return Plate(660, 170, 30.0f, Hex(0xFFF8E8), Hex(0x8A5A20)); });
    // Passing rim as the edge makes the lip a darker gold too, since Plate derives it from the
    // edge colour.
    kit.Add(Name(hudart::moreFrame), [] { return Plate(400, 120, 34.0f, Hex(0x5A3AA8), rim); });
    kit.Add(Name(hudart::resumeButton), [] { return Plate(300, 88, 40.0f, Hex(0x3FBF6A), Hex(0x14501E)); });
    kit.Add(Name(hudart::pauseButton), [] { return PauseButton(); });
    kit.Add(Name(hudart::topDangleCover), [] {
        PixelImage image(60, 60);
        // A light veil: the goal under it stays readable while its chain says it is locked.
        FillRoundRect(image, 2.0f, 2.0f, 58.0f, 58.0f, 14.0f, Hex(0x6A7488, 0.4f));
        Chain(image, {8.0f, 8.0f}, {52.0f, 52.0f}, 9.0f);
        return image;
    });
    kit.Add(Name(hudart::warnCharacter), [] { return WarnCharacter(); });
    kit.Add(Name(hudart::focusBox), [] { return FocusBox(); });
    kit.Add(Name(hudart::focusArrow), [] { return FocusArrow(); });
    kit.Add(Name(hudart::newItemPopup), [] { return NewItemPopup(); });
    kit.Add(Name(hudart::resultPanel), [] { return ResultPanel(820); });
    kit.Add(Name(hudart::resultPanelShort), [] { return ResultPanel(640); });
    kit.Add(Name(hudart::resultRibbon), [] { return ResultRibbon(); });
    kit.Add(Name(hudart::homeButton), [] { return HomeButton(); });
    kit.Add(Name(hudart::retryButton), [] { return RetryButton(); });
    kit.Add(Name(hudart::closeButton), [] { return CloseButton(); });
    kit.Add(Name(hudart::videoButton), [] { return VideoButton(); });
    kit.Add(Name(hudart::goldButton), [] { return GoldButton(); });
    kit.Add(Name(hudart::nextButton), [] { return NextButton(); });
    kit.Add(Name(hudart::infoWell), [] { return Plate(500, 96, 26.0f, Hex(0xF3E2C0), Hex(0xC8A060)); });
    kit.Add(Name(hudart::happyCharacter), [] { return Mascot(0, Eyes::Closed, Mouth::Open, true, 180); });
    // This maps the position in clearCharacters to a mascot colour; position 1 gets colour 3, for
    // example. It has five entries while the loop runs over the size of clearCharacters, so a
    // longer list there needs more entries here.
    constexpr int characterColours[5] = {0, 3, 2, 1, 4};
    for (std::size_t i = 0; i < hudart::clearCharacters.size(); ++i) {
        // The colour is copied into the recipe when it is created, so each one keeps its own value
        // after the loop moves on.
        kit.Add(Name(hudart::clearCharacters[i]), [colour = characterColours[i]] {
            return Mascot(colour, Eyes::Closed, Mouth::Open, true, 200);
        });
    }
}

}  // namespace art
