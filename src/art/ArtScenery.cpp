/*
 * Draws the fixed walls, the effect of hitting one and the frames around the board, and registers
 * them with the sprite library. MakeScenery pairs each name with its drawing function and a pixels
 * per unit scale. The walls and the hit effect start from PieceCanvas and are laid out around the
 * shared centre c0, and the walls put their own sign on a common Plinth. The map frames use one
 * function for all types and derive colour and corner stars from the type's number.
 */
#include "art/ArtScenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtPieces.h"

namespace art::scenery {

namespace {

constexpr float c0 = pieceCentre;
constexpr float pi = 3.14159265f;
constexpr Colour stone = Hex(0x6E6A78);

// Every fixed wall stands on the same dark stone plinth, so the three read as one family that
// never moves.
void Plinth(PixelImage& image) {
    // The dark disc is 4 px larger in radius than the stone on it, which leaves a dark rim. It has
    // to come first, or it would cover the stone.
    FillCircle(image, c0, c0, 60.0f, Darker(stone, 0.55f));
    Sphere(image, c0, c0, 56.0f, stone);
    Ring(image, c0, c0, 52.0f, 3.0f, Darker(stone, 0.35f));
}

// Four rivets sit on the diagonals, at 45, 135, 225 and 315 degrees. Their distance of 44 px keeps
// them between the ball's edge at 34 and the plinth's groove at 52. Each has a small highlight
// shifted up and left.
PixelImage WallBall() {
    PixelImage image = PieceCanvas();
    Plinth(image);
    Sphere(image, c0, c0, 34.0f, Hex(0x9A96A8));
    for (int i = 0; i < 4; ++i) {
        const float angle = pi / 4.0f + static_cast<float>(i) * pi / 2.0f;
        const float x = c0 + 44.0f * std::cos(angle);
        const float y = c0 + 44.0f * std::sin(angle);
        FillCircle(image, x, y, 5.0f, Darker(stone, 0.5f));
        FillCircle(image, x - 1.0f, y - 1.0f, 2.5f, Lighter(stone, 0.4f));
    }
    return image;
}

PixelImage WallSkull() {
    PixelImage image = PieceCanvas();
    Plinth(image);
    const Colour bone = Hex(0xF2EAD8);
    FillCircle(image, c0, c0 - 6.0f, 30.0f, bone);
    FillRoundRect(image, c0 - 18.0f, c0 + 12.0f, c0 + 18.0f, c0 + 32.0f, 6.0f, bone);
    for (float side : {-1.0f, 1.0f}) FillEllipse(image, c0 + side * 12.0f, c0 - 6.0f, 8.5f, 10.0f, ink);
    const Point nose[] = {{c0, c0 + 6.0f}, {c0 - 5.0f, c0 + 14.0f}, {c0 + 5.0f, c0 + 14.0f}};
    FillPolygon(image, nose, ink);
    // Three dark lines divide the jaw into teeth. They end at 32 px below the centre, which is the
    // jaw's lower edge.
    for (float x : {-9.0f, 0.0f, 9.0f}) Line(image, {c0 + x, c0 + 20.0f}, {c0 + x, c0 + 32.0f}, 2.5f, Darker(bone, 0.45f));
    return image;
}

PixelImage WallGear() {
    PixelImage image = PieceCanvas();
    Plinth(image);
    const Colour steel = Hex(0xB8C2CC);
    constexpr int teeth = 8;
    std::vector<Point> outline;
    // Four points make one tooth: the first and last lie on the inner radius of 34, the middle two
    // on the outer radius of 44. Eight teeth give 32 points, 11.25 degrees apart.
    for (int i = 0; i < teeth * 4; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * pi / (teeth * 4);
        const float r = (i % 4 == 1 || i % 4 == 2) ? 44.0f : 34.0f;
        outline.push_back({c0 + r * std::cos(angle), c0 + r * std::sin(angle)});
    }
    // Taking 2 from the distance moves the outline 2 px outwards, so this darker, larger gear
    // remains visible as a border around the one filled next.
    Fill(image, 0.0f, 0.0f, 128.0f, 128.0f, [&](float x, float y) { return PolygonDistance(x, y, outline) - 2.0f; },
         [&](float, float) { return Darker(steel, 0.55f); });
    // The shading runs from light to dark between y = 20 and y = 108; the clamp holds the end
    // colours beyond that range.
    Fill(image, 0.0f, 0.0f, 128.0f, 128.0f, [&](float x, float y) { return PolygonDistance(x, y, outline); },
         [&](float, float y) { return Mix(Lighter(steel, 0.3f), Darker(steel, 0.25f), std::clamp((y - 20.0f) / 88.0f, 0.0f, 1.0f)); });
    Ring(image, c0, c0, 22.0f, 4.0f, Darker(steel, 0.3f));
    FillCircle(image, c0, c0, 12.0f, Darker(stone, 0.55f));
    return image;
}

// Chips of stone flying out of a yellow flash; the hit effect scales it up and fades it.
PixelImage RockHit() {
    PixelImage image = PieceCanvas();
    Glow(image, c0, c0, 0.0f, 8.0f, 48.0f, Hex(0xFFE8A0, 0.8f));
    Star(image, c0, c0, 34.0f, 12.0f, 8, 22.5f, Hex(0xFFD24A));
    Star(image, c0, c0, 20.0f, 8.0f, 8, 0.0f, Hex(0xFFFFFF));
    for (int i = 0; i < 7; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * pi / 7.0f + 0.3f;
        const float x = c0 + 46.0f * std::cos(angle);
        const float y = c0 + 46.0f * std::sin(angle);
        // The sizes cycle through 6, 8 and 10 px and the colours alternate, so the evenly spaced
        // chips look irregular without any random numbers. The picture is the same on each run.
        const float s = 6.0f + static_cast<float>(i % 3) * 2.0f;
        const Point chip[] = {{x - s, y - s * 0.4f}, {x + s * 0.3f, y - s}, {x + s, y + s * 0.2f}, {x - s * 0.2f, y + s}};
        FillPolygon(image, chip, i % 2 == 0 ? Hex(0x8A8496) : Hex(0x6A6476));
    }
    return image;
}

// Converts an angle on the colour wheel to a fully saturated colour, then mixes it with dark grey
// to calm it. For 137.5 degrees h is about 2.29, so sector 2 applies with x about 0.29: green with
// a little blue. The angle must not be negative, as fmod keeps the sign and the index would fall
// before the table.
Colour Hue(float degrees) {
    const float h = std::fmod(degrees, 360.0f) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    const int sector = static_cast<int>(h);
    const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    const float* c = rgb[sector % 6];
    return Mix(Hex(0x303030), {c[0], c[1], c[2], 1.0f}, 0.75f);
}

// A frame around the board's container in the view's 7.2 by 12.8 units, drawn at 25 px a unit:
// each map type its own colour and corner pattern.
PixelImage MapFramePicture(int mapType) {
    PixelImage image(180, 320);
    // Steps of 137.5 degrees keep neighbouring types far apart in hue: types 1, 2 and 3 get 137.5,
    // 275 and 52.5 degrees.
    const Colour colour = Hue(static_cast<float>(mapType) * 137.5f);
    constexpr float left = 6.0f;
    constexpr float right = 174.0f;
    constexpr float top = 22.0f;
    constexpr float bottom = 300.0f;
    StrokeRoundRect(image, left, top, right, bottom, 14.0f, 9.0f, Darker(colour, 0.45f));
    StrokeRoundRect(image, left, top, right, bottom, 14.0f, 5.0f, colour);
    StrokeRoundRect(image, left + 1.0f, top + 1.0f, right - 1.0f, bottom - 1.0f, 13.0f, 1.5f, Lighter(colour, 0.5f));
    // Gives stars of 4 to 7 points, repeating after four types: type 1 has 5 and type 4 has 4.
    const int points = 4 + mapType % 4;
    const Point corners[] = {{left + 4.0f, top + 4.0f}, {right - 4.0f, top + 4.0f}, {left + 4.0f, bottom - 4.0f}, {right - 4.0f, bottom - 4.0f}};
    for (const Point& corner : corners) {
        FillCircle(image, corner.x, corner.y, 10.0f, Darker(colour, 0.4f));
        Star(image, corner.x, corner.y, 9.0f, 4.0f, points, 0.0f, Lighter(colour, 0.35f));
    }
    // Studs divide both sides into sixths. Starting at 1 and ending at 5 leaves out the corners,
    // where the stars are.
    for (int k = 1; k < 6; ++k) {
        const float y = top + (bottom - top) * static_cast<float>(k) / 6.0f;
        for (float x : {left, right}) FillCircle(image, x, y, 3.0f, Lighter(colour, 0.3f));
    }
    return image;
}

}  // namespace

// Builds the name under which MakeScenery registers a frame, so both sides get the same spelling
// from one place. The number is not checked: names are registered for 1 to mapFrameCount only.
std::string MapFrame(int mapType) { return "map-frame-" + std::to_string(mapType); }

void MakeScenery(platform::SpriteLibrary& library) {
    // No scenery picture has words: it needs no text shaper.
    const Kit kit{library, nullptr};
    kit.Add(wallBall, WallBall, piecePixelsPerUnit);
    kit.Add(wallSkull, WallSkull, piecePixelsPerUnit);
    kit.Add(wallGear, WallGear, piecePixelsPerUnit);
    kit.Add(rockHit, RockHit, piecePixelsPerUnit);
    // Map types count from 1 and the last one is included. The number is captured by value because
    // the loop variable changes and then ends.
    for (int mapType = 1; mapType <= mapFrameCount; ++mapType) {
        kit.Add(MapFrame(mapType), [mapType] { return MapFramePicture(mapType); }, framePixelsPerUnit);
    }
}

}  // namespace art::scenery
