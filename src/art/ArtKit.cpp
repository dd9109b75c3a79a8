/*
 * Builds the shared parts of the game's pictures in pixel buffers (faces, chains, chests and
 * tinted words) and hands named drawings to the sprite library. The shape painters keep no state:
 * they lay shapes on the image they are given from back to front, so a later call covers an
 * earlier one. Here y grows downward, so arc angles between 0 and 180 fall on the lower half of a
 * circle. Face scales with its radius, while ChainCover and Chest use fixed coordinates for a 128
 * px canvas. Words returns a new picture and needs the kit's text shaper.
 */
#include "art/ArtKit.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/Log.h"
#include "platform/SpriteLibrary.h"
#include "platform/TextShaper.h"

namespace art {

// Const although the library changes, because the kit holds only a reference to it; copies of a
// kit therefore feed the same library.
std::string Kit::Add(const std::string& name, std::function<PixelImage()> draw, float pixelsPerUnit,
                     platform::PixelSize size) const {
    library.AddDeferred(name, std::move(draw), pixelsPerUnit, size);
    return name;
}

const PixelImage& Kit::Picture(const std::string& name) const {
    // Being static, the empty fallback outlives the call, so an unknown name still yields a valid
    // reference.
    static const PixelImage none;
    const platform::Sprite* sprite = library.Find(name);
    return sprite != nullptr ? sprite->image : none;
}

PixelImage PieceCanvas(int size) { return PixelImage(size, size); }

namespace {

// The glint goes on after the ink, up and to the left in both eyes, so the light seems to come
// from one side. At r = 58 the eye's half-axes are 5.8 and 8.12, and the glint's radius is 2.61.
void OpenEye(PixelImage& image, float ex, float ey, float r, Colour faceInk) {
    FillEllipse(image, ex, ey, r * 0.1f, r * 0.14f, faceInk);
    FillCircle(image, ex - r * 0.03f, ey - r * 0.055f, r * 0.045f, Hex(0xFFFFFF));
}

// Angles 200 to 340 trace the upper part of the circle, so the closed eye arches upward.
void ClosedEye(PixelImage& image, float ex, float ey, float r, Colour faceInk) {
    Arc(image, ex, ey + r * 0.05f, r * 0.1f, 200.0f, 340.0f, r * 0.055f, faceInk);
}

}  // namespace

void Face(PixelImage& image, float cx, float cy, float r, Eyes eyes, Mouth mouth, bool blush, Colour faceInk) {
    const float ey = cy - r * 0.06f;
    const float dx = r * 0.3f;
    // Side is -1 on the left and 1 on the right, mirroring the offsets about cx; with cx = 64 and
    // r = 58 the eyes sit at x = 46.6 and 81.4.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + static_cast<float>(side) * dx;
        switch (eyes) {
            case Eyes::Open: OpenEye(image, ex, ey, r, faceInk); break;
            case Eyes::Closed: ClosedEye(image, ex, ey, r, faceInk); break;
            case Eyes::Wink:
                if (side < 0) OpenEye(image, ex, ey, r, faceInk);
                else ClosedEye(image, ex, ey, r, faceInk);
                break;
            case Eyes::Wide:
                FillCircle(image, ex, ey, r * 0.15f, Hex(0xFFFFFF));
                Ring(image, ex, ey, r * 0.15f, r * 0.03f, faceInk);
                FillCircle(image, ex, ey + r * 0.02f, r * 0.075f, faceInk);
                break;
            case Eyes::Angry:
                OpenEye(image, ex, ey + r * 0.03f, r, faceInk);
                Line(image, {ex - static_cast<float>(side) * r * 0.14f, ey - r * 0.2f},
                     {ex + static_cast<float>(side) * r * 0.1f, ey - r * 0.1f}, r * 0.06f, faceInk);
                break;
            case Eyes::Dizzy:
                Line(image, {ex - r * 0.08f, ey - r * 0.08f}, {ex + r * 0.08f, ey + r * 0.08f}, r * 0.05f, faceInk);
                Line(image, {ex - r * 0.08f, ey + r * 0.08f}, {ex + r * 0.08f, ey - r * 0.08f}, r * 0.05f, faceInk);
                break;
        }
        if (blush) FillEllipse(image, cx + static_cast<float>(side) * r * 0.5f, cy + r * 0.14f, r * 0.12f, r * 0.07f, Hex(0xFF6F91, 0.45f));
    }
    const float my = cy + r * 0.2f;
    switch (mouth) {
        // Angles 25 to 155 trace the lower part of the circle and turn the ends up; the worried
        // and frowning mouths take 205 to 335, the upper part, and turn them down.
        case Mouth::Smile: Arc(image, cx, my - r * 0.06f, r * 0.13f, 25.0f, 155.0f, r * 0.055f, faceInk); break;
        case Mouth::Open:
            FillEllipse(image, cx, my + r * 0.02f, r * 0.12f, r * 0.1f, Hex(0x7A2030));
            FillEllipse(image, cx, my + r * 0.07f, r * 0.07f, r * 0.04f, Hex(0xFF7F8F));
            break;
        case Mouth::Grin:
            // The larger of two distances keeps only what lies in both shapes, here an ellipse and
            // the half-plane below my - 0.02 r. With cy = 64 and r = 58 the flat top is at y =
            // 74.44, where the teeth also start.
            Fill(image, cx - r * 0.25f, my - r * 0.05f, cx + r * 0.25f, my + r * 0.25f,
                 [&](float x, float y) { return std::max(EllipseDistance(x, y, cx, my - r * 0.02f, r * 0.22f, r * 0.2f), my - r * 0.02f - y); },
                 [&](float, float) { return Hex(0x7A2030); });
            FillRoundRect(image, cx - r * 0.16f, my - r * 0.02f, cx + r * 0.16f, my + r * 0.05f, r * 0.02f, Hex(0xFFFFFF));
            break;
        case Mouth::Flat: Line(image, {cx - r * 0.1f, my}, {cx + r * 0.1f, my}, r * 0.05f, faceInk); break;
        case Mouth::Worried: Arc(image, cx, my + r * 0.1f, r * 0.1f, 205.0f, 335.0f, r * 0.05f, faceInk); break;
        case Mouth::Frown: Arc(image, cx, my + r * 0.14f, r * 0.15f, 205.0f, 335.0f, r * 0.06f, faceInk); break;
    }
}

