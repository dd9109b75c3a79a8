/*
 * Draws the obstacle sprites of the game in code (rocks, crates, boxes, ice, drops, clouds,
 * bubbles and their icons and glows) and hands their names to the ResourceManager. The helpers in
 * the unnamed namespace paint shapes into a PixelImage they are given, back to front, so later
 * calls cover earlier ones. MakeObstacles wraps them in small painter lambdas, passes each to
 * kit.Add under a unique name, and stores the returned name in a field or a list. Chained, locked
 * and scaled-down variants are built from the name of a picture added earlier, so the base has to
 * be added first. The position of a name in a list carries meaning, such as colour, damage step or
 * kind, so the order of the push_back calls matters.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "art/ArtPieces.h"

namespace art {

namespace {

// Fixed coordinates in the helpers are pixels on a 128 pixel square piece, with y growing
// downwards. Distance functions are negative inside a shape, so subtracting a number from one
// grows the shape by that many pixels.
constexpr float c0 = pieceCentre;
constexpr float pi = 3.14159265f;

// Builds the per-colour sprite name by joining the kind, a dash and the colour's name. The index
// is not checked, so it must be valid for colourNames.
std::string Named(std::string_view kind, int colour) {
    return std::string(kind) + "-" + std::string(colourNames[static_cast<std::size_t>(colour)]);
}

// A boulder: a lumpy outline shaded from its lit top; more cracks as it weakens.
void Rock(PixelImage& image, Colour stone, int cracks, float scale) {
    // Radius factors for the ten corners, one every 36 degrees. They are a fixed table rather than
    // random numbers, so the boulder has the same outline every time it is drawn.
    static constexpr float bumps[10] = {1.0f, 0.92f, 0.98f, 0.9f, 1.0f, 0.94f, 0.99f, 0.9f, 0.97f, 0.93f};
    std::vector<Point> outline;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * pi / 10.0f;
        const float r = 56.0f * scale * bumps[i];
        // The vertical radius is squashed to 92 percent and the centre moved down 4 pixels, which
        // makes the boulder look heavy rather than round.
        outline.push_back({c0 + r * std::cos(angle), c0 + 4.0f + r * 0.92f * std::sin(angle)});
    }
    const Colour light = Lighter(stone, 0.25f);
    const Colour dark = Darker(stone, 0.35f);
    // The same outline is filled twice: first grown by 2.5 pixels in a dark tone, then at true
    // size with the shading. What remains visible of the first fill is the rim, so the order can't
    // be swapped.
    Fill(image, 0.0f, 0.0f, 128.0f, 128.0f, [&](float x, float y) { return PolygonDistance(x, y, outline) - 2.5f; },
         [&](float, float) { return Darker(stone, 0.6f); });
    // The blend runs from light to dark mostly down the picture, with a smaller push to the right,
    // so the light seems to come from the upper left. On the centre column, y = 65 gives (65 - 10)
    // / 110 = 0.5, an even mix. The clamp keeps pixels beyond either end at the pure tones.
    Fill(image, 0.0f, 0.0f, 128.0f, 128.0f, [&](float x, float y) { return PolygonDistance(x, y, outline); },
         [&](float x, float y) { return Mix(light, dark, std::clamp((y - 10.0f + (x - c0) * 0.3f) / 110.0f, 0.0f, 1.0f)); });
    FillEllipse(image, c0 - 18.0f * scale, c0 - 22.0f * scale, 16.0f * scale, 8.0f * scale, Lighter(stone, 0.5f));
    FillCircle(image, c0 + 22.0f * scale, c0 + 18.0f * scale, 6.0f * scale, Darker(stone, 0.2f));
    FillCircle(image, c0 - 24.0f * scale, c0 + 24.0f * scale, 4.0f * scale, Darker(stone, 0.2f));
    const Colour crack = Darker(stone, 0.65f);
    // Each row is one crack of four points, drawn as three joined segments. These are absolute
    // positions and don't follow scale, so a much smaller boulder would have cracks running past
    // its edge.
    const Point lines[3][4] = {{{40, 30}, {52, 50}, {46, 66}, {58, 84}},
                               {{96, 44}, {80, 58}, {88, 74}, {76, 96}},
                               {{34, 84}, {50, 92}, {64, 88}, {70, 104}}};
    // Only three cracks exist, so larger counts are capped here to stay inside the table. Zero
    // draws none.
    for (int k = 0; k < std::min(cracks, 3); ++k) {
        for (int i = 0; i < 3; ++i) Line(image, lines[k][i], lines[k][i + 1], 3.0f, crack);
    }
}

// Paints a bat around (cx, cy), with s scaling the shape. The wings reach 46 * s sideways and the
// ears 30 * s upwards, so at s = 1 and cx = 48 the bat spans x from 2 to 94 and just fits a 96
// pixel icon.
void Bat(PixelImage& image, float cx, float cy, float s) {
    const Colour body = Hex(0x3B2A55);
    // The side is -1 and then 1, and mirrors the x offsets, so one set of points serves both wings
    // and ears. They come before the body circle, which then hides where they join.
    for (int side = -1; side <= 1; side += 2) {
        const float d = static_cast<float>(side);
        const Point wing[] = {{cx + d * 8 * s, cy - 8 * s},  {cx + d * 40 * s, cy - 22 * s}, {cx + d * 46 * s, cy + 4 * s},
                              {cx + d * 36 * s, cy},         {cx + d * 30 * s, cy + 10 * s}, {cx + d * 22 * s, cy + 4 * s},
                              {cx + d * 14 * s, cy + 12 * s}};
        FillPolygon(image, wing, body);
        const Point ear[] = {{cx + d * 4 * s, cy - 14 * s}, {cx + d * 12 * s, cy - 30 * s}, {cx + d * 16 * s, cy - 12 * s}};
        FillPolygon(image, ear, body);
    }
    FillCircle(image, cx, cy - 2 * s, 17 * s, body);
    for (int side = -1; side <= 1; side += 2) {
        // The white of the eye goes first and the smaller red pupil over it, one unit lower.
        FillCircle(image, cx + static_cast<float>(side) * 7 * s, cy - 5 * s, 5 * s, Hex(0xFFFFFF));
        FillCircle(image, cx + static_cast<float>(side) * 7 * s, cy - 4 * s, 2.6f * s, Hex(0xE0304A));
        const Point fang[] = {{cx + static_cast<float>(side) * 6 * s, cy + 6 * s}, {cx + static_cast<float>(side) * 2 * s, cy + 6 * s},
                              {cx + static_cast<float>(side) * 4 * s, cy + 11 * s}};
        FillPolygon(image, fang, Hex(0xFFFFFF));
    }
}

// Paints a ghost around (cx, cy) from one closed outline: a half circle for the head and a wavy
// hem. The outline is used twice, first grown for a dark rim and then at true size for the pale
// body.
void Ghost(PixelImage& image, float cx, float cy, float s) {
    std::vector<Point> outline;
    for (int i = 0; i <= 12; ++i) {
        // Angles run from pi to 2 * pi, where the sine is zero or negative. As y grows downwards,
        // this traces the upper half circle from the left side over the top to the right.
        const float angle = pi + static_cast<float>(i) * pi / 12.0f;
        outline.push_back({cx + 26 * s * std::cos(angle), cy - 4 * s + 26 * s * std::sin(angle)});
    }
    for (int i = 0; i <= 6; ++i) {
        // The hem continues from where the dome ended, at cx + 26 * s, and walks back to the left
        // in six steps. Even points hang at 26 * s and odd ones at 18 * s, which gives the
        // scallops. Walking the other way would make the outline cross itself.
        const float x = cx + 26 * s - static_cast<float>(i) * 52 * s / 6.0f;
        outline.push_back({x, cy + (i % 2 == 0 ? 26.0f : 18.0f) * s});
    }
    // The box has to hold the grown outline. The dome reaches 30 * s above cy and the rim adds 2 *
    // s, so 34 * s leaves a small margin; the hem with its rim ends at 28 * s, inside 30 * s.
    Fill(image, cx - 30 * s, cy - 34 * s, cx + 30 * s, cy + 30 * s, [&](float x, float y) { return PolygonDistance(x, y, outline) - 2.0f * s; },
         [&](float, float) { return Hex(0x7C7FA8); });
    Fill(image, cx - 30 * s, cy - 34 * s, cx + 30 * s, cy + 30 * s, [&](float x, float y) { return PolygonDistance(x, y, outline); },
         [&](float, float y) { return Mix(Hex(0xFFFFFF), Hex(0xD9DCF5), std::clamp((y - cy + 30 * s) / (60 * s), 0.0f, 1.0f)); });
    FillEllipse(image, cx - 9 * s, cy - 6 * s, 4.5f * s, 6.5f * s, ink);
    FillEllipse(image, cx + 9 * s, cy - 6 * s, 4.5f * s, 6.5f * s, ink);
    FillEllipse(image, cx, cy + 7 * s, 5 * s, 4 * s, Hex(0x5A3050));
    FillEllipse(image, cx - 17 * s, cy + 3 * s, 4 * s, 2.5f * s, Hex(0xFF8FB0, 0.6f));
    FillEllipse(image, cx + 17 * s, cy + 3 * s, 4 * s, 2.5f * s, Hex(0xFF8FB0, 0.6f));
}

// Shows a ball colour on a cover that would otherwise hide it. The dark disc of radius 24 stays
// visible as a 3 pixel rim around the ball of radius 21. The colour indexes ballColours unchecked.
void ColourBadge(PixelImage& image, int colour) {
    FillCircle(image, c0, c0 + 2.0f, 24.0f, Darker(ballColours[static_cast<std::size_t>(colour)], 0.5f));
    Sphere(image, c0, c0 + 2.0f, 21.0f, ballColours[static_cast<std::size_t>(colour)]);
}

void Keyhole(PixelImage& image) {
    FillCircle(image, c0, c0 + 4.0f, 17.0f, Hex(0xB07A12));
    FillCircle(image, c0, c0 + 4.0f, 14.0f, Hex(0xFFD75E));
    FillCircle(image, c0, c0 + 1.0f, 5.5f, Hex(0x3A2410));
    // The slot widens from 8 to 12 pixels. Its top edge lies inside the round hole above, so the
    // two dark shapes merge into one keyhole.
    const Point slot[] = {{c0 - 4.0f, c0 + 2.0f}, {c0 + 4.0f, c0 + 2.0f}, {c0 + 6.0f, c0 + 13.0f}, {c0 - 6.0f, c0 + 13.0f}};
    FillPolygon(image, slot, Hex(0x3A2410));
}

// Paints a pane of ice over whatever the image already holds. The opacity applies only to the
// fill, while the frames and glints keep their own fixed alpha, so the edges stay crisp on a faint
// pane. A thick pane gets a deeper blue and a second frame inside the first.
void IceCube(PixelImage& image, float opacity, bool thick) {
    const Colour ice = thick ? Hex(0x7CC8F2, opacity) : Hex(0xBDEBFF, opacity);
    FillRoundRect(image, 8.0f, 8.0f, 120.0f, 120.0f, 18.0f, ice);
    StrokeRoundRect(image, 9.0f, 9.0f, 119.0f, 119.0f, 17.0f, 3.0f, Hex(0xFFFFFF, 0.9f));
    if (thick) StrokeRoundRect(image, 20.0f, 20.0f, 108.0f, 108.0f, 12.0f, 3.0f, Hex(0xE8F8FF, 0.8f));
    Line(image, {24.0f, 40.0f}, {40.0f, 22.0f}, 5.0f, Hex(0xFFFFFF, 0.75f));
    Line(image, {24.0f, 58.0f}, {58.0f, 24.0f}, 3.0f, Hex(0xFFFFFF, 0.55f));
    Line(image, {88.0f, 108.0f}, {106.0f, 90.0f}, 3.0f, Hex(0xFFFFFF, 0.5f));
}

void Snowball(PixelImage& image, float r, int cracks, bool face) {
    // A smaller ball is moved down so that its base stays near the same height. With r = 38 the
    // shift is 12 and with r = 56 it is 1.2, which puts the lowest points 50 and 57.2 pixels below
    // c0. The cy below repeats this formula, and both must change together or the face and cracks
    // drift off the ball.
    Sphere(image, c0, c0 + (58.0f - r) * 0.6f, r, Hex(0xF4F9FF));
    const float cy = c0 + (58.0f - r) * 0.6f;
    for (int i = 0; i < 7; ++i) {
        // Seven spots 0.9 radians apart end at 5.4, short of the full turn of about 6.28, so the
        // last doesn't land on the first.
        const float angle = static_cast<float>(i) * 0.9f;
        FillCircle(image, c0 + r * 0.6f * std::cos(angle), cy + r * 0.55f * std::sin(angle), 2.5f, Hex(0xC9DDF0));
    }
    if (face) Face(image, c0, cy, r, Eyes::Open, Mouth::Smile, true);
    // The first crack is two segments sharing a bend. A count above 1 adds a second, straight one
    // on the other side.
    if (cracks > 0) {
        Line(image, {c0 - r * 0.5f, cy - r * 0.6f}, {c0 - r * 0.1f, cy - r * 0.1f}, 3.0f, Hex(0x9DB4CC));
        Line(image, {c0 - r * 0.1f, cy - r * 0.1f}, {c0 - r * 0.3f, cy + r * 0.4f}, 3.0f, Hex(0x9DB4CC));
    }
    if (cracks > 1) Line(image, {c0 + r * 0.7f, cy - r * 0.2f}, {c0 + r * 0.2f, cy + r * 0.3f}, 3.0f, Hex(0x9DB4CC));
}

// Paints one of four drops, with sizes given as fractions of r so the same code serves the small
// and the big version. Kinds 1 to 3 have their own case, and kind 0 or any other value gives the
// acorn.
void Seed(PixelImage& image, float cx, float cy, float r, int kind) {
    switch (kind) {
        case 1: {
            FillEllipse(image, cx, cy + r * 0.1f, r * 0.72f, r * 0.9f, Hex(0xA86B00));
            Fill(image, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return EllipseDistance(x, y, cx, cy + r * 0.1f, r * 0.66f, r * 0.84f); },
                 [&](float, float y) { return Mix(Hex(0xFFF09A), Hex(0xE8A515), std::clamp((y - cy + r) / (2 * r), 0.0f, 1.0f)); });
            Star(image, cx - r * 0.22f, cy - r * 0.3f, r * 0.22f, r * 0.08f, 4, 0.0f, Hex(0xFFFFFF));
            break;
        }
        case 2: {
            // The stem starts inside the area of the fruit, and the sphere painted afterwards
            // hides its lower end.
            Line(image, {cx, cy - r * 0.4f}, {cx + r * 0.25f, cy - r * 0.95f}, r * 0.1f, Hex(0x5A8A2A));
            FillEllipse(image, cx + r * 0.42f, cy - r * 0.85f, r * 0.28f, r * 0.14f, Hex(0x64C23A));
            Sphere(image, cx, cy + r * 0.15f, r * 0.8f, Hex(0xE8334A));
            break;
        }
        case 3: {
            const Point drop[] = {{cx, cy - r}, {cx + r * 0.7f, cy + r * 0.1f}, {cx + r * 0.55f, cy + r * 0.7f}, {cx, cy + r * 0.95f},
                                  {cx - r * 0.55f, cy + r * 0.7f}, {cx - r * 0.7f, cy + r * 0.1f}};
            FillPolygon(image, drop, Hex(0x1F5FB0));
            Sphere(image, cx, cy + r * 0.28f, r * 0.62f, Hex(0x4FB2FF));
            // The sphere covers the round part of the drop but not its point, so a triangle in the
            // sphere's base colour fills the tip. The darker polygon beneath stays visible as an
            // edge, and the highlight goes on last to survive the triangle.
            const Point top[] = {{cx, cy - r * 0.92f}, {cx + r * 0.45f, cy}, {cx - r * 0.45f, cy}};
            FillPolygon(image, top, Hex(0x4FB2FF));
            FillEllipse(image, cx - r * 0.2f, cy + r * 0.05f, r * 0.12f, r * 0.22f, Hex(0xFFFFFF, 0.7f));
            break;
        }
        default: {
            // An acorn: a nut under a scaly cap with a stem.
            FillEllipse(image, cx, cy + r * 0.2f, r * 0.68f, r * 0.72f, Hex(0x7A4A1E));
            Fill(image, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return EllipseDistance(x, y, cx, cy + r * 0.2f, r * 0.62f, r * 0.66f); },
                 [&](float, float y) { return Mix(Hex(0xE0A060), Hex(0xA86A30), std::clamp((y - cy) / r, 0.0f, 1.0f)); });
            FillEllipse(image, cx, cy - r * 0.32f, r * 0.8f, r * 0.36f, Hex(0x5A3418));
            // The cap ellipse ends at cy - 0.01 * r, so a box that stops at cy is enough. The
            // colour depends on whether x + y falls in an even or odd band 0.18 * r wide, which
            // gives diagonal stripes; at r = 52 a band is about 9.4 pixels along x. Truncating to
            // int works as the coordinates on the canvas are not negative.
            Fill(image, cx - r, cy - r, cx + r, cy, [&](float x, float y) { return EllipseDistance(x, y, cx, cy - r * 0.32f, r * 0.74f, r * 0.31f); },
                 [&](float x, float y) { return (static_cast<int>((x + y) / (r * 0.18f)) % 2 == 0) ? Hex(0x8A5A2E) : Hex(0x76481F); });
            Line(image, {cx, cy - r * 0.6f}, {cx + r * 0.1f, cy - r * 0.92f}, r * 0.12f, Hex(0x5A3418));
            FillEllipse(image, cx - r * 0.25f, cy + r * 0.12f, r * 0.12f, r * 0.2f, Hex(0xFFFFFF, 0.45f));
            break;
        }
    }
}

// Paints the first puffs circles of the table at one overall opacity. The count must not exceed 7,
// the length of both tables.
void Cloud(PixelImage& image, int puffs, float alpha) {
    // The order matters, since smaller counts use only the front of the table. The first three
    // form the wide base, the next two the top, and the last two fill out the lower edge and the
    // left shoulder.
    const Point centres[7] = {{64, 70}, {36, 74}, {92, 74}, {50, 48}, {80, 50}, {64, 92}, {30, 54}};
    const float radii[7] = {34, 26, 26, 24, 24, 24, 16};
    // The puffs are joined on an image of their own and faded once when copied. Painting
    // half-transparent circles straight onto the target would show darker patches where they
    // overlap.
    PixelImage shape(pieceSize, pieceSize);
    for (int i = 0; i < puffs; ++i) {
        const Point p = centres[i];
        const float r = radii[i];
        // The shade depends on the y of the canvas, not on the puff, so overlapping circles agree
        // in colour and no seams show.
        Fill(shape, p.x - r, p.y - r, p.x + r, p.y + r, [&](float x, float y) { return CircleDistance(x, y, p.x, p.y, r); },
             [&](float, float y) { return Mix(Hex(0xF4F1FA), Hex(0xA9A3BE), std::clamp((y - 20.0f) / 100.0f, 0.0f, 1.0f)); });
    }
    Blit(image, shape, 0.0f, 0.0f, 1.0f, {1.0f, 1.0f, 1.0f, alpha});
}

void Saucer(PixelImage& image, int colour) {
    const Colour glass = ballColours[static_cast<std::size_t>(colour)];
    // The pilot under its coloured dome.
    Fill(image, 30.0f, 20.0f, 98.0f, 76.0f, [&](float x, float y) { return std::max(CircleDistance(x, y, c0, 66.0f, 34.0f), y - 70.0f); },
         [&](float, float y) { return Mix(Lighter(glass, 0.25f), Darker(glass, 0.1f), std::clamp((y - 32.0f) / 40.0f, 0.0f, 1.0f)); });
    FillCircle(image, c0, 60.0f, 11.0f, Hex(0x8BE36A));
    FillCircle(image, c0 - 4.0f, 58.0f, 2.6f, ink);
    FillCircle(image, c0 + 4.0f, 58.0f, 2.6f, ink);
    Arc(image, c0, 61.5f, 3.8f, 30.0f, 150.0f, 1.6f, ink);
    Arc(image, c0, 66.0f, 28.0f, 205.0f, 245.0f, 4.0f, Hex(0xFFFFFF, 0.75f));
    // The hull spans y from 61 to 99, so it covers the flat cut of the dome and the lower part of
    // the pilot. It has to be painted after them.
    Fill(image, 4.0f, 60.0f, 124.0f, 100.0f, [&](float x, float y) { return EllipseDistance(x, y, c0, 80.0f, 60.0f, 19.0f); },
         [&](float, float y) { return Mix(Hex(0xE4E9F2), Hex(0x6E7687), std::clamp((y - 62.0f) / 36.0f, 0.0f, 1.0f)); });
    FillEllipse(image, c0, 74.0f, 44.0f, 6.0f, Hex(0xFFFFFF, 0.5f));
    for (int i = 0; i < 5; ++i) {
        // The lamps sit at x = 22, 43, 64, 85 and 106. The outer two are raised 3 pixels to follow
        // the curve of the hull, and yellow alternates with the dome's colour.
        const float x = 22.0f + static_cast<float>(i) * 21.0f;
        FillCircle(image, x, 84.0f + (i == 0 || i == 4 ? -3.0f : 0.0f), 4.0f, i % 2 == 0 ? Hex(0xFFE066) : glass);
    }
    FillEllipse(image, c0, 100.0f, 20.0f, 5.0f, Hex(0x6FE0FF, 0.6f));
}

// Paints the clock without hands. Positions as well as sizes are multiplied by s, so the picture
// fills a square of 128 * s pixels from the corner and can't be placed elsewhere: s = 1 suits a
// piece and s = 0.5 a 64 pixel icon.
void AlarmClock(PixelImage& image, Colour body, float s) {
    for (int side = -1; side <= 1; side += 2) {
        const float d = static_cast<float>(side);
        FillCircle(image, (c0 + d * 34.0f) * s, 24.0f * s, 13.0f * s, Hex(0xB8860B));
        FillCircle(image, (c0 + d * 34.0f) * s, 24.0f * s, 10.0f * s, Hex(0xFFD24A));
        Line(image, {(c0 + d * 30.0f) * s, 104.0f * s}, {(c0 + d * 38.0f) * s, 118.0f * s}, 6.0f * s, Darker(body, 0.4f));
    }
    Sphere(image, c0 * s, 70.0f * s, 50.0f * s, body);
    FillCircle(image, c0 * s, 72.0f * s, 34.0f * s, Darker(body, 0.5f));
    FillCircle(image, c0 * s, 72.0f * s, 31.0f * s, Hex(0xFFFDF4));
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * pi / 6.0f;
        // Every third mark is a quarter hour and starts further in, giving a length of 6 instead
        // of 3. The outer ends share radius 28, inside the dial of 31.
        const float inner = i % 3 == 0 ? 22.0f : 25.0f;
        Line(image, {(c0 + inner * std::cos(angle)) * s, (72.0f + inner * std::sin(angle)) * s},
             {(c0 + 28.0f * std::cos(angle)) * s, (72.0f + 28.0f * std::sin(angle)) * s}, 2.5f * s, ink);
    }
}

// Like AlarmClock, this scales positions too and expects a square canvas of 128 * s pixels.
void Reaper(PixelImage& image, float s) {
    Sphere(image, c0 * s, c0 * s, 56.0f * s, Hex(0x3A2A5E));
    // Scythe behind the hood.
    Line(image, {96.0f * s, 20.0f * s}, {78.0f * s, 118.0f * s}, 6.0f * s, Hex(0x8A5A2E));
    Fill(image, 60.0f * s, 4.0f * s, 126.0f * s, 48.0f * s,
         [&](float x, float y) {
             // The blade is a crescent: inside the first circle and outside the second, whose
             // distance is negated to cut it away. At s = 1, the point (100, 20) is about 10.7
             // inside the first and 4.1 outside the second, so it belongs to the blade, while (80,
             // 50) is the centre of the cut and doesn't.
             return std::max(CircleDistance(x, y, 88.0f * s, 40.0f * s, 34.0f * s), -CircleDistance(x, y, 80.0f * s, 50.0f * s, 32.0f * s));
         },
         [&](float, float) { return Hex(0xD5DAE6); });
    const Point hood[] = {{c0 * s, 14.0f * s}, {102.0f * s, 60.0f * s}, {98.0f * s, 112.0f * s}, {30.0f * s, 112.0f * s}, {26.0f * s, 60.0f * s}};
    FillPolygon(image, hood, Hex(0x1E1433));
    FillEllipse(image, c0 * s, 64.0f * s, 24.0f * s, 27.0f * s, Hex(0x07040E));
    for (int side = -1; side <= 1; side += 2) {
        // The glow goes beneath the bright ellipse, so the eye keeps a sharp edge in front of its
        // halo.
        Glow(image, (c0 + static_cast<float>(side) * 10.0f) * s, 62.0f * s, 0.0f, 2.0f * s, 9.0f * s, Hex(0x6CF2FF));
        FillEllipse(image, (c0 + static_cast<float>(side) * 10.0f) * s, 62.0f * s, 4.5f * s, 3.0f * s, Hex(0xCFFBFF));
    }
}

// Paints a see-through bubble at the piece centre. Only the radius varies; line widths and insets
// are fixed pixels, so a small bubble is better made by scaling down a finished picture.
void Bubble(PixelImage& image, float r) {
    FillCircle(image, c0, c0, r, Hex(0xBFEFFF, 0.3f));
    // The ring is set in by 1.5, half its width of 3, to keep its outer edge on the radius of the
    // fill.
    Ring(image, c0, c0, r - 1.5f, 3.0f, Hex(0x9FE0FF, 0.9f));
    Arc(image, c0, c0, r - 9.0f, 195.0f, 255.0f, 6.0f, Hex(0xFFFFFF, 0.85f));
    FillCircle(image, c0 + r * 0.55f, c0 + r * 0.45f, 4.0f, Hex(0xFFFFFF, 0.6f));
}

void Padlock(PixelImage& image, float cx, float cy, float s) {
    Arc(image, cx, cy - 4.0f * s, 8.0f * s, 180.0f, 360.0f, 4.0f * s, Hex(0x6B6F7A));
    // The legs carry the half circle of the shackle down to cy, 2 * s below the top of the body,
    // which is painted next and hides their ends.
    Line(image, {cx - 8.0f * s, cy - 4.0f * s}, {cx - 8.0f * s, cy}, 4.0f * s, Hex(0x6B6F7A));
    Line(image, {cx + 8.0f * s, cy - 4.0f * s}, {cx + 8.0f * s, cy}, 4.0f * s, Hex(0x6B6F7A));
    GradientRoundRect(image, cx - 12.0f * s, cy - 2.0f * s, cx + 12.0f * s, cy + 16.0f * s, 3.0f * s, Hex(0xFFD65A), Hex(0xD99A1E));
    StrokeRoundRect(image, cx - 12.0f * s, cy - 2.0f * s, cx + 12.0f * s, cy + 16.0f * s, 3.0f * s, 1.8f * s, Hex(0x7A4A10));
    FillCircle(image, cx, cy + 6.0f * s, 2.5f * s, Hex(0x5A3210));
}

// Paints the mortar as one plate and lays the bricks on it, so gaps and missing bricks show
// mortar. The broken version leaves out bricks at the lower right and adds a crack.
PixelImage Bricks(bool broken) {
    PixelImage image = PieceCanvas();
    FillRoundRect(image, 6.0f, 6.0f, 122.0f, 122.0f, 10.0f, Hex(0xE8D8C0));
    const Colour brick = Hex(0xC2562E);
    for (int row = 0; row < 5; ++row) {
        const float y0 = 9.0f + static_cast<float>(row) * 22.6f;
        // Odd rows move left by half of the 52 pixel pitch to give the usual brick bond. Four
        // columns are tried so that a moved row still reaches the right side.
        const float offset = row % 2 == 0 ? 0.0f : -26.0f;
        for (int col = 0; col < 4; ++col) {
            const float x0 = 9.0f + offset + static_cast<float>(col) * 52.0f;
            const float x1 = x0 + 48.0f;
            const float left = std::max(x0, 9.0f);
            const float right = std::min(x1, 119.0f);
            // Bricks are cut to the range 9 to 119, and leftovers under 6 pixels are dropped. This
            // also catches bricks wholly outside, whose width comes out negative: column 3 of an
            // even row starts at 165, giving 119 - 165 = -46. Column 2 of that row is exactly 6
            // wide and stays.
            if (right - left < 6.0f) continue;
            if (broken && row >= 3 && col >= 2) continue;
            GradientRoundRect(image, left, y0, right, y0 + 19.0f, 3.0f, Lighter(brick, 0.2f), Darker(brick, 0.2f));
        }
    }
    StrokeRoundRect(image, 6.0f, 6.0f, 122.0f, 122.0f, 10.0f, 3.0f, Hex(0x6E3018));
    if (broken) {
        Line(image, {40.0f, 10.0f}, {56.0f, 50.0f}, 3.0f, Hex(0x3A1A0A));
        Line(image, {56.0f, 50.0f}, {44.0f, 78.0f}, 3.0f, Hex(0x3A1A0A));
    }
    return image;
}

// Paints a ground strip of 640 by 40 pixels. The breakable kind has a grey top instead of green
// and seven zigzag cracks, at x = 80 to 560.
PixelImage Ground(bool breakable) {
    PixelImage image(640, 40);
    GradientRoundRect(image, 0.0f, 6.0f, 640.0f, 40.0f, 6.0f, Hex(0x9A6A44), Hex(0x5E3C24));
    FillRoundRect(image, 0.0f, 0.0f, 640.0f, 10.0f, 5.0f, breakable ? Hex(0xB9C2CC) : Hex(0x6FC24A));
    // The stones are 20 pixels apart, from 10 to 630, and cycle through the heights 24, 28 and 32
    // so they don't form a line.
    for (int i = 0; i < 32; ++i) FillCircle(image, 10.0f + static_cast<float>(i) * 20.0f, 24.0f + static_cast<float>(i % 3) * 4.0f, 3.0f, Hex(0x4A2E1A, 0.6f));
    if (breakable) {
        for (int i = 1; i < 8; ++i) {
            const float x = static_cast<float>(i) * 80.0f;
            Line(image, {x, 8.0f}, {x - 8.0f, 22.0f}, 2.5f, Hex(0x2E1A0E));
            Line(image, {x - 8.0f, 22.0f}, {x + 4.0f, 38.0f}, 2.5f, Hex(0x2E1A0E));
        }
    }
    return image;
}

}  // namespace

// Adds the obstacle pictures and fills the matching fields of resources. The painters capture
// their values by copy, so they don't depend on loop variables or local lists still existing when
// they run. Keep it that way when adding new ones.
void MakeObstacles(const Kit& kit, ResourceManager& resources) {
    const float ppu = piecePixelsPerUnit;
    const Colour stone = Hex(0x9A938C);
    const Colour ghostStone = Hex(0x8B78B8);
    const Colour wood = Hex(0xB27A45);
    const Colour ghostWood = Hex(0x7E5AA8);
    const Colour gold = Hex(0xE8B530);

    // Returns four names for one family: indices 0 to 2 are the plain rock from weakest to
    // strongest, and index 3 is the opened box with a bat or ghost in it.
    auto rocks = [&](const std::string& name, Colour colour, bool ghostFamily) {
        std::vector<std::string> names;
        for (int hp = 0; hp < 3; ++hp) {
            names.push_back(kit.Add(name + "-" + std::to_string(hp), [colour, hp] {
                PixelImage image = PieceCanvas();
                // The crack count works out as 3, 1 and 0 for hp 0, 1 and 2, and the size grows
                // from 0.9 to 1.0, so the weakest rock is the smallest and most cracked.
                Rock(image, colour, 2 - hp + (hp == 0 ? 1 : 0), 0.9f + 0.05f * static_cast<float>(hp));
                return image;
            }, ppu));
        }
        names.push_back(kit.Add(name + (ghostFamily ? "-ghostbox" : "-batbox"), [colour, ghostFamily] {
            PixelImage box = PieceCanvas();
            Chest(box, Darker(colour, 0.1f), 0, true);
            if (ghostFamily) Ghost(box, c0, c0 + 8.0f, 0.95f);
            else Bat(box, c0, c0 + 10.0f, 1.0f);
            return box;
        }, ppu));
        return names;
    };
    resources.rockSprites.Assign(rocks("rock", stone, false));
    resources.rock2Sprites.Assign(rocks("ghostrock", ghostStone, true));

    auto chest = [&](const std::string& name, Colour colour, int bands) {
        return kit.Add(name, [colour, bands] {
            PixelImage image = PieceCanvas();
            Chest(image, colour, bands, false);
            return image;
        }, ppu);
    };
    resources.rockCoverSprite = chest("crate-1", wood, 1);
    resources.rockCover2Sprite = chest("crate-2", wood, 2);
    resources.rock2CoverSprite = chest("ghostcrate-1", ghostWood, 1);
    resources.rock2Cover2Sprite = chest("ghostcrate-2", ghostWood, 2);

    resources.batSprite = kit.Add("bat-icon", [] {
        PixelImage image(96, 96);
        Bat(image, 48.0f, 50.0f, 1.0f);
        return image;
    });
    resources.ghostSprite = kit.Add("ghost-icon", [] {
        PixelImage image(96, 96);
        Ghost(image, 48.0f, 50.0f, 1.3f);
        return image;
    });
    // Pieces and their glows pass ppu, while icons and ground strips leave the scale to Add.
    resources.rockGlowSprite = kit.Add("glow-rock", [] { return GlowPicture(Hex(0xD8CFC4)); }, ppu);
    resources.rock2GlowSprite = kit.Add("glow-ghostrock", [] { return GlowPicture(Hex(0xC9B6FF)); }, ppu);

    std::vector<std::string> box1, box2, box3, batBox, ghostBox1, ghostBox2, ghostBox3, boxCover, boxCover2, ghostCover,
        ghostCover2, keyBox, keyBoxCover, keyBoxCover2, ice, ufos, bottles, bottles2, timeBombs, timeFronts;
    // One pass per ball colour. Each list gains one name per pass, so the index into a list is the
    // colour index. A push skipped for one colour would shift the later ones.
    for (int c = 0; c < 5; ++c) {
        const Colour colour = ballColours[static_cast<std::size_t>(c)];
        // Shared painter for the coloured boxes. An emblem of 1 adds the bat, 2 the ghost, and 0
        // leaves the box plain.
        auto emblemBox = [&](const std::string& kind, int bands, bool cracked, int emblem) {
            return kit.Add(Named(kind, c), [colour, bands, cracked, emblem] {
                PixelImage image = PieceCanvas();
                Chest(image, colour, bands, cracked);
                if (emblem == 1) Bat(image, c0, c0 + 10.0f, 0.9f);
                if (emblem == 2) Ghost(image, c0, c0 + 8.0f, 0.85f);
                return image;
            }, ppu);
        };
        box1.push_back(emblemBox("colourbox-0", 0, true, 0));
        box2.push_back(emblemBox("colourbox-1", 1, false, 0));
        box3.push_back(emblemBox("colourbox-2", 2, false, 0));
        batBox.push_back(emblemBox("colourbatbox", 0, true, 1));
        ghostBox1.push_back(emblemBox("colourghostbox-0", 0, true, 2));
        ghostBox2.push_back(emblemBox("colourghostbox-1", 1, false, 2));
        ghostBox3.push_back(emblemBox("colourghostbox-2", 2, false, 2));
        auto coveredBox = [&](const std::string& kind, Colour crate, int bands) {
            // Captures the index c and not the colour, since ColourBadge looks the colour up
            // itself. The crate is wood-coloured, so the badge is what tells the five apart.
            return kit.Add(Named(kind, c), [c, crate, bands] {
                PixelImage image = PieceCanvas();
                Chest(image, crate, bands, false);
                ColourBadge(image, c);
                return image;
            }, ppu);
        };
        boxCover.push_back(coveredBox("colourbox-crate1", wood, 1));
        boxCover2.push_back(coveredBox("colourbox-crate2", wood, 2));
        ghostCover.push_back(coveredBox("colourghostbox-crate1", ghostWood, 1));
        ghostCover2.push_back(coveredBox("colourghostbox-crate2", ghostWood, 2));

        keyBox.push_back(kit.Add(Named("keybox", c), [colour] {
            PixelImage image = PieceCanvas();
            Chest(image, colour, 1, false);
            Keyhole(image);
            return image;
        }, ppu));
        // Both chained versions start from the box just pushed, so back() is the box of this
        // colour. They have to stay below the push above.
        keyBoxCover.push_back(kit.Add(Named("keybox-chain1", c), Over(kit, keyBox.back(), [](PixelImage& image) { ChainCover(image, false); }), ppu));
        keyBoxCover2.push_back(kit.Add(Named("keybox-chain2", c), Over(kit, keyBox.back(), [](PixelImage& image) { ChainCover(image, true); }), ppu));

        // The ball goes first and the half-opaque ice over it, so its colour and closed eyes show
        // through. These five names fill indices 0 to 4 of ice; more are appended further down.
        ice.push_back(kit.Add(Named("ice", c), [c] {
            PixelImage image = BallWithFace(c, Eyes::Closed, Mouth::Worried);
            IceCube(image, 0.5f, false);
            return image;
        }, ppu));

        ufos.push_back(kit.Add(Named("ufo", c), [c] {
            PixelImage image = PieceCanvas();
            Saucer(image, c);
            return image;
        }, ppu));
        bottles.push_back(kit.Add(Named("ufo-chain1", c), Over(kit, ufos.back(), [](PixelImage& image) { ChainCover(image, false); }), ppu));
        bottles2.push_back(kit.Add(Named("ufo-chain2", c), Over(kit, ufos.back(), [](PixelImage& image) { ChainCover(image, true); }), ppu));

        timeBombs.push_back(kit.Add(Named("timebomb", c), [colour] {
            PixelImage image = PieceCanvas();
            AlarmClock(image, colour, 1.0f);
            return image;
        }, ppu));
        // The hands are a separate picture from the clock body. They pivot at (c0, 72), the centre
        // of the dial in AlarmClock, so moving one means moving the other. The painter uses no
        // colour: the five pictures are alike and exist to keep the list in step with the others.
        timeFronts.push_back(kit.Add(Named("timebomb-hands", c), [] {
            PixelImage hands = PieceCanvas();
            Line(hands, {c0, 72.0f}, {c0, 52.0f}, 4.0f, Hex(0xE0303A));
            Line(hands, {c0, 72.0f}, {c0 + 14.0f, 72.0f}, 4.0f, ink);
            FillCircle(hands, c0, 72.0f, 4.0f, ink);
            Line(hands, {c0 - 8.0f, 12.0f}, {c0 + 8.0f, 12.0f}, 5.0f, Hex(0x8A6A2A));
            Star(hands, c0 + 40.0f, 108.0f, 10.0f, 4.0f, 6, 0.0f, Hex(0xFFB02E));
            return hands;
        }, ppu));
    }
    resources.colorBoxSprites.Assign(box1);
    resources.colorBox2Sprites.Assign(box2);
    resources.colorBox3Sprites.Assign(box3);
    resources.colorBoxTrueSprites.Assign(batBox);
    resources.rock2ColorBoxSprites.Assign(ghostBox1);
    resources.rock2ColorBox2Sprites.Assign(ghostBox2);
    resources.rock2ColorBox3Sprites.Assign(ghostBox3);
    resources.colorBoxCoverSprites.Assign(boxCover);
    resources.colorBoxCover2Sprites.Assign(boxCover2);
    resources.rock2ColorBoxCoverSprites.Assign(ghostCover);
    resources.rock2ColorBoxCover2Sprites.Assign(ghostCover2);
    resources.colorKeyBoxSprites.Assign(keyBox);
    resources.colorKeyBoxCoverSprites.Assign(keyBoxCover);
    resources.colorKeyBoxCover2Sprites.Assign(keyBoxCover2);
    resources.ballUFOSprites.Assign(ufos);
    resources.bottleLockSprites.Assign(bottles);
    resources.bottleLock2Sprites.Assign(bottles2);
    resources.timeBombSprites.Assign(timeBombs);
    resources.timeBombFrontSprites.Assign(timeFronts);

    resources.keyBoxSprite = kit.Add("keybox", [gold] {
        PixelImage image = PieceCanvas();
        Chest(image, gold, 1, false);
        Keyhole(image);
        return image;
    }, ppu);
    // Reads the field set just above, so the plain key box must be assigned before its two chained
    // versions.
    resources.keyBoxCoverSprite = kit.Add("keybox-chain1", Over(kit, resources.keyBoxSprite, [](PixelImage& image) { ChainCover(image, false); }), ppu);
    resources.keyBoxCover2Sprite = kit.Add("keybox-chain2", Over(kit, resources.keyBoxSprite, [](PixelImage& image) { ChainCover(image, true); }), ppu);
    resources.keyBoxIconSprite = kit.Add("goldkey-icon", [] { return KeyIcon(Hex(0xFFC83A), 64); });
    resources.keyBoxGlowSprite = kit.Add("glow-gold", [] { return GlowPicture(Hex(0xFFD75E)); }, ppu);

    // The wall and the whole block look the same but have separate names.
    resources.BreakableWallSprite = kit.Add("wall", [] { return Bricks(false); }, ppu);
    resources.block5Sprite = kit.Add("block", [] { return Bricks(false); }, ppu);
    resources.brokenBlockSprite = kit.Add("block-broken", [] { return Bricks(true); }, ppu);
    resources.groundSprite = kit.Add("ground", [] { return Ground(false); });
    resources.groundBreakableSprite = kit.Add("ground-breakable", [] { return Ground(true); });
    resources.seedGroundSprite = kit.Add("drop-exit", [] {
        PixelImage exit(128, 48);
        GradientRoundRect(exit, 4.0f, 4.0f, 124.0f, 44.0f, 10.0f, Hex(0x3A2A20), Hex(0x1E140E));
        for (float x : {40.0f, 64.0f, 88.0f}) Arrow(exit, {x, 10.0f}, {x, 38.0f}, 5.0f, 10.0f, Hex(0xFFD75E));
        return exit;
    });

    const std::array<Colour, 5> itemColours = {Hex(0xE0604A), Hex(0xB05CFF), Hex(0x4FB0FF), Hex(0xFF8A1F), Hex(0x4FC86A)};
    std::vector<std::string> itemBoxes;
    for (const Colour& colour : itemColours) {
        // The size is read before the new name is pushed, so the boxes are numbered 0 to 4 in the
        // order of itemColours.
        itemBoxes.push_back(kit.Add("itembox-" + std::to_string(itemBoxes.size()), [colour] {
            PixelImage gift(96, 96);
            GradientRoundRect(gift, 12.0f, 34.0f, 84.0f, 88.0f, 6.0f, Lighter(colour, 0.2f), Darker(colour, 0.2f));
            // The lid starts at y = 24 and ends at 40, overlapping the body that begins at 34. The
            // ribbon follows and crosses both, centred on x = 48 with a bow ring 10 pixels to each
            // side.
            GradientRoundRect(gift, 8.0f, 24.0f, 88.0f, 40.0f, 5.0f, Lighter(colour, 0.35f), colour);
            FillRoundRect(gift, 42.0f, 24.0f, 54.0f, 88.0f, 2.0f, Hex(0xFFE066));
            Ring(gift, 38.0f, 18.0f, 8.0f, 5.0f, Hex(0xFFE066));
            Ring(gift, 58.0f, 18.0f, 8.0f, 5.0f, Hex(0xFFE066));
            return gift;
        }));
    }
    resources.itemBoxSprites.Assign(itemBoxes);
    // Scales 96 pixels by 0.67 to about 64, in line with the other icons. The first box, index 0,
    // stands for the set.
    resources.itemBoxIconSprite = kit.Add("itembox-icon", [kit, box = itemBoxes[0]] { return Scaled(kit.Picture(box), 0.67f); });
    resources.itemBoxOutlineSprite = kit.Add("itembox-outline", [] {
        PixelImage outline(96, 96);
        StrokeRoundRect(outline, 8.0f, 8.0f, 88.0f, 88.0f, 14.0f, 5.0f, Hex(0xFFFFFF));
        // A thin yellow line over a wider white one on the same path leaves white showing along
        // both edges.
        StrokeRoundRect(outline, 8.0f, 8.0f, 88.0f, 88.0f, 14.0f, 2.0f, Hex(0xFFE066));
        return outline;
    });

    for (int layers = 1; layers <= 2; ++layers) {
        // Adds the cubes without a ball at indices 5 and 6, after the five coloured ones. That is
        // why the ice list is assigned only after this loop. They are more opaque than the 0.5
        // used over a ball.
        ice.push_back(kit.Add("ice-" + std::to_string(layers), [layers] {
            PixelImage image = PieceCanvas();
            IceCube(image, layers == 1 ? 0.8f : 0.85f, layers == 2);
            return image;
        }, ppu));
    }
    resources.iceSprites.Assign(ice);
    resources.iceGlowSprite = kit.Add("glow-ice", [] { return GlowPicture(Hex(0x9FE8FF)); }, ppu);
    resources.iceDiffuseSprite = kit.Add("ice-icon", [] {
        PixelImage flake(64, 64);
        for (int i = 0; i < 6; ++i) {
            const float angle = static_cast<float>(i) * pi / 3.0f;
            const Point tip{32.0f + 27.0f * std::cos(angle), 32.0f + 27.0f * std::sin(angle)};
            // Each of the six arms is a wide blue line with a thinner pale one on top, which
            // leaves a blue edge.
            Line(flake, {32.0f, 32.0f}, tip, 5.0f, Hex(0x5FB8E8));
            Line(flake, {32.0f, 32.0f}, tip, 2.5f, Hex(0xE8F8FF));
            const Point mid{32.0f + 16.0f * std::cos(angle), 32.0f + 16.0f * std::sin(angle)};
            // Two short twigs leave each arm at radius 16, turned 0.6 radians, about 34 degrees,
            // to either side.
            for (float turn : {0.6f, -0.6f}) {
                Line(flake, mid, {mid.x + 8.0f * std::cos(angle + turn), mid.y + 8.0f * std::sin(angle + turn)}, 2.5f, Hex(0x5FB8E8));
            }
        }
        return flake;
    });

    std::vector<std::string> snow;
    for (int hp = 0; hp < 3; ++hp) {
        snow.push_back(kit.Add("snowball-" + std::to_string(hp), [hp] {
            PixelImage ball = PieceCanvas();
            // The radius is 38, 47 and 56 for hp 0, 1 and 2, with 2, 1 and 0 cracks. Only the
            // full-strength ball has a face.
            Snowball(ball, 38.0f + 9.0f * static_cast<float>(hp), 2 - hp, hp == 2);
            return ball;
        }, ppu));
    }
    resources.snowSprites.Assign(snow);
    resources.ballSnowGlowSprite = kit.Add("glow-snow", [] { return GlowPicture(Hex(0xFFFFFF)); }, ppu);

    // Drops: big ones are 160 px, so the same 0.7 scale covers their 0.5 radius.
    std::vector<std::string> seeds, bigSeeds, seedLocks, seedLocks2, bigLocks, bigLocks2;
    for (int kind = 0; kind < 4; ++kind) {
        for (bool big : {false, true}) {
            const int size = big ? 160 : pieceSize;
            const std::string name = std::string(big ? "drop-big-" : "drop-") + std::to_string(kind);
            const std::string seed = kit.Add(name, [kind, big, size] {
                PixelImage image(size, size);
                const float half = static_cast<float>(size) * 0.5f;
                // Radius 52 on a 128 pixel piece and 70 on 160 leave margins of 12 and 10 pixels.
                // Both use the same ppu, so the big drop also appears larger in the game.
                Seed(image, half, half, big ? 70.0f : 52.0f, kind);
                return image;
            }, ppu);
            (big ? bigSeeds : seeds).push_back(seed);
            for (bool doubled : {false, true}) {
                // The choice yields a reference to one of the four lists, so the push reaches the
                // real list and not a copy. Each ends up with four names, indexed by kind.
                auto& list = big ? (doubled ? bigLocks2 : bigLocks) : (doubled ? seedLocks2 : seedLocks);
                list.push_back(kit.Add(name + (doubled ? "-chain2" : "-chain1"), Over(kit, seed, [doubled, size](PixelImage& image) {
                    PixelImage chains = PieceCanvas();
                    ChainCover(chains, doubled);
                    // The chains are drawn at piece size and then enlarged to fit: 160 / 128 =
                    // 1.25 for a big drop. Drawing them straight onto the big image would leave
                    // them in its upper left part.
                    Blit(image, chains, 0.0f, 0.0f, static_cast<float>(size) / 128.0f);
                }), ppu));
            }
        }
    }
    resources.seedBallSprites.Assign(seeds);
    resources.seedBallBigSprites.Assign(bigSeeds);
    resources.seedBallLockSprites.Assign(seedLocks);
    resources.seedBallLock2Sprites.Assign(seedLocks2);
    resources.seedBallBigLockSprites.Assign(bigLocks);
    resources.seedBallBigLock2Sprites.Assign(bigLocks2);
    resources.seedBallIcon = kit.Add("drop-icon", [kit, seed = seeds[0]] { return Scaled(kit.Picture(seed), 0.5f); });

    std::vector<std::string> clouds;
    for (int hp = 0; hp < 3; ++hp) {
        clouds.push_back(kit.Add("cloud-" + std::to_string(hp), [hp] {
            // Here a higher index means a thinner cloud: seven puffs at 0.97 opacity for 0, down
            // to three at 0.55 for 2. This runs opposite to the rocks and snowballs, where index 0
            // is the most worn.
            constexpr int puffs[3] = {7, 5, 3};
            constexpr float alphas[3] = {0.97f, 0.8f, 0.55f};
            PixelImage cloud = PieceCanvas();
            Cloud(cloud, puffs[hp], alphas[hp]);
            return cloud;
        }, ppu));
    }
    resources.cloudSprites.Assign(clouds);

    resources.timeBombIconSprite = kit.Add("timebomb-icon", [] {
        PixelImage icon(64, 64);
        AlarmClock(icon, Hex(0xE8443A), 0.5f);
        return icon;
    });
    resources.timeBombGlowSprite = kit.Add("glow-timebomb", [] { return GlowPicture(Hex(0xFF6A4A)); }, ppu);
    resources.ballUFOGlowSprite = kit.Add("glow-ufo", [] { return GlowPicture(Hex(0x7FF0FF)); }, ppu);
    resources.ballUFOCompSprite = kit.Add("ufo-done-icon", [kit, ufo = ufos[2]] {
        // The half-size picture is 64 pixels wide, and the green disc with its tick covers 34 to
        // 62 on both axes, the lower right corner.
        PixelImage done = Scaled(kit.Picture(ufo), 0.5f);
        FillCircle(done, 48.0f, 48.0f, 14.0f, Hex(0x2E9E4A));
        Line(done, {41.0f, 48.0f}, {46.0f, 54.0f}, 4.0f, Hex(0xFFFFFF));
        Line(done, {46.0f, 54.0f}, {56.0f, 41.0f}, 4.0f, Hex(0xFFFFFF));
        return done;
    });

    resources.reaperBallSprite = kit.Add("reaper", [] {
        PixelImage reaper = PieceCanvas();
        Reaper(reaper, 1.0f);
        return reaper;
    }, ppu);
    // Copies the name stored just above, so the reaper piece has to be added before its icon.
    resources.reaperIconSprite = kit.Add("reaper-icon", [kit, reaper = resources.reaperBallSprite] { return Scaled(kit.Picture(reaper), 0.5f); });
    resources.ballReaperGlowSprite = kit.Add("glow-reaper", [] { return GlowPicture(Hex(0xA070FF)); }, ppu);

    std::vector<std::string> bubbles, lockedBubbles;
    for (int kind = 0; kind < 6; ++kind) {
        // Kind 0 is the bubble without a colour, and kinds 1 to 5 stand for colours 0 to 4. Both
        // bubble lists are therefore indexed by colour + 1, unlike the lists of the colour loop.
        const std::string name = kind == 0 ? "keybubble" : Named("keybubble", kind - 1);
        bubbles.push_back(kit.Add(name, [kind] {
            PixelImage bubble = PieceCanvas();
            Bubble(bubble, 58.0f);
            // The 64 pixel key is placed at 32, which centres it: 32 + 64 + 32 = 128. The
            // colourless bubble stays empty.
            if (kind > 0) Blit(bubble, KeyIcon(ballColours[static_cast<std::size_t>(kind - 1)], 64), 32.0f, 32.0f, 1.0f);
            return bubble;
        }, ppu));
        lockedBubbles.push_back(kit.Add(name + "-locked", Over(kit, bubbles.back(), [](PixelImage& image) { Padlock(image, 96.0f, 92.0f, 1.2f); }), ppu));
    }
    resources.ballKeyBubbleSprites.Assign(bubbles);
    resources.ballKeyBubbleLockSprites.Assign(lockedBubbles);
    resources.keyBubbleIconSprite = kit.Add("keybubble-icon", [] {
        PixelImage bubble = PieceCanvas();
        Bubble(bubble, 58.0f);
        Blit(bubble, KeyIcon(Hex(0xFFC83A), 64), 32.0f, 32.0f, 1.0f);
        // Drawn at full size and then halved, so the fixed line widths in Bubble shrink along with
        // it.
        return Scaled(bubble, 0.5f);
    });
}

}  // namespace art
