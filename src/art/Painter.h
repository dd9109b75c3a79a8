#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/PixelImage.h"
#include "platform/SpriteLibrary.h"

// Drawing helpers for the generated art: shapes are signed distance functions, so every edge is
// anti-aliased by how far a pixel's centre lies from it. Colours are straight (not premultiplied).
namespace art {

using platform::PixelImage;

struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

constexpr Colour Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
Colour Mix(Colour from, Colour to, float t);
Colour Lighter(Colour c, float t);  // towards white
Colour Darker(Colour c, float t);   // towards black
Colour WithAlpha(Colour c, float alpha);

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Paints `c` over the RGBA pixel at `p` with the given coverage (0 to 1), source-over.
inline void BlendPixel(std::uint8_t* p, Colour c, float coverage) {
    const float srcA = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (srcA <= 0.0f) return;
    // Most paint lands on empty or is opaque: nothing to mix then.
    if (p[3] == 0 || srcA >= 1.0f) {
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = ToByte(srcA);
        return;
    }
    constexpr float inv = 1.0f / 255.0f;
    const float dstA = static_cast<float>(p[3]) * inv;
    const float outA = srcA + dstA * (1.0f - srcA);
    const float keep = dstA * (1.0f - srcA) * inv;
    const float scale = 1.0f / outA;
    p[0] = ToByte((c.r * srcA + static_cast<float>(p[0]) * keep) * scale);
    p[1] = ToByte((c.g * srcA + static_cast<float>(p[1]) * keep) * scale);
    p[2] = ToByte((c.b * srcA + static_cast<float>(p[2]) * keep) * scale);
    p[3] = ToByte(outA);
}

// The same for the pixel at (x, y); nothing outside the picture.
void Blend(PixelImage& image, int x, int y, Colour c, float coverage);

// Fills the pixels whose centre lies inside the shape: `distance(x, y)` is negative inside, in
// pixels; `shade(x, y)` gives the colour there. Only the box [x0, x1) x [y0, y1) is visited.
template <typename Distance, typename Shade>
void Fill(PixelImage& image, float x0, float y0, float x1, float y1, Distance&& distance, Shade&& shade) {
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(image.Width(), static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(image.Height(), static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y < bottom; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        std::uint8_t* row = image.Data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Pitch());
        for (int x = left; x < right; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0.0f) BlendPixel(row + static_cast<std::size_t>(x) * 4, shade(px, py), coverage);
        }
    }
}

// Distances to the basic shapes.
float CircleDistance(float x, float y, float cx, float cy, float r);
float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry);
float RoundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius);
float SegmentDistance(float x, float y, Point a, Point b);
float PolygonDistance(float x, float y, std::span<const Point> points);

void FillCircle(PixelImage& image, float cx, float cy, float r, Colour c);
void FillEllipse(PixelImage& image, float cx, float cy, float rx, float ry, Colour c);
void Ring(PixelImage& image, float cx, float cy, float r, float width, Colour c);
void FillRoundRect(PixelImage& image, float x0, float y0, float x1, float y1, float radius, Colour c);
void StrokeRoundRect(PixelImage& image, float x0, float y0, float x1, float y1, float radius, float width, Colour c);
// A rounded rectangle shaded from `top` to `bottom`.
void GradientRoundRect(PixelImage& image, float x0, float y0, float x1, float y1, float radius, Colour top, Colour bottom);
void FillPolygon(PixelImage& image, std::span<const Point> points, Colour c);
void Line(PixelImage& image, Point a, Point b, float width, Colour c);
// An arc of the circle from `fromDegrees` to `toDegrees`, clockwise on screen (y down), 0 at the right.
void Arc(PixelImage& image, float cx, float cy, float r, float fromDegrees, float toDegrees, float width, Colour c);
// A star of `points` tips; the first tip points up, turned by `turnDegrees`.
void Star(PixelImage& image, float cx, float cy, float outer, float inner, int points, float turnDegrees, Colour c);
// A soft halo: full `c` at `peak` from the centre, fading to nothing at `inner` and `outer`.
void Glow(PixelImage& image, float cx, float cy, float inner, float peak, float outer, Colour c);
// An arrow from a to b with a head at b.
void Arrow(PixelImage& image, Point a, Point b, float width, float head, Colour c);

// A lit sphere of `base` colour: light from the upper left, a darker rim and a soft highlight.
void Sphere(PixelImage& image, float cx, float cy, float r, Colour base);

// Draws `source` scaled by `scale` with its top left at (x, y), bilinear, tinted by `tint`.
void Blit(PixelImage& target, const PixelImage& source, float x, float y, float scale, Colour tint = {1, 1, 1, 1});
// The same picture, `scale` times the size.
PixelImage Scaled(const PixelImage& source, float scale);
// The size Scaled gives a picture of `source` pixels.
platform::PixelSize ScaledSize(platform::PixelSize source, float scale);
// Adds an outline of `width` pixels around the opaque parts of the picture (grows it by that much).
PixelImage Outlined(const PixelImage& source, float width, Colour c);
// Keeps only what lies inside the circle; the rest becomes transparent.
void ClipToCircle(PixelImage& image, float cx, float cy, float r);
// Multiplies the alpha of the whole picture.
void Fade(PixelImage& image, float alpha);

}  // namespace art