void Chain(PixelImage& image, Point a, Point b, float linkSize) {
    const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    // Equal end points have no direction, and the divisions below would be by zero.
    if (length <= 0.0f) return;
    const float ux = (b.x - a.x) / length;
    const float uy = (b.y - a.y) / length;
    // Links stand about 0.8 of their size apart so that they overlap, and the rounding remainder
    // is spread over the gaps. ChainCover's diagonal is 129.8 long, so 129.8 / 16 gives 8 gaps of
    // 16.2 and, with a link at both ends, 9 links. The minimum of 1 keeps the division by links
    // valid.
    const int links = std::max(1, static_cast<int>(length / (linkSize * 0.8f)));
    const Colour steel = Hex(0xA9B3C4);
    const Colour dark = Hex(0x4A5263);
    for (int i = 0; i <= links; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(links);
        const Point c{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        if (i % 2 == 0) {
            // A link seen flat: an oval ring along the chain.
            const float rx = linkSize * 0.55f;
            const float ry = linkSize * 0.32f;
            auto ring = [&](float width) {
                // Captures by copy, because width ends when ring returns while Fill has yet to run
                // this function.
                return [=](float x, float y) {
                    // Turns the pixel's offset into the link's own axes, lx along the chain and ly
                    // across it, so one unrotated ellipse serves a chain at any angle.
                    const float lx = (x - c.x) * ux + (y - c.y) * uy;
                    const float ly = -(x - c.x) * uy + (y - c.y) * ux;
                    return std::abs(EllipseDistance(lx, ly, 0.0f, 0.0f, rx, ry)) - width * 0.5f;
                };
            };
            // For a 20 px link the reach is 15, beyond the dark band's outer edge at 11 + 2.6 =
            // 13.6; a smaller box would clip the ring.
            const float reach = rx + linkSize * 0.2f;
            Fill(image, c.x - reach, c.y - reach, c.x + reach, c.y + reach, ring(linkSize * 0.26f), [&](float, float) { return dark; });
            Fill(image, c.x - reach, c.y - reach, c.x + reach, c.y + reach, ring(linkSize * 0.14f), [&](float, float) { return steel; });
        } else {
            // A link seen edge-on: a short bar.
            const Point p{c.x - ux * linkSize * 0.45f, c.y - uy * linkSize * 0.45f};
            const Point q{c.x + ux * linkSize * 0.45f, c.y + uy * linkSize * 0.45f};
            Line(image, p, q, linkSize * 0.3f, dark);
            Line(image, p, q, linkSize * 0.16f, Lighter(steel, 0.3f));
        }
    }
}

void ChainCover(PixelImage& image, bool doubled) {
    // Both diagonals have their midpoint at (64, 64), so the padlock sits over the crossing.
    Chain(image, {10.0f, 28.0f}, {118.0f, 100.0f}, 20.0f);
    if (doubled) Chain(image, {10.0f, 100.0f}, {118.0f, 28.0f}, 20.0f);
    // The padlock where the chains meet.
    Arc(image, 64.0f, 62.0f, 10.0f, 180.0f, 360.0f, 5.0f, Hex(0x6B6F7A));
    // The shackle's ends stop at y = 62, behind a body that starts at 60, so the body must follow
    // the arc.
    GradientRoundRect(image, 50.0f, 60.0f, 78.0f, 84.0f, 5.0f, Hex(0xFFD65A), Hex(0xD99A1E));
    StrokeRoundRect(image, 50.0f, 60.0f, 78.0f, 84.0f, 5.0f, 2.0f, Hex(0x7A4A10));
    FillCircle(image, 64.0f, 70.0f, 3.2f, Hex(0x5A3210));
    Line(image, {64.0f, 70.0f}, {64.0f, 77.0f}, 2.4f, Hex(0x5A3210));
}

// Bands add up: 1 gives two upright straps, 2 adds a belt and corner plates, and a higher value
// looks like 2. The order of the layers matters, with the cracks last so that they run across the
// iron too.
void Chest(PixelImage& image, Colour wood, int bands, bool cracked) {
    const float x0 = 12.0f, y0 = 14.0f, x1 = 116.0f, y1 = 116.0f;
    FillRoundRect(image, x0 - 3.0f, y0 - 3.0f, x1 + 3.0f, y1 + 3.0f, 16.0f, Darker(wood, 0.6f));
    GradientRoundRect(image, x0, y0, x1, y1, 13.0f, Lighter(wood, 0.25f), Darker(wood, 0.2f));
    // The lid and the planks.
    FillRoundRect(image, x0, 46.0f, x1, 51.0f, 1.0f, Darker(wood, 0.45f));
    Line(image, {x0 + 6.0f, 30.0f}, {x1 - 6.0f, 30.0f}, 2.0f, Darker(wood, 0.25f));
    Line(image, {x0 + 6.0f, 76.0f}, {x1 - 6.0f, 76.0f}, 2.0f, Darker(wood, 0.25f));
    Line(image, {x0 + 6.0f, 98.0f}, {x1 - 6.0f, 98.0f}, 2.0f, Darker(wood, 0.25f));
    FillRoundRect(image, x0 + 6.0f, y0 + 5.0f, x1 - 6.0f, y0 + 11.0f, 3.0f, Lighter(wood, 0.5f));
    const Colour iron = Hex(0x8E97A8);
    if (bands >= 1) {
        for (float bx : {34.0f, 94.0f}) {
            FillRoundRect(image, bx - 7.0f, y0, bx + 7.0f, y1, 2.0f, Darker(iron, 0.35f));
            FillRoundRect(image, bx - 5.0f, y0, bx + 5.0f, y1, 2.0f, iron);
            for (float ry : {24.0f, 64.0f, 106.0f}) FillCircle(image, bx, ry, 2.6f, Lighter(iron, 0.6f));
        }
    }
    if (bands >= 2) {
        FillRoundRect(image, x0, 57.0f, x1, 69.0f, 2.0f, Darker(iron, 0.35f));
        FillRoundRect(image, x0, 59.0f, x1, 67.0f, 2.0f, iron);
        for (Point corner : {Point{x0 + 9.0f, y0 + 9.0f}, Point{x1 - 9.0f, y0 + 9.0f}, Point{x0 + 9.0f, y1 - 9.0f}, Point{x1 - 9.0f, y1 - 9.0f}}) {
            FillCircle(image, corner.x, corner.y, 8.0f, Darker(iron, 0.3f));
            FillCircle(image, corner.x, corner.y, 5.5f, Lighter(iron, 0.3f));
        }
    }
    if (cracked) {
        const Colour crack = Darker(wood, 0.7f);
        const Point zig[] = {{30.0f, 18.0f}, {42.0f, 40.0f}, {36.0f, 58.0f}, {52.0f, 80.0f}, {46.0f, 100.0f}};
        // Five points make four segments, so the loop stops one point early.
        for (std::size_t i = 0; i + 1 < std::size(zig); ++i) Line(image, zig[i], zig[i + 1], 3.0f, crack);
        const Point zag[] = {{100.0f, 60.0f}, {86.0f, 74.0f}, {96.0f, 90.0f}, {84.0f, 112.0f}};
        for (std::size_t i = 0; i + 1 < std::size(zag); ++i) Line(image, zag[i], zag[i + 1], 2.5f, crack);
    }
}

PixelImage Words(const Kit& kit, std::string_view text, std::string_view language, int fontSize, const TextLook& look) {
    platform::TextStyle style;
    style.language = std::string(language);
    style.fontSize = fontSize;
    style.bold = look.bold;
    style.wrapWidth = look.wrapWidth;
    const platform::TextLayout layout = kit.text->Layout(text, style);
    // A missing glyph is only reported; the text is still drawn.
    for (char32_t missing : kit.text->MissingGlyphs(layout)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
        platform::LogWarning("the picture text \"" + std::string(text) + "\" has no glyph for " + code + "; it shows a box");
    }
    PixelImage mask = kit.text->Render(layout, {255, 255, 255, 255});
    // With no pixels there is nothing to tint, so the empty picture goes back without outline or
    // shadow.
    if (mask.Width() == 0) return mask;
    const float height = static_cast<float>(mask.Height());
    std::uint8_t* p = mask.Data();
    for (int y = 0; y < mask.Height(); ++y) {
        // One colour per row makes the gradient run over the whole picture, not over single lines
        // of wrapped text.
        const Colour c = Mix(look.top, look.bottom, static_cast<float>(y) / height);
        const std::uint8_t r = static_cast<std::uint8_t>(c.r * 255.0f);
        const std::uint8_t g = static_cast<std::uint8_t>(c.g * 255.0f);
        const std::uint8_t b = static_cast<std::uint8_t>(c.b * 255.0f);
        // The fourth byte, the alpha, is left alone because it holds the letter shapes. The
        // pointer runs on from row to row, which relies on rows lying back to back.
        for (int x = 0; x < mask.Width(); ++x, p += 4) {
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    // Outlining follows the tinting, so the outline keeps its own flat colour.
    PixelImage outlined = look.outlineWidth > 0.0f ? Outlined(mask, look.outlineWidth, look.outline) : mask;
    // The shadow drops a sixteenth of the font size but at least 2 px: size 48 gives 3, size 20
    // gives 2. The canvas grows by the same amount so that the shadow is not cut off.
    const int drop = std::max(2, fontSize / 16);
    PixelImage out(outlined.Width(), outlined.Height() + drop);
    Blit(out, outlined, 0.0f, static_cast<float>(drop), 1.0f, {0.0f, 0.0f, 0.0f, 0.3f});
    Blit(out, outlined, 0.0f, 0.0f, 1.0f);
    return out;
}

}  // namespace art
