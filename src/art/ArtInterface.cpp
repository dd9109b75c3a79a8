/*
 * Draws interface artwork in code, from buttons, badges and medals to cards, goal icons and
 * backgrounds, and registers it by name. Small helpers paint onto a PixelImage they are given,
 * larger ones return a finished picture, and MakeInterface wraps them in painter lambdas that it
 * passes to kit.Add. The string Add returns goes into a ResourceManager field or, gathered in a
 * vector, into a sprite list. MakeInterface also reads names it does not set, such as the ball,
 * bomb and boss sprites, so those must be filled in before it runs. Pictures are painted back to
 * front, so the order of calls decides what covers what.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "art/ArtPieces.h"

namespace art {

// Paints three layers: a dark circle shifted down by 6% of r, a slightly smaller body over it, and
// a faint white arc as gloss. The dark circle shows as a rim that is thicker at the bottom, so a
// caller needs about 1.06 r of room below cy.
void Disc(PixelImage& image, float cx, float cy, float r, Colour colour) {
    FillCircle(image, cx, cy + r * 0.06f, r, Darker(colour, 0.55f));
    // The gradient runs from 0 at cy - r to 1 at cy + r, but the body reaches just 0.92 r, so it
    // uses about 0.04 to 0.96 of that range. The clamp keeps the mix factor within 0 to 1 for
    // pixels at the border.
    Fill(image, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return CircleDistance(x, y, cx, cy, r * 0.92f); },
         [&](float, float y) { return Mix(Lighter(colour, 0.3f), Darker(colour, 0.15f), std::clamp((y - cy + r) / (2 * r), 0.0f, 1.0f)); });
    Arc(image, cx, cy, r * 0.74f, 200.0f, 260.0f, r * 0.1f, Hex(0xFFFFFF, 0.55f));
}

void ClockGlyph(PixelImage& image, float cx, float cy, float r, Colour c) {
    Ring(image, cx, cy, r, r * 0.22f, c);
    // The two hands start at the centre, one straight up and one to the right, with the upright
    // one longer. At r = 22 they are 13.2 and 9.9 pixels long, well inside the ring.
    Line(image, {cx, cy}, {cx, cy - r * 0.6f}, r * 0.18f, c);
    Line(image, {cx, cy}, {cx + r * 0.45f, cy}, r * 0.18f, c);
}

// Two arcs of 140 degrees leave a gap of 40 degrees on the left and on the right, and an arrowhead
// sits in each gap, which makes the arcs read as a turning circle.
void TurnGlyph(PixelImage& image, float cx, float cy, float r, Colour c) {
    Arc(image, cx, cy, r * 0.7f, 200.0f, 340.0f, r * 0.22f, c);
    Arc(image, cx, cy, r * 0.7f, 20.0f, 160.0f, r * 0.22f, c);
    const Point head1[] = {{cx + r * 0.95f, cy - r * 0.35f}, {cx + r * 0.35f, cy - r * 0.35f}, {cx + r * 0.68f, cy + r * 0.05f}};
    // This is head1 turned half a circle about the centre, with both offsets negated. A change to
    // one head has to be mirrored in the other or the glyph looks lopsided.
    const Point head2[] = {{cx - r * 0.95f, cy + r * 0.35f}, {cx - r * 0.35f, cy + r * 0.35f}, {cx - r * 0.68f, cy - r * 0.05f}};
    FillPolygon(image, head1, c);
    FillPolygon(image, head2, c);
}

namespace {

constexpr float pi = 3.14159265f;

// A glossy rounded button background.
PixelImage ButtonBase(int width, int height, Colour colour) {
    // The dark shape reaches h - 1 while the body stops at h - 6, which leaves a visible lower
    // edge. For a height of 88 the body covers y 2 to 82, so its middle is at 42 and not at 44;
    // labels and arrows on these buttons are placed at 40 or 42 for that reason.
    PixelImage image(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Staying below half the body height keeps a short straight part at the ends: for h = 88 the
    // radius is 36.96 against a half height of 40.
    const float radius = h * 0.42f;
    FillRoundRect(image, 2.0f, 6.0f, w - 2.0f, h - 1.0f, radius, Darker(colour, 0.5f));
    GradientRoundRect(image, 2.0f, 2.0f, w - 2.0f, h - 6.0f, radius, Lighter(colour, 0.3f), Darker(colour, 0.1f));
    // The gloss goes on after the body and before the outline, so the outline stays crisp on top
    // of it. For h = 88 it ends at y 31.68, in the upper part of the button.
    FillRoundRect(image, radius * 0.6f, 6.0f, w - radius * 0.6f, h * 0.36f, h * 0.16f, Hex(0xFFFFFF, 0.28f));
    StrokeRoundRect(image, 2.0f, 2.0f, w - 2.0f, h - 6.0f, radius, 2.0f, Darker(colour, 0.35f));
    return image;
}

// Blit takes the top left corner, so half of the scaled size is taken off the wanted middle. A 96
// pixel picture at scale 0.75 is 72 wide and starts 36 pixels left of cx.
void Centre(PixelImage& target, const PixelImage& picture, float cx, float cy, float scale = 1.0f) {
    Blit(target, picture, cx - static_cast<float>(picture.Width()) * scale * 0.5f, cy - static_cast<float>(picture.Height()) * scale * 0.5f, scale);
}

// Scales a picture so its larger side is `side` pixels and centres it there.
void Fit(PixelImage& target, const PixelImage& picture, float cx, float cy, float side) {
    // An empty picture leaves the target unchanged. Without this test a picture of size 0 by 0
    // would cause a division by zero in the scale.
    if (picture.Width() == 0) return;
    // Dividing by the larger side keeps the proportions and makes sure neither side exceeds the
    // limit. An 84 by 84 picture with side 42 gets scale 0.5, and a 96 by 128 one with side 64
    // also gets 0.5, ending as 48 by 64.
    const float scale = side / static_cast<float>(std::max(picture.Width(), picture.Height()));
    Centre(target, picture, cx, cy, scale);
}

// The drawing is not symmetric about cx: at s = 1 it spans cx - 19 to cx + 22. OptionButton
// therefore passes 46 for a button whose middle is 48.
void MusicNote(PixelImage& image, float cx, float cy, float s, Colour c) {
    FillEllipse(image, cx - 10.0f * s, cy + 14.0f * s, 9.0f * s, 7.0f * s, c);
    FillEllipse(image, cx + 12.0f * s, cy + 10.0f * s, 9.0f * s, 7.0f * s, c);
    Line(image, {cx - 2.0f * s, cy + 14.0f * s}, {cx - 2.0f * s, cy - 18.0f * s}, 4.0f * s, c);
    Line(image, {cx + 20.0f * s, cy + 10.0f * s}, {cx + 20.0f * s, cy - 22.0f * s}, 4.0f * s, c);
    // The beam rises by 6 units from left to right while the note heads differ by 4. It covers the
    // top ends of both stems, so it has to be moved along with them.
    const Point beam[] = {{cx - 4.0f * s, cy - 20.0f * s}, {cx + 22.0f * s, cy - 26.0f * s}, {cx + 22.0f * s, cy - 18.0f * s}, {cx - 4.0f * s, cy - 12.0f * s}};
    FillPolygon(image, beam, c);
}

void Speaker(PixelImage& image, float cx, float cy, float s, Colour c) {
    FillRoundRect(image, cx - 22.0f * s, cy - 8.0f * s, cx - 10.0f * s, cy + 8.0f * s, 2.0f * s, c);
    const Point cone[] = {{cx - 12.0f * s, cy - 8.0f * s}, {cx + 2.0f * s, cy - 20.0f * s}, {cx + 2.0f * s, cy + 20.0f * s}, {cx - 12.0f * s, cy + 8.0f * s}};
    FillPolygon(image, cone, c);
    // Both sound waves share a centre just right of the cone and open 45 degrees to each side of
    // the horizontal. They differ in radius alone.
    Arc(image, cx + 4.0f * s, cy, 11.0f * s, -45.0f, 45.0f, 3.5f * s, c);
    Arc(image, cx + 4.0f * s, cy, 19.0f * s, -45.0f, 45.0f, 3.5f * s, c);
}

void Slash(PixelImage& image, float cx, float cy, float r) {
    // The wide white line goes first and the red one over it, which leaves a white edge on both
    // sides of the red. For r = 40 the widths are 8 and 4.8, so 1.6 pixels of white show on each
    // side. The ends lie about 0.88 r from the centre.
    Line(image, {cx - r * 0.62f, cy - r * 0.62f}, {cx + r * 0.62f, cy + r * 0.62f}, r * 0.2f, Hex(0xFFFFFF));
    Line(image, {cx - r * 0.62f, cy - r * 0.62f}, {cx + r * 0.62f, cy + r * 0.62f}, r * 0.12f, Hex(0xE8343A));
}



// A gloved hand pointing up with its index finger, the other fingers curled.
void Hand(PixelImage& image, float s) {
    // Coordinates are in a 64 unit square scaled by s, and g grows each part outward by that many
    // units. Radii grow with the boxes, so the outline keeps an even thickness around the corners.
    auto shape = [&](float g, Colour c) {
        FillRoundRect(image, (13.0f - g) * s, (2.0f - g) * s, (26.0f + g) * s, (40.0f + g) * s, (6.5f + g) * s, c);
        FillRoundRect(image, (11.0f - g) * s, (28.0f - g) * s, (54.0f + g) * s, (61.0f + g) * s, (11.0f + g) * s, c);
        FillCircle(image, 32.0f * s, 31.0f * s, (7.0f + g) * s, c);
        FillCircle(image, 41.5f * s, 32.0f * s, (7.0f + g) * s, c);
        FillCircle(image, 50.0f * s, 35.0f * s, (6.0f + g) * s, c);
    };
    // The complete dark silhouette is painted before any white part. Outlining the parts one by
    // one would leave dark seams where the fingers meet the palm.
    shape(2.5f, Hex(0x4A3A50));
    shape(0.0f, Hex(0xFFFFFF));
    // The white pass merges the curled fingers into one blob, so these two short lines put the
    // gaps between them back.
    for (float x : {36.5f, 46.0f}) Line(image, {x * s, 31.0f * s}, {x * s, 40.0f * s}, 1.6f * s, Hex(0xB8B0C0));
    // The thumb folded across the palm.
    FillEllipse(image, 25.0f * s, 47.0f * s, 12.5f * s, 6.5f * s, Hex(0x4A3A50));
    // A smaller light ellipse over the dark one leaves an outline around the thumb. It has to come
    // after the palm, or the palm would hide it.
    FillEllipse(image, 25.0f * s, 47.0f * s, 10.5f * s, 4.8f * s, Hex(0xF2EEF6));
    FillRoundRect(image, 14.0f * s, 56.0f * s, 52.0f * s, 62.0f * s, 3.0f * s, Hex(0xD8D0E0));
}

// The arrows both run left to right and mirror each other about cy, so they cross at the centre.
void Shuffle(PixelImage& image, float cx, float cy, float s, Colour c) {
    Arrow(image, {cx - 24.0f * s, cy + 14.0f * s}, {cx + 26.0f * s, cy - 14.0f * s}, 6.0f * s, 12.0f * s, c);
    Arrow(image, {cx - 24.0f * s, cy - 14.0f * s}, {cx + 26.0f * s, cy + 14.0f * s}, 6.0f * s, 12.0f * s, c);
}

// A coin turned so its face is `width` of its full width; `edge` (-1 to 1) shows its rim on one side.
void Coin(PixelImage& image, float cx, float cy, float r, float width, float edge) {
    // The floor of 12% of r keeps a coin seen edge-on visible as a thin sliver. With r = 28 that
    // is 3.36 pixels, while a face width of 0.5 gives 14.
    const float rx = std::max(r * 0.12f, r * width);
    // The rim is the same ellipse shifted sideways by up to 14% of r. A positive edge shows it on
    // the right and a negative one on the left, and at 0 the face covers it fully.
    FillEllipse(image, cx + edge * r * 0.14f, cy, rx, r, Hex(0x8A5A08));
    FillEllipse(image, cx, cy, rx, r, Hex(0xB07A12));
    Fill(image, cx - rx, cy - r, cx + rx, cy + r, [&](float x, float y) { return EllipseDistance(x, y, cx, cy, rx * 0.86f, r * 0.86f); },
         [&](float, float y) { return Mix(Hex(0xFFF2A0), Hex(0xF2B21E), std::clamp((y - cy + r) / (2 * r), 0.0f, 1.0f)); });
    // The star narrows together with the face and is left out on a coin that is nearly edge-on,
    // where it would shrink to a smudge.
    if (width > 0.4f) Star(image, cx, cy + r * 0.04f, r * 0.45f * width, r * 0.2f * width, 5, 0.0f, Hex(0xD8901A));
}

// Builds an outline polygon for the chosen shape, then fills it twice, first grown and dark as a
// border and then with the faceted colour. Shapes 0 to 3 have their own outline and any other
// number gives the five-pointed star.
void Gem(PixelImage& image, float cx, float cy, float r, int shape, Colour colour) {
    std::vector<Point> outline;
    switch (shape) {
        case 0:
            for (int i = 0; i < 8; ++i) {
                // The extra eighth of pi turns the octagon so that flat sides, not corners, face
                // up, down, left and right.
                const float a = static_cast<float>(i) * pi / 4.0f + pi / 8.0f;
                outline.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            break;
        case 1: outline = {{cx, cy - r}, {cx + r * 0.8f, cy}, {cx, cy + r}, {cx - r * 0.8f, cy}}; break;
        case 2: outline = {{cx - r * 0.9f, cy - r * 0.4f}, {cx - r * 0.5f, cy - r * 0.85f}, {cx + r * 0.5f, cy - r * 0.85f}, {cx + r * 0.9f, cy - r * 0.4f}, {cx, cy + r}}; break;
        case 3:
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * pi / 3.0f;
                outline.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            break;
        default:
            for (int i = 0; i < 10; ++i) {
                const float a = -pi / 2.0f + static_cast<float>(i) * pi / 5.0f;
                // Even corners lie on the full radius and odd ones on half of it. With ten
                // corners, starting straight up at -pi / 2, this gives five points with the first
                // at the top.
                const float rr = i % 2 == 0 ? r : r * 0.5f;
                outline.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
            }
            break;
    }
    // Negative distances count as inside, so taking 2.5 off grows the outline by 2.5 pixels. The
    // box is 3 pixels larger on each side to make room for that border.
    Fill(image, cx - r - 3.0f, cy - r - 3.0f, cx + r + 3.0f, cy + r + 3.0f, [&](float x, float y) { return PolygonDistance(x, y, outline) - 2.5f; },
         [&](float, float) { return Darker(colour, 0.55f); });
    Fill(image, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return PolygonDistance(x, y, outline); },
         [&](float x, float y) {
             // Gives a value that climbs from 0 to 1 within each quarter turn and then jumps back,
             // and the jumps look like hard facet edges. Adding pi makes the angle non-negative
             // before fmod, which would otherwise return negative remainders. A pixel at angle pi
             // / 4 gives 5 pi / 4, a remainder of pi / 4, and so 0.5.
             const float facet = std::fmod(std::atan2(y - cy, x - cx) + pi, pi / 2.0f) / (pi / 2.0f);
             // The facet counts for 60% and the height for 40%, so the mix factor stays between 0
             // and 1 without another clamp.
             return Mix(Lighter(colour, 0.45f), Darker(colour, 0.15f), facet * 0.6f + std::clamp((y - cy + r) / (2 * r), 0.0f, 1.0f) * 0.4f);
         });
    Star(image, cx - r * 0.3f, cy - r * 0.35f, r * 0.25f, r * 0.08f, 4, 0.0f, Hex(0xFFFFFF, 0.9f));
}

// Measurements are for a 128 pixel medal and scale with size, so one routine serves both the big
// and the small marks. The ribbon tails go first, then the rosette, the disc and the grade text,
// each covering part of the one before.
PixelImage Medal(const Kit& kit, const std::string& grade, Colour metal, int size) {
    PixelImage image(size, size);
    const float s = static_cast<float>(size) / 128.0f;
    const float c = static_cast<float>(size) * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        // The factor side mirrors one ribbon to the left and right. The corner at 110 between the
        // two at 124 cuts the notch in the tail.
        const Point ribbon[] = {{c + static_cast<float>(side) * 6 * s, c}, {c + static_cast<float>(side) * 40 * s, c},
                                {c + static_cast<float>(side) * 34 * s, 124 * s}, {c + static_cast<float>(side) * 22 * s, 110 * s},
                                {c + static_cast<float>(side) * 10 * s, 124 * s}};
        FillPolygon(image, ribbon, side < 0 ? Hex(0xE0443A) : Hex(0x3A7BE0));
    }
    Star(image, c, c - 6 * s, 58 * s, 46 * s, 12, 0.0f, Darker(metal, 0.4f));
    Disc(image, c, c - 6 * s, 44 * s, metal);
    TextLook look;
    look.top = Hex(0xFFFFFF);
    look.bottom = Lighter(metal, 0.6f);
    look.outline = Darker(metal, 0.6f);
    look.outlineWidth = 3.0f * s;
    // The text height is cut down to a whole number: 40 for a 128 pixel medal and 20 for a 64
    // pixel one. The point 6 units above the middle matches the centre of the disc.
    Centre(image, Words(kit, grade, "en", static_cast<int>(40.0f * s), look), c, c - 6 * s);
    return image;
}

}  // namespace

// The body keeps its place and size whether or not arms are drawn, so both versions line up. The
// colour is used as an index into ballColours without a range check; MakeInterface passes 0 to 4.
PixelImage Mascot(int colour, Eyes eyes, Mouth mouth, bool arms, int size) {
    PixelImage image(size, size);
    const float s = static_cast<float>(size) / 128.0f;
    if (arms) {
        const Colour tone = Darker(ballColours[static_cast<std::size_t>(colour)], 0.15f);
        // The arms start inside the ball and are painted before it, so the sphere hides their
        // inner ends. Drawn later, they would lie across the body.
        Line(image, {30 * s, 70 * s}, {10 * s, 36 * s}, 12 * s, tone);
        Line(image, {98 * s, 70 * s}, {118 * s, 36 * s}, 12 * s, tone);
        Star(image, 14 * s, 22 * s, 10 * s, 4 * s, 5, 0.0f, Hex(0xFFE066));
        Star(image, 114 * s, 22 * s, 10 * s, 4 * s, 5, 0.0f, Hex(0xFFE066));
    }
    Sphere(image, 64 * s, 70 * s, 50 * s, ballColours[static_cast<std::size_t>(colour)]);
    Face(image, 64 * s, 70 * s, 50 * s, eyes, mouth);
    return image;
}

namespace {

// The heart is two circles joined with a triangle, drawn three times: grown by 3 as a dark border,
// plain in a pale colour as the empty part, and in red cut off at a height that depends on fill.
PixelImage Heart(float fill) {
    PixelImage image(72, 64);
    auto shape = [&](float grow, Colour c, float limitY) {
        Fill(image, 0.0f, 0.0f, 72.0f, 64.0f,
             [&](float x, float y) {
                 const float lobes = std::min(CircleDistance(x, y, 22.0f, 24.0f, 15.0f + grow), CircleDistance(x, y, 50.0f, 24.0f, 15.0f + grow));
                 const Point tip[] = {{7.0f - grow, 28.0f}, {65.0f + grow, 28.0f}, {36.0f, 58.0f + grow}};
                 // On signed distances min joins shapes and max intersects them. The last term
                 // keeps the part at or below limitY, and the value -100 used for the first two
                 // passes lies far above the picture and so cuts nothing.
                 return std::max(std::min(lobes, PolygonDistance(x, y, tip)), limitY - y);
             },
             [&](float, float) { return c; });
    };
    shape(3.0f, Hex(0x6A1020), -100.0f);
    shape(0.0f, Hex(0xF2D0D8), -100.0f);
    // The red rises from the tip. A fill of 1 gives a limit of 8, just above the lobes, whose top
    // is at 9; 0.5 gives 33; and 0 gives 58, the height of the tip, which leaves no red area.
    shape(0.0f, Hex(0xF0304A), 58.0f - 50.0f * fill);
    FillEllipse(image, 20.0f, 20.0f, 6.0f, 4.0f, Hex(0xFFFFFF, 0.6f));
    return image;
}

PixelImage Devil(int size, Eyes eyes) {
    PixelImage image(size, size);
    const float s = static_cast<float>(size) / 128.0f;
    for (int side = -1; side <= 1; side += 2) {
        const float x = 64 * s + static_cast<float>(side) * 30 * s;
        // The tip moves by side * 10, so both horns lean outward. They are painted before the
        // sphere, which then covers the part of their bases it overlaps.
        const Point horn[] = {{x - 11 * s, 34 * s}, {x + static_cast<float>(side) * 10 * s, 4 * s}, {x + 11 * s, 30 * s}};
        FillPolygon(image, horn, Hex(0xFFE9C8));
    }
    Sphere(image, 64 * s, 70 * s, 50 * s, Hex(0xE0443A));
    Face(image, 64 * s, 70 * s, 50 * s, eyes, Mouth::Grin);
    return image;
}

// The canvas is larger than the disc on purpose. The space above y 14 holds the horns and the
// small star that MakeInterface adds to some buttons, and the glow spreads into the border.
PixelImage StageButton(Colour colour, bool glow, bool star) {
    PixelImage image(112, 112);
    if (glow) Glow(image, 56.0f, 56.0f, 36.0f, 46.0f, 55.0f, Hex(0xFFF0A0));
    Disc(image, 56.0f, 54.0f, 40.0f, colour);
    if (glow) Ring(image, 56.0f, 54.0f, 34.0f, 3.0f, Hex(0xFFFFFF, 0.8f));
    if (star) {
        // The dark star is larger by 3 pixels at the points and acts as a border for the bright
        // one. It sits at y 92, across the lower edge of the disc.
        Star(image, 56.0f, 92.0f, 15.0f, 7.0f, 5, 0.0f, Hex(0x9A6A08));
        Star(image, 56.0f, 92.0f, 12.0f, 5.5f, 5, 0.0f, Hex(0xFFD84A));
    }
    return image;
}

// The goal panel fits the long-link icon to its slot before it shows.
constexpr platform::PixelSize overIconSize{84, 84};

PixelImage OverIcon(const Kit& kit, const std::string& label) {
    PixelImage image(overIconSize.width, overIconSize.height);
    for (int i = 0; i < 3; ++i) {
        const float x = 18.0f + static_cast<float>(i) * 24.0f;
        // The balls stand at x 18, 42 and 66, centred on the 84 pixel canvas. Each link is drawn
        // after the ball on its left and before the one on its right, so it lies over the first
        // and under the second.
        if (i > 0) Line(image, {x - 24.0f, 26.0f}, {x, 26.0f}, 6.0f, Hex(0xFFFFFF));
        Sphere(image, x, 26.0f, 13.0f, ballColours[static_cast<std::size_t>(i * 2)]);
    }
    TextLook look;
    look.top = Hex(0xFFF39A);
    look.bottom = Hex(0xFFB02E);
    look.outline = Hex(0x4A2A10);
    Centre(image, Words(kit, label, "en", 30, look), 42.0f, 62.0f);
    return image;
}

PixelImage HammerIcon(bool colourful) {
    PixelImage image(96, 96);
    // Two lines of different width along the same path give the handle a dark border. The head is
    // painted afterwards and hides the upper end.
    Line(image, {30.0f, 84.0f}, {62.0f, 40.0f}, 10.0f, Hex(0x7A4A1E));
    Line(image, {30.0f, 84.0f}, {62.0f, 40.0f}, 5.0f, Hex(0xC88A4A));
    const Point head[] = {{40.0f, 24.0f}, {70.0f, 8.0f}, {88.0f, 38.0f}, {58.0f, 54.0f}};
    FillPolygon(image, head, colourful ? Hex(0x5A2A6A) : Hex(0x4A5263));
    if (colourful) {
        for (int i = 0; i < 5; ++i) {
            // The dots climb to the right in a zigzag, because odd ones are pushed down by 4.
            // Their heights are 40, 37.5, 27, 24.5 and 14.
            FillCircle(image, 50.0f + static_cast<float>(i) * 6.0f, 40.0f - static_cast<float>(i) * 6.5f + (i % 2 == 0 ? 0.0f : 4.0f), 5.0f, ballColours[static_cast<std::size_t>(i)]);
        }
    } else {
        const Point face[] = {{44.0f, 26.0f}, {68.0f, 13.0f}, {82.0f, 36.0f}, {58.0f, 49.0f}};
        FillPolygon(image, face, Hex(0xA9B3C4));
    }
    return image;
}

PixelImage RainbowIcon() {
    PixelImage image(96, 96);
    const Colour bands[] = {Hex(0xFF4B4B), Hex(0xFFB13B), Hex(0xFFE84A), Hex(0x4FD873), Hex(0x47A6FF), Hex(0xB05CFF)};
    // The radius shrinks by 5.5 per band while the bands are 6 wide, so neighbours overlap by half
    // a pixel and no gap shows between them. The clouds follow to hide the feet of the outer
    // bands.
    for (int i = 0; i < 6; ++i) Arc(image, 48.0f, 70.0f, 40.0f - static_cast<float>(i) * 5.5f, 180.0f, 360.0f, 6.0f, bands[i]);
    FillEllipse(image, 16.0f, 74.0f, 14.0f, 8.0f, Hex(0xFFFFFF));
    FillEllipse(image, 80.0f, 74.0f, 14.0f, 8.0f, Hex(0xFFFFFF));
    return image;
}

PixelImage Treasure(bool open) {
    PixelImage image(160, 160);
    // Glow and stars are painted on the large canvas before the chest is copied in, so they stay
    // behind it.
    if (open) {
        Glow(image, 80.0f, 70.0f, 0.0f, 20.0f, 78.0f, Hex(0xFFF0A0));
        for (int i = 0; i < 5; ++i) Star(image, 30.0f + static_cast<float>(i) * 25.0f, 30.0f + static_cast<float>(i % 2) * 16.0f, 9.0f, 4.0f, 5, 0.0f, Hex(0xFFE066));
    }
    PixelImage chest = PieceCanvas();
    // Both states start from the same chest. The open one then paints a gold panel and coins over
    // it and does not use a different chest drawing.
    Chest(chest, Hex(0xC8862E), 2, false);
    if (open) {
        // The lid thrown back: the front shows the gold inside.
        FillRoundRect(chest, 18.0f, 20.0f, 110.0f, 50.0f, 6.0f, Hex(0xFFD24A));
        // A width of 1 and an edge of 0 draw the coins face-on. Their centres are 20 apart at a
        // radius of 10, so they just touch.
        for (int i = 0; i < 4; ++i) Coin(chest, 34.0f + static_cast<float>(i) * 20.0f, 38.0f, 10.0f, 1.0f, 0.0f);
    }
    Blit(image, chest, 16.0f, 24.0f, 1.0f);
    return image;
}

PixelImage Gift(Colour box, bool glow, bool done) {
    PixelImage image(112, 112);
    if (glow) Glow(image, 56.0f, 60.0f, 0.0f, 20.0f, 55.0f, Hex(0xFFF0A0));
    GradientRoundRect(image, 18.0f, 46.0f, 94.0f, 100.0f, 6.0f, Lighter(box, 0.2f), Darker(box, 0.25f));
    // A gift that is done loses its lid, ribbon and bow and shows a green tick on the box. The
    // ribbon comes after the lid so that it runs across it.
    if (!done) {
        GradientRoundRect(image, 12.0f, 32.0f, 100.0f, 50.0f, 5.0f, Lighter(box, 0.35f), box);
        FillRoundRect(image, 50.0f, 32.0f, 62.0f, 100.0f, 2.0f, Hex(0xFFE066));
        Ring(image, 46.0f, 24.0f, 9.0f, 5.0f, Hex(0xFFE066));
        Ring(image, 66.0f, 24.0f, 9.0f, 5.0f, Hex(0xFFE066));
    } else {
        FillCircle(image, 56.0f, 60.0f, 20.0f, Hex(0x2E9E4A));
        Line(image, {46.0f, 60.0f}, {53.0f, 68.0f}, 6.0f, Hex(0xFFFFFF));
        Line(image, {53.0f, 68.0f}, {67.0f, 51.0f}, 6.0f, Hex(0xFFFFFF));
    }
    return image;
}

PixelImage OptionButton(bool music, bool on, bool square) {
    PixelImage image(96, 96);
    // The off state is grey for both shapes, and square affects the colour only when the button is
    // on.
    const Colour colour = on ? (square ? Hex(0x3FBF6A) : Hex(0x3F8EF0)) : Hex(0x9096A0);
    if (square) {
        FillRoundRect(image, 4.0f, 8.0f, 92.0f, 94.0f, 20.0f, Darker(colour, 0.5f));
        // The square body spans y 4 to 88 with its middle at 46, the same as the centre of the
        // round one, so symbol and slash need no second set of positions.
        GradientRoundRect(image, 4.0f, 4.0f, 92.0f, 88.0f, 20.0f, Lighter(colour, 0.3f), Darker(colour, 0.1f));
    } else {
        Disc(image, 48.0f, 46.0f, 42.0f, colour);
    }
    if (music) MusicNote(image, 46.0f, 46.0f, 1.0f, Hex(0xFFFFFF));
    else Speaker(image, 48.0f, 46.0f, 1.0f, Hex(0xFFFFFF));
    if (!on) Slash(image, 48.0f, 46.0f, 40.0f);
    return image;
}

TextLook ButtonLabel() {
    TextLook label;
    // Sets just the outline colour and leaves the other fields at their defaults. PersonButton and
    // the Get buttons share it, so a change here affects both.
    label.outline = Hex(0x203050);
    return label;
}

PixelImage PersonButton(const Kit& kit, const char* words, Colour colour) {
    PixelImage image = ButtonBase(260, 88, colour);
    FillCircle(image, 44.0f, 30.0f, 11.0f, Hex(0xFFFFFF));
    // Draws the shoulders: max keeps the overlap of the circle around (44, 62) and the half plane
    // above y 64, which gives a dome with a flat base under the head.
    Fill(image, 24.0f, 40.0f, 64.0f, 66.0f, [&](float x, float y) { return std::max(EllipseDistance(x, y, 44.0f, 62.0f, 20.0f, 20.0f), y - 64.0f); },
         [&](float, float) { return Hex(0xFFFFFF); });
    // The label is centred at 150 and not at the button's middle of 130, because the figure takes
    // up the left end.
    Centre(image, Words(kit, words, "en", 36, ButtonLabel()), 150.0f, 40.0f);
    return image;
}

PixelImage CountBadge(const Kit& kit, const std::string& text) {
    PixelImage image(72, 48);
    FillRoundRect(image, 2.0f, 2.0f, 70.0f, 46.0f, 20.0f, Hex(0x7A1A2A));
    GradientRoundRect(image, 4.0f, 4.0f, 68.0f, 44.0f, 18.0f, Hex(0xFF6A7A), Hex(0xE0203A));
    TextLook look;
    look.outline = Hex(0x5A0A18);
    look.outlineWidth = 2.0f;
    Centre(image, Words(kit, text, "en", 28, look), 36.0f, 23.0f);
    return image;
}

PixelImage SkipButton(Colour colour) {
    PixelImage image(112, 112);
    Disc(image, 56.0f, 54.0f, 50.0f, colour);
    // The first triangle ends at x 54 and the second begins at 52, so the pair overlaps by 2
    // pixels and reads as one symbol.
    for (float x : {40.0f, 62.0f}) {
        const Point chevron[] = {{x - 10.0f, 34.0f}, {x + 14.0f, 54.0f}, {x - 10.0f, 74.0f}};
        FillPolygon(image, chevron, Hex(0xFFFFFF));
    }
    return image;
}

PixelImage PlusBadge(bool time) {
    PixelImage image(96, 96);
    Disc(image, 48.0f, 48.0f, 42.0f, time ? Hex(0xFF9A2E) : Hex(0x3F8EF0));
    // The glyph sits up and to the left of the middle, leaving the lower right corner to the green
    // circle with its plus sign, which is painted over it.
    if (time) ClockGlyph(image, 44.0f, 46.0f, 22.0f, Hex(0xFFFFFF));
    else TurnGlyph(image, 44.0f, 46.0f, 24.0f, Hex(0xFFFFFF));
    FillCircle(image, 74.0f, 72.0f, 15.0f, Hex(0x3FBF6A));
    FillRoundRect(image, 66.0f, 70.0f, 82.0f, 74.0f, 1.5f, Hex(0xFFFFFF));
    FillRoundRect(image, 72.0f, 64.0f, 76.0f, 80.0f, 1.5f, Hex(0xFFFFFF));
    return image;
}

// The goal icons that are not a piece of the board.
PixelImage GoalGlyph(int index) {
    PixelImage image(96, 96);
    // Indices 2, 9 and 10 have their own drawing and any other one falls through to the stack of
    // sheets. MakeInterface calls this for a goal whose entry in goalPictures is empty, so a new
    // goal of that kind needs a branch here to look different.
    if (index == 2) {
        Star(image, 48.0f, 50.0f, 44.0f, 21.0f, 5, 0.0f, Hex(0xB87400));
        Star(image, 48.0f, 50.0f, 38.0f, 18.0f, 5, 0.0f, Hex(0xFFD84A));
    } else if (index == 9) {
        for (int i = 0; i < 5; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * pi / 5.0f - pi / 2.0f;
            Sphere(image, 48.0f + 26.0f * std::cos(angle), 50.0f + 26.0f * std::sin(angle), 17.0f, ballColours[static_cast<std::size_t>(i)]);
        }
    } else if (index == 10) {
        const Point bolt[] = {{56.0f, 4.0f}, {22.0f, 54.0f}, {46.0f, 54.0f}, {36.0f, 92.0f}, {76.0f, 36.0f}, {52.0f, 36.0f}};
        FillPolygon(image, bolt, Hex(0xFF8A1F));
    } else {
        // Counts down so that the sheet with the largest offset is painted first and the upper
        // left one ends in front.
        for (int i = 2; i >= 0; --i) {
            const float o = static_cast<float>(i) * 12.0f;
            GradientRoundRect(image, 14.0f + o, 10.0f + o, 66.0f + o, 70.0f + o, 8.0f, Hex(0xFFFFFF), Hex(0xD0D8E8));
            StrokeRoundRect(image, 14.0f + o, 10.0f + o, 66.0f + o, 70.0f + o, 8.0f, 3.0f, Hex(0x5A6A8A));
        }
    }
    return image;
}

}  // namespace

// Registers the pictures group by group. The painters capture by value, so none holds a reference
// to a loop variable or other local of this function. Some groups use names assigned further up,
// for example the items on the reward cards and the over icon among the goals, so blocks cannot be
// reordered freely.
void MakeInterface(const Kit& kit, ResourceManager& resources) {
    // Digits: white with a dark edge for counters, gold for combos.
    std::vector<std::string> counts, combos;
    // The digit is also the position in both lists, so counts[7] is the picture of 7. The two sets
    // differ in colour and in text size, 56 against 64.
    for (int d = 0; d < 10; ++d) {
        counts.push_back(kit.Add("digit-" + std::to_string(d), [kit, d] {
            TextLook white;
            white.outline = Hex(0x2A1E3A);
            white.outlineWidth = 4.0f;
            white.bottom = Hex(0xE0E6FF);
            return Words(kit, std::to_string(d), "en", 56, white);
        }));
        combos.push_back(kit.Add("combo-digit-" + std::to_string(d), [kit, d] {
            TextLook gold;
            gold.top = Hex(0xFFF39A);
            gold.bottom = Hex(0xFF8A1F);
            gold.outline = Hex(0x6A2A08);
            gold.outlineWidth = 4.0f;
            return Words(kit, std::to_string(d), "en", 64, gold);
        }));
    }
    resources.countSprites.Assign(counts);
    resources.comboCountSprites.Assign(combos);
    // The list runs from full over half to empty, so a larger index means less health shown.
    resources.heartCountSprites.Assign({kit.Add("heart-full", [] { return Heart(1.0f); }), kit.Add("heart-half", [] { return Heart(0.5f); }),
                                        kit.Add("heart-empty", [] { return Heart(0.0f); })});

    std::vector<std::string> cheering, topChars, infoChars, cleared;
    for (int c = 0; c < 5; ++c) {
        const std::string colour(colourNames[static_cast<std::size_t>(c)]);
        cheering.push_back(kit.Add("cheer-" + colour, [c] { return Mascot(c, Eyes::Closed, Mouth::Open, true, 128); }));
        topChars.push_back(kit.Add("character-" + colour, [c] { return Mascot(c, Eyes::Open, Mouth::Smile, false, 112); }));
        infoChars.push_back(kit.Add("character-wink-" + colour, [c] { return Mascot(c, Eyes::Wink, Mouth::Grin, true, 160); }));
        cleared.push_back(kit.Add("stage-cleared-" + colour, [c] {
            PixelImage button = StageButton(ballColours[static_cast<std::size_t>(c)], false, true);
            FillCircle(button, 45.0f, 30.0f, 3.0f, ink);
            FillCircle(button, 67.0f, 30.0f, 3.0f, ink);
            return button;
        }));
    }
    resources.chainEffectCharSprites.Assign(cheering);
    // This goes in after the loop, which makes the hard character entry 5 in both lists, behind
    // the five ball colours. The cheering and cleared lists stay at five entries.
    topChars.push_back(kit.Add("character-hard", [] { return Devil(112, Eyes::Angry); }));
    infoChars.push_back(kit.Add("character-wink-hard", [] { return Devil(160, Eyes::Wink); }));
    resources.topUICharSprites.Assign(topChars);
    resources.infoUICharSprites.Assign(infoChars);

    // Stage buttons of the lobby map.
    resources.stageUnlockSprites.Assign({kit.Add("stage-open", [] { return StageButton(Hex(0xF2E6C8), false, false); }),
                                        kit.Add("stage-next", [] { return StageButton(Hex(0xFF9A2E), true, false); })});
    resources.stageUnlockCharSprites.Assign(cleared);
    // The padlock's name is copied here, at registration, so keyiconLockSprite must already be
    // set. The painter then looks the picture up by that name.
    resources.stageLockSprite = kit.Add("stage-locked", [kit, padlock = resources.keyiconLockSprite] {
        PixelImage button = StageButton(Hex(0x8A8F9A), false, false);
        Centre(button, kit.Picture(padlock), 56.0f, 54.0f, 0.75f);
        return button;
    });
    resources.stageLockHardSprite = kit.Add("stage-hard", [] {
        PixelImage button = StageButton(Hex(0x7A2430), false, false);
        Star(button, 56.0f, 22.0f, 10.0f, 4.0f, 3, 0.0f, Hex(0xFF7A3A));
        return button;
    });
    resources.stageUnLockHardSprite = kit.Add("stage-hard-next", [] { return StageButton(Hex(0xE8343A), true, false); });
    resources.stageUnLockCharSprite = kit.Add("stage-hard-cleared", [] {
        PixelImage button = StageButton(Hex(0xC82A3A), false, true);
        for (int side = -1; side <= 1; side += 2) {
            const float x = 56.0f + static_cast<float>(side) * 22.0f;
            // These are smaller versions of the horns in Devil, but here they are painted after
            // the button and therefore lie on top of its upper edge.
            const Point horn[] = {{x - 7.0f, 24.0f}, {x + static_cast<float>(side) * 6.0f, 4.0f}, {x + 7.0f, 22.0f}};
            FillPolygon(button, horn, Hex(0xFFE9C8));
        }
        return button;
    });

    // The "long link" icons: three linked balls, with the length that counts.
    resources.overIconSprite = kit.Add("over-icon", [kit] { return OverIcon(kit, "+"); }, interfacePixelsPerUnit, overIconSize);
    // Entry 0 is the icon with a bare plus sign and the lengths follow. For 5 to 15 the position
    // is length - 4, so 12 is at 8; beyond that the steps are uneven, with 20, 25 and 30 at 12, 13
    // and 14.
    std::vector<std::string> overs{resources.overIconSprite};
    for (int length : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 25, 30}) {
        overs.push_back(kit.Add("over-" + std::to_string(length), [kit, length] { return OverIcon(kit, std::to_string(length) + "+"); },
                                interfacePixelsPerUnit, overIconSize));
    }
    resources.overGoalSprite.Assign(overs);

    // Booster icons: hammer, rainbow, colour hammer, super bomb, cross bomb.
    const std::vector<std::string> items = {kit.Add("item-hammer", [] { return HammerIcon(false); }), kit.Add("item-rainbow", [] { return RainbowIcon(); }),
                                            kit.Add("item-colourhammer", [] { return HammerIcon(true); }),
                                            kit.Add("item-superbomb", [] { return BombPicture(6, 96); }),
                                            kit.Add("item-crossbomb", [] { return BombPicture(4, 96); })};
    resources.itemIcons.Assign(items);
    const std::array<Colour, 5> itemColours = {Hex(0xE0604A), Hex(0xB05CFF), Hex(0x4FB0FF), Hex(0xFF8A1F), Hex(0x4FC86A)};
    std::vector<std::string> frames;
    for (const Colour& colour : itemColours) {
        // The size is read before push_back adds the new name, so the frames are numbered 0 to 4.
        // The colour is copied into the painter because the loop reference ends with the loop.
        frames.push_back(kit.Add("item-frame-" + std::to_string(frames.size()), [colour] {
            PixelImage frame(320, 120);
            FillRoundRect(frame, 0.0f, 0.0f, 320.0f, 120.0f, 22.0f, Darker(colour, 0.45f));
            GradientRoundRect(frame, 5.0f, 5.0f, 315.0f, 115.0f, 18.0f, Lighter(colour, 0.55f), Lighter(colour, 0.2f));
            FillRoundRect(frame, 14.0f, 14.0f, 106.0f, 106.0f, 14.0f, Hex(0xFFFFFF, 0.6f));
            return frame;
        }));
    }
    resources.itemInfoFrames.Assign(frames);

    std::vector<std::string> coins;
    for (int f = 0; f < 7; ++f) {
        coins.push_back(kit.Add("coin-" + std::to_string(f), [f] {
            PixelImage coin(64, 64);
            // Seven equal steps make up one full turn, and an eighth frame would repeat frame 0,
            // so the sequence loops without a pause. Frame 2 is at about 103 degrees: the face is
            // 0.22 wide and the rim 0.97 to the right. Frames 4 to 6 mirror 3 to 1 with the rim on
            // the other side.
            const float turn = static_cast<float>(f) * 2.0f * pi / 7.0f;
            Coin(coin, 32.0f, 32.0f, 28.0f, std::abs(std::cos(turn)), std::sin(turn));
            return coin;
        }));
    }
    resources.getCoinSprites.Assign(coins);
    // Frame 0 has an angle of 0, so the still icon shows the coin face-on.
    resources.coinIconSprite = coins[0];

    const std::array<Colour, 10> gemColours = {Hex(0xFF4B6B), Hex(0x4FB2FF), Hex(0x4FD873), Hex(0xFFD23A), Hex(0xB05CFF),
                                               Hex(0xFF8A3A), Hex(0x3AE0D0), Hex(0xFF7AD0), Hex(0xA0E04A), Hex(0xE8EAF4)};
    std::vector<std::string> cards;
    for (int i = 0; i < 50; ++i) {
        // The colour changes with each card and the shape after every ten, so the 50 cards are 50
        // different pairs. Card 24 has i = 23, which gives colour 3 and shape 2. Names and printed
        // numbers start at 1, while list positions start at 0.
        const Colour colour = gemColours[static_cast<std::size_t>(i % 10)];
        cards.push_back(kit.Add("card-" + std::to_string(i + 1), [kit, i, colour] {
            PixelImage card(96, 128);
            FillRoundRect(card, 0.0f, 0.0f, 96.0f, 128.0f, 12.0f, Hex(0x5A3A1A));
            GradientRoundRect(card, 4.0f, 4.0f, 92.0f, 124.0f, 10.0f, Lighter(colour, 0.75f), Lighter(colour, 0.35f));
            Glow(card, 48.0f, 54.0f, 0.0f, 10.0f, 40.0f, Hex(0xFFFFFF, 0.8f));
            Gem(card, 48.0f, 54.0f, 28.0f, (i / 10) % 5, colour);
            TextLook look;
            look.outline = Darker(colour, 0.6f);
            look.outlineWidth = 2.0f;
            Centre(card, Words(kit, "No." + std::to_string(i + 1), "en", 17, look), 48.0f, 106.0f);
            return card;
        }));
    }
    resources.collectSprites.Assign(cards);
    std::vector<std::string> rewardCards;
    // Takes the first four items, so the cross bomb gets no reward card. The item's name is copied
    // into the painter, which does not need the items vector later.
    for (int i = 0; i < 4; ++i) {
        rewardCards.push_back(kit.Add("reward-card-" + std::to_string(i), [kit, item = items[static_cast<std::size_t>(i)]] {
            PixelImage card(96, 128);
            FillRoundRect(card, 0.0f, 0.0f, 96.0f, 128.0f, 12.0f, Hex(0x3A2A6A));
            GradientRoundRect(card, 4.0f, 4.0f, 92.0f, 124.0f, 10.0f, Hex(0xFFF6D0), Hex(0xFFD36B));
            Glow(card, 48.0f, 64.0f, 0.0f, 10.0f, 44.0f, Hex(0xFFFFFF));
            Fit(card, kit.Picture(item), 48.0f, 64.0f, 72.0f);
            return card;
        }));
    }
    resources.starRewardCardSprites.Assign(rewardCards);
    resources.starRewardBoxCloseSprite = kit.Add("treasure-closed", [] { return Treasure(false); });
    resources.starRewardBoxOpenSprite = kit.Add("treasure-open", [] { return Treasure(true); });
    resources.giftOffSprite = kit.Add("gift-off", [] { return Gift(Hex(0x9096A0), false, false); });
    resources.giftOnSprite = kit.Add("gift-on", [] { return Gift(Hex(0xE8405A), true, false); });
    resources.giftEndSprite = kit.Add("gift-done", [] { return Gift(Hex(0xB0A070), false, true); });
    resources.dailyStarSprite = kit.Add("star", [] {
        PixelImage star(96, 96);
        Star(star, 48.0f, 52.0f, 44.0f, 21.0f, 5, 0.0f, Hex(0xB87400));
        Star(star, 48.0f, 52.0f, 38.0f, 18.0f, 5, 0.0f, Hex(0xFFD84A));
        // A small white four-pointed star near the upper left serves as a glint and goes on last.
        Star(star, 42.0f, 44.0f, 12.0f, 5.0f, 4, 0.0f, Hex(0xFFFFFF, 0.85f));
        return star;
    });

    // Option buttons: music and sound, round and square, on and off.
    resources.bgmOnSprite = kit.Add("music-on", [] { return OptionButton(true, true, false); });
    resources.bgmOffSprite = kit.Add("music-off", [] { return OptionButton(true, false, false); });
    resources.SEOnSprite = kit.Add("sound-on", [] { return OptionButton(false, true, false); });
    resources.SEOffSprite = kit.Add("sound-off", [] { return OptionButton(false, false, false); });
    resources.bgm2OnSprite = kit.Add("music-on-square", [] { return OptionButton(true, true, true); });
    resources.bgm2OffSprite = kit.Add("music-off-square", [] { return OptionButton(true, false, true); });
    resources.SE2OnSprite = kit.Add("sound-on-square", [] { return OptionButton(false, true, true); });
    resources.SE2OffSprite = kit.Add("sound-off-square", [] { return OptionButton(false, false, true); });
    resources.LoginSprite = kit.Add("login", [kit] { return PersonButton(kit, "Login", Hex(0x3F8EF0)); });
    resources.LogoutSprite = kit.Add("logout", [kit] { return PersonButton(kit, "Logout", Hex(0x9096A0)); });
    resources.itemCountSpriteThree = kit.Add("count-x3", [kit] { return CountBadge(kit, "x3"); });
    resources.itemCountSpriteFive = kit.Add("count-x5", [kit] { return CountBadge(kit, "x5"); });

    // The name of the third UFO sprite is copied at this point, so ballUFOSprites must be filled
    // beforehand. The red circle with a bar and a dot forms an exclamation mark over the picture.
    resources.ufoStartMark = kit.Add("ufo-start-mark", [kit, ufo = resources.ballUFOSprites[2]] {
        PixelImage mark(80, 80);
        Centre(mark, kit.Picture(ufo), 40.0f, 44.0f, 0.55f);
        FillCircle(mark, 64.0f, 16.0f, 13.0f, Hex(0xE8343A));
        FillRoundRect(mark, 61.5f, 7.0f, 66.5f, 19.0f, 2.0f, Hex(0xFFFFFF));
        FillCircle(mark, 64.0f, 23.5f, 2.6f, Hex(0xFFFFFF));
        return mark;
    });
    resources.ufoCompMark = kit.Add("ufo-done-mark", [] {
        PixelImage mark(80, 80);
        Disc(mark, 40.0f, 40.0f, 34.0f, Hex(0x3FBF6A));
        Line(mark, {24.0f, 40.0f}, {35.0f, 52.0f}, 8.0f, Hex(0xFFFFFF));
        Line(mark, {35.0f, 52.0f}, {57.0f, 27.0f}, 8.0f, Hex(0xFFFFFF));
        return mark;
    });
    resources.ufoHitMark = kit.Add("ufo-hit-mark", [kit] {
        PixelImage mark(80, 80);
        // Two ten-pointed stars of different size give the burst a dark border, and the text is
        // placed at their common centre.
        Star(mark, 40.0f, 40.0f, 38.0f, 22.0f, 10, 0.0f, Hex(0xE8541A));
        Star(mark, 40.0f, 40.0f, 32.0f, 18.0f, 10, 0.0f, Hex(0xFFC23A));
        TextLook look;
        look.outline = Hex(0x8A2A08);
        look.outlineWidth = 2.0f;
        Centre(mark, Words(kit, "HIT", "en", 22, look), 40.0f, 40.0f);
        return mark;
    });

    resources.buttonSpriteBlue = kit.Add("button-blue", [] { return ButtonBase(240, 88, Hex(0x3F8EF0)); });
    resources.buttonSpriteYellow = kit.Add("button-yellow", [] { return ButtonBase(240, 88, Hex(0xFFC23A)); });
    resources.buttonJumpSpriteYellow = kit.Add("button-skip-yellow", [] { return SkipButton(Hex(0xFFC23A)); });
    resources.buttonJumpSpriteOrange = kit.Add("button-skip-orange", [] { return SkipButton(Hex(0xFF8A1F)); });
    resources.handClickSmallSprite = kit.Add("hand-small", [] {
        PixelImage hand(64, 64);
        // Hand works in a 64 unit square, so the scale is the canvas size divided by 64: 1 here
        // and 2 for the 128 pixel version.
        Hand(hand, 1.0f);
        return hand;
    });
    resources.handClickBigSprite = kit.Add("hand-big", [] {
        PixelImage hand(128, 128);
        Hand(hand, 2.0f);
        return hand;
    });
    resources.shuffleMinisSprite = kit.Add("shuffle", [] {
        PixelImage shuffle(96, 96);
        Disc(shuffle, 48.0f, 48.0f, 44.0f, Hex(0x7A5AE0));
        Shuffle(shuffle, 48.0f, 48.0f, 1.0f, Hex(0xFFFFFF));
        return shuffle;
    });
    // Starts from the name stored in shuffleMinisSprite, so that assignment has to come first. The
    // count badge is added at three quarters of its size in the lower right.
    resources.shuffleMinisTurnSprite = kit.Add("shuffle-minus-turn", Over(kit, resources.shuffleMinisSprite, [kit](PixelImage& image) {
        Centre(image, CountBadge(kit, "-1"), 70.0f, 76.0f, 0.75f);
    }));
    resources.buttonNextSprite = kit.Add("button-next", [] {
        PixelImage next = ButtonBase(200, 88, Hex(0x3FBF6A));
        const Point arrow[] = {{84.0f, 22.0f}, {124.0f, 42.0f}, {84.0f, 62.0f}};
        FillPolygon(next, arrow, Hex(0xFFFFFF));
        // The shaft reaches 8 pixels into the arrowhead, so no seam appears between them. Both are
        // centred on y 42, the middle of the button's body.
        FillRoundRect(next, 60.0f, 36.0f, 92.0f, 48.0f, 3.0f, Hex(0xFFFFFF));
        return next;
    });
    resources.buttonPlaySprite = kit.Add("button-play", [] {
        PixelImage play(144, 144);
        Disc(play, 72.0f, 70.0f, 66.0f, Hex(0x3FBF6A));
        // The average of the three corners is (72, 70), exactly the centre of the disc, which
        // makes the triangle look balanced. Centring its bounding box instead would shift it to
        // the left.
        const Point arrow[] = {{56.0f, 40.0f}, {104.0f, 70.0f}, {56.0f, 100.0f}};
        FillPolygon(play, arrow, Hex(0xFFFFFF));
        return play;
    });
    // A local helper, copied into both painters below together with its own kit, so the two Get
    // buttons differ in colour alone.
    auto getButton = [kit](Colour colour) {
        PixelImage image = ButtonBase(200, 88, colour);
        Centre(image, Words(kit, "Get", "en", 36, ButtonLabel()), 100.0f, 40.0f);
        return image;
    };
    resources.collectGetButtonOnSprite = kit.Add("button-get", [getButton] { return getButton(Hex(0xFFC23A)); });
    resources.collectGetButtonOffSprite = kit.Add("button-get-off", [getButton] { return getButton(Hex(0x9096A0)); });
    resources.RewardContinueTimeSprite = kit.Add("continue-time", [] { return PlusBadge(true); });
    resources.RewardContinueTurnSprite = kit.Add("continue-turn", [] { return PlusBadge(false); });

    // Pre-stage boosters: extra turns or time, then a start bomb each; off is greyed.
    std::vector<std::string> readyOn, readyOff;
    const char* readyNames[4] = {"ready-turns", "ready-time", "ready-bomb", "ready-crossbomb"};
    for (int i = 0; i < 4; ++i) {
        // Each booster is registered twice, on before off, and the conditional picks the list.
        // Both lists therefore keep the order of readyNames, and the same index means the same
        // booster in each.
        for (bool on : {true, false}) {
            (on ? readyOn : readyOff).push_back(kit.Add(std::string(readyNames[i]) + (on ? "-on" : "-off"), [i, on] {
                const PixelImage icon = i == 0 ? PlusBadge(false) : i == 1 ? PlusBadge(true) : BombPicture(i == 2 ? 0 : 4, 96);
                PixelImage image(120, 120);
                FillRoundRect(image, 2.0f, 2.0f, 118.0f, 118.0f, 22.0f, on ? Hex(0xC88A10) : Hex(0x6A6E78));
                GradientRoundRect(image, 6.0f, 6.0f, 114.0f, 114.0f, 18.0f, on ? Hex(0xFFF3C0) : Hex(0xC8CCD4), on ? Hex(0xFFD36B) : Hex(0x9AA0AA));
                // At 0.92 a 96 pixel icon is about 88 wide, so starting at x 16 centres it on the
                // 120 pixel tile. It sits slightly higher than the middle vertically.
                Blit(image, icon, 16.0f, 14.0f, 0.92f, on ? Colour{1, 1, 1, 1} : Colour{0.6f, 0.6f, 0.65f, 0.8f});
                return image;
            }));
        }
    }
    resources.readyItemsBuyOn.Assign(readyOn);
    resources.readyItemsBuyOff.Assign(readyOff);

    // Rank grades, best first.
    static constexpr const char* grades[10] = {"S+", "S", "A+", "A", "B+", "B", "C+", "C", "D", "E"};
    static constexpr const char* shares[10] = {"Top 1%", "Top 3%", "Top 5%", "Top 10%", "Top 20%", "Top 30%", "Top 40%", "Top 50%", "Top 70%", "Top 90%"};
    std::vector<std::string> bigMarks, smallMarks, percents;
    for (int g = 0; g < 10; ++g) {
        // Grades 0 to 2 are gold, 3 to 5 silver, 6 to 8 bronze and 9 grey. Index 4, a B+, is
        // therefore silver.
        const Colour metal = g < 3 ? Hex(0xFFC83A) : (g < 6 ? Hex(0xC8D0DC) : (g < 9 ? Hex(0xD88A4A) : Hex(0x9096A0)));
        bigMarks.push_back(kit.Add("grade-" + std::to_string(g), [kit, g, metal] { return Medal(kit, grades[g], metal, 128); }));
        smallMarks.push_back(kit.Add("grade-small-" + std::to_string(g), [kit, g, metal] { return Medal(kit, grades[g], metal, 64); }));
        percents.push_back(kit.Add("grade-share-" + std::to_string(g), [kit, g, metal] {
            PixelImage ribbon(200, 56);
            const Point band[] = {{0.0f, 4.0f}, {200.0f, 4.0f}, {188.0f, 28.0f}, {200.0f, 52.0f}, {0.0f, 52.0f}, {12.0f, 28.0f}};
            FillPolygon(ribbon, band, Darker(metal, 0.45f));
            // The inner shape is inset by 4 pixels at the top and bottom and 6 at the outer
            // corners, so the darker band remains visible around it.
            const Point inner[] = {{6.0f, 8.0f}, {194.0f, 8.0f}, {183.0f, 28.0f}, {194.0f, 48.0f}, {6.0f, 48.0f}, {17.0f, 28.0f}};
            FillPolygon(ribbon, inner, metal);
            TextLook look;
            look.outline = Darker(metal, 0.65f);
            look.outlineWidth = 2.5f;
            Centre(ribbon, Words(kit, shares[g], "en", 26, look), 100.0f, 27.0f);
            return ribbon;
        }));
    }
    resources.rankModeMarkBigSprites.Assign(bigMarks);
    resources.rankModeMarkSmallSprites.Assign(smallMarks);
    resources.rankModePerSprites.Assign(percents);

    // Board backgrounds, drawn small and stretched: 7.2 by 12.8 units, the whole view.
    const std::array<std::pair<Colour, Colour>, 4> skies = {std::pair{Hex(0x3A5AB0), Hex(0x9FC8F0)}, std::pair{Hex(0x6A3A8A), Hex(0xF0A07A)},
                                                            std::pair{Hex(0x1E5A4A), Hex(0x8AD0A0)}, std::pair{Hex(0x1A1A3A), Hex(0x5A3A8A)}};
    std::vector<std::string> backgrounds;
    for (int i = 0; i < 4; ++i) {
        backgrounds.push_back(kit.Add("background-" + std::to_string(i), [i, sky = skies[static_cast<std::size_t>(i)]] {
            // The 25 given to kit.Add after the painter is the pixels per unit: 180 / 25 = 7.2 and
            // 320 / 25 = 12.8. A change to the canvas size needs a matching change there, or the
            // background no longer covers the same area.
            PixelImage image(180, 320);
            // A constant negative distance marks each pixel as inside, so the fill covers the
            // whole canvas, and the colour depends on height alone.
            Fill(image, 0.0f, 0.0f, 180.0f, 320.0f, [](float, float) { return -1.0f; }, [&](float, float y) { return Mix(sky.first, sky.second, y / 320.0f); });
            for (int k = 0; k < 14; ++k) {
                // The large steps wrapped by fmod scatter the 14 spots without a random generator,
                // so a background looks the same on each run. For i = 0 and k = 4 the spot is at
                // 212 - 180 = 32 and 388 - 320 = 68. The terms with i shift the pattern from one
                // background to the next.
                const float x = std::fmod(static_cast<float>(k) * 53.0f + static_cast<float>(i) * 17.0f, 180.0f);
                const float y = std::fmod(static_cast<float>(k) * 97.0f + static_cast<float>(i) * 41.0f, 320.0f);
                Glow(image, x, y, 0.0f, 2.0f, 6.0f + static_cast<float>(k % 4) * 4.0f, Hex(0xFFFFFF, 0.25f));
            }
            return image;
        }, 25.0f));
    }
    resources.mainBGSprites.Assign(backgrounds);

    std::vector<ScoreFont> fonts;
    // Each ball colour is lightened by 0.1 per channel and capped at 1, so 0.95 becomes 1 and not
    // 1.05. The orange font added next follows all the ball colours, at an index equal to their
    // count.
    for (const Colour& colour : ballColours) fonts.push_back({{std::min(1.0f, colour.r + 0.1f), std::min(1.0f, colour.g + 0.1f), std::min(1.0f, colour.b + 0.1f), 1.0f}});
    fonts.push_back({{1.0f, 0.55f, 0.15f, 1.0f}});
    resources.scoreFonts.Assign(fonts);

    // Goal icons of the map's stage slots, on an orange badge for time stages and blue for turns.
    const std::string goalPictures[26] = {
        resources.ballSprites[0], resources.bombSprites[0], "", resources.goalInfoBossIconSprites[0], resources.rockSprites[2],
        resources.ballCoverA, resources.seedBallSprites[0], resources.ballUFOSprites[2], resources.overIconSprite, "",
        "", resources.ballFrogIcon, resources.iceSprites[5], resources.webSprite, resources.ballLockIconSprite,
        resources.reaperIconSprite, resources.timeBombIconSprite, resources.batSprite, resources.ghostSprite, resources.keyBoxIconSprite,
        resources.cloudSprites[0], resources.colorBox2Sprites[2], resources.goalInfoBossIconSprites[1], resources.goalInfoBossIconSprites[2], "",
        resources.ballKeyBubbleLockSprites[1]};
    std::vector<std::string> timeIcons, turnIcons;
    for (int index = 0; index < 26; ++index) {
        // Each goal gets one icon per stage kind, so both lists end with 26 entries and the same
        // index means the same goal in each.
        for (bool time : {true, false}) {
            (time ? timeIcons : turnIcons).push_back(kit.Add(std::string(time ? "goal-time-" : "goal-turn-") + std::to_string(index),
                                                             [kit, index, time, piece = goalPictures[index]] {
                PixelImage badge(72, 72);
                Disc(badge, 36.0f, 35.0f, 32.0f, time ? Hex(0xFF9A2E) : Hex(0x3F8EF0));
                // Fit brings pictures of different sizes to a largest side of 42 pixels, inside
                // the disc of radius 32. An entry without a name uses GoalGlyph instead of a
                // lookup.
                Fit(badge, piece.empty() ? GoalGlyph(index) : kit.Picture(piece), 36.0f, 35.0f, 42.0f);
                // The white circle is painted over the goal picture so that the small clock or
                // turn sign stays readable in the corner.
                FillCircle(badge, 58.0f, 58.0f, 11.0f, Hex(0xFFFFFF));
                if (time) ClockGlyph(badge, 58.0f, 58.0f, 7.0f, Hex(0xE07A10));
                else TurnGlyph(badge, 58.0f, 58.0f, 8.0f, Hex(0x2A6AD0));
                return badge;
            }));
        }
    }
    resources.clearTypeTimeSprites.Assign(timeIcons);
    resources.clearTypeTurnSprites.Assign(turnIcons);
}

}  // namespace art
