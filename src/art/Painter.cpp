/*
 * Software painter for small RGBA images. A shape is described by a signed distance, negative
 * inside, zero on the edge and positive outside, which is passed to Fill with a bounding box and a
 * function that gives the colour at a point. Solid shapes, gradients, glows and spheres therefore
 * differ just in those two functions. The rest works on whole images: Blit composes one picture
 * onto another, Scaled and Outlined build new images with its help, and ClipToCircle and Fade
 * change alpha in place. Coordinates are in pixels with y growing downwards.
 */
#include "art/Painter.h"

#include <numbers>
#include <vector>

namespace art {

namespace {

// Multiplying an angle in degrees by this gives radians.
constexpr float degrees = std::numbers::pi_v<float> / 180.0f;

// std::hypot guards against overflow, which pixel distances never need, and is many times slower.
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Eased step from 0 to 1 between the two edges, flat at both ends so that no visible seam appears
// where it starts or stops. A quarter of the way gives 0.156, halfway gives 0.5. The edges must
// differ, because their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// Linear blend of all four channels, alpha included. t is not clamped, so values outside 0 to 1
// overshoot the two colours.
Colour Mix(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
// The white takes its alpha from c, so the mix changes the shade and leaves the opacity alone.
// Darker does the same with black.
Colour Lighter(Colour c, float t) { return Mix(c, {1.0f, 1.0f, 1.0f, c.a}, t); }
Colour Darker(Colour c, float t) { return Mix(c, {0.0f, 0.0f, 0.0f, c.a}, t); }
// Replaces the alpha rather than scaling it; a caller that wants to keep the colour's own opacity
// multiplies it in, as Glow does.
Colour WithAlpha(Colour c, float alpha) { return {c.r, c.g, c.b, alpha}; }

void Blend(PixelImage& image, int x, int y, Colour c, float coverage) {
    // Checked before the address is formed, so shapes may hang over the border and the part
    // outside is dropped.
    if (!image.Contains(x, y)) return;
    BlendPixel(image.Data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width()) + static_cast<std::size_t>(x)) * 4, c, coverage);
}

float CircleDistance(float x, float y, float cx, float cy, float r) { return Length(x - cx, y - cy) - r; }

float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled circle distance, corrected by the gradient so edges stay about a pixel wide.
    const float dx = (x - cx) / rx;
    const float dy = (y - cy) / ry;
    // k is 1 on the outline, below 1 inside and above 1 outside, but measured in radii rather than
    // pixels.
    const float k = Length(dx, dy);
    const float gradient = Length(dx / rx, dy / ry);
    // The gradient is zero just at the centre, where the formula below would divide by zero. The
    // shorter radius is the true depth there.
    if (gradient <= 0.0f) return -std::min(rx, ry);
    // Turns k back into pixels. With radii 10 and 5, a point 12 to the right has k = 1.2 and
    // gradient 0.12, giving 2; a point 6 below has gradient 0.24, giving 1.
    return k * (k - 1.0f) / gradient;
}

// Treats the shape as a smaller box grown by radius, which is what rounds the corners. The radius
// must not exceed half the shorter side, or the inner box gets a negative size.
float RoundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    // Half the inner box's width. A 100 by 40 rectangle with radius 10 has an inner box reaching
    // 40 and 10 from its centre.
    const float hx = (x1 - x0) * 0.5f - radius;
    const float hy = (y1 - y0) * 0.5f - radius;
    const float qx = std::abs(x - cx) - hx;
    const float qy = std::abs(y - cy) - hy;
    // The first term counts outside the inner box and the second inside it, so one of them is
    // always zero. For the rectangle above, a point 3 beyond the right edge at mid height has qx =
    // 13 and gives 13 - 10 = 3.
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float x, float y, Point a, Point b) {
    const float bax = b.x - a.x;
    const float bay = b.y - a.y;
    // This is the squared length, which the projection below divides by directly, so no square
    // root is needed.
    const float length = bax * bax + bay * bay;
    // The clamp stops at the ends of the segment, and a segment without length counts as the point
    // a. For a segment from (0, 0) to (10, 0), the point (13, 4) has 130 / 100 clamped to 1, and
    // its distance is 5.
    const float t = length > 0.0f ? std::clamp(((x - a.x) * bax + (y - a.y) * bay) / length, 0.0f, 1.0f) : 0.0f;
    return Length(x - a.x - bax * t, y - a.y - bay * t);
}

float PolygonDistance(float x, float y, std::span<const Point> points) {
    // Fewer than three corners enclose nothing; the huge distance puts every point far outside, so
    // nothing is painted.
    if (points.size() < 3) return 1e9f;
    float nearest = 1e9f;
    bool inside = false;
    // j trails one corner behind i and starts at the last one, so the closing edge is included
    // without repeating the first point.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        nearest = std::min(nearest, SegmentDistance(x, y, a, b));
        // Even-odd test: each edge crossed by a ray to the right flips the state. The first
        // comparison counts a corner for one of its two edges and skips level edges, which also
        // keeps the division away from zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

namespace {
// Colour function for Fill that ignores the position. It holds its own copy of the colour.
auto Solid(Colour c) {
    return [c](float, float) { return c; };
}
}  // namespace

void FillCircle(PixelImage& image, float cx, float cy, float r, Colour c) {
    Fill(image, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return CircleDistance(x, y, cx, cy, r); }, Solid(c));
}

void FillEllipse(PixelImage& image, float cx, float cy, float rx, float ry, Colour c) {
    Fill(image, cx - rx, cy - ry, cx + rx, cy + ry, [&](float x, float y) { return EllipseDistance(x, y, cx, cy, rx, ry); },
         Solid(c));
}

// r is the middle of the band, not its outer edge: r = 20 with width 4 paints from 18 to 22. The
// absolute distance to the circle makes both sides of that line count alike.
void Ring(PixelImage& image, float cx, float cy, float r, float width, Colour c) {
    const float outer = r + width * 0.5f;
    Fill(image, cx - outer, cy - outer, cx + outer, cy + outer,
         [&](float x, float y) { return std::abs(CircleDistance(x, y, cx, cy, r)) - width * 0.5f; }, Solid(c));
}

void FillRoundRect(PixelImage& image, float x0, float y0, float x1, float y1, float radius, Colour c) {
    Fill(image, x0, y0, x1, y1, [&](float x, float y) { return RoundRectDistance(x, y, x0, y0, x1, y1, radius); }, Solid(c));
}

// The stroke is centred on the rectangle's outline, so half of it lies outside the given corners.
// The box grows by the full width to leave room for that half and its soft edge.
void StrokeRoundRect(PixelImage& image, float x0, float y0, float x1, float y1, float radius, float width, Colour c) {
    Fill(image, x0 - width, y0 - width, x1 + width, y1 + width,
         [&](float x, float y) { return std::abs(RoundRectDistance(x, y, x0, y0, x1, y1, radius)) - width * 0.5f; },
         Solid(c));
}

void GradientRoundRect(PixelImage& image, float x0, float y0, float x1, float y1, float radius, Colour top, Colour bottom) {
    Fill(image, x0, y0, x1, y1, [&](float x, float y) { return RoundRectDistance(x, y, x0, y0, x1, y1, radius); },
         [&](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f)); });
}

void FillPolygon(PixelImage& image, std::span<const Point> points, Colour c) {
    // The bounding box starts from the first point, so there has to be one.
    if (points.empty()) return;
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    Fill(image, x0, y0, x1, y1, [&](float x, float y) { return PolygonDistance(x, y, points); }, Solid(c));
}

// The distance to a segment rounds the ends, so the line reaches half its width past a and b.
// Equal end points give a dot.
void Line(PixelImage& image, Point a, Point b, float width, Colour c) {
    const float h = width * 0.5f;
    Fill(image, std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h,
         [&](float x, float y) { return SegmentDistance(x, y, a, b) - h; }, Solid(c));
}

// Draws part of a ring with round ends. Angles start at the right and grow clockwise on screen,
// because y points down. toDegrees is expected to be no less than fromDegrees; the difference is
// the length of the arc.
void Arc(PixelImage& image, float cx, float cy, float r, float fromDegrees, float toDegrees, float width, Colour c) {
    const float from = fromDegrees * degrees;
    const float span = (toDegrees - fromDegrees) * degrees;
    const Point start{cx + r * std::cos(from), cy + r * std::sin(from)};
    const Point end{cx + r * std::cos(from + span), cy + r * std::sin(from + span)};
    const float outer = r + width;
    Fill(image, cx - outer, cy - outer, cx + outer, cy + outer,
         [&](float x, float y) {
             // The angle is measured from the start of the arc, so the test below is a single
             // comparison with span.
             float angle = std::atan2(y - cy, x - cx) - from;
             const float turn = 2.0f * std::numbers::pi_v<float>;
             // fmod keeps the sign of its input, so a turn is added and the remainder taken again
             // to land between 0 and a full turn. A start of 90 degrees and a pixel at -170 give
             // -260, which becomes 100.
             angle = std::fmod(std::fmod(angle, turn) + turn, turn);
             if (angle <= span) return std::abs(CircleDistance(x, y, cx, cy, r)) - width * 0.5f;
             // Round caps at both ends.
             return std::min(Length(x - start.x, y - start.y), Length(x - end.x, y - end.y)) - width * 0.5f;
         },
         Solid(c));
}

// Places corners alternately on the outer and inner radius. Without a turn the first tip points
// straight up, and for 5 points the corners follow 36 degrees apart. Zero points leave the list
// empty, which FillPolygon accepts.
void Star(PixelImage& image, float cx, float cy, float outer, float inner, int points, float turnDegrees, Colour c) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = (turnDegrees - 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * degrees;
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    FillPolygon(image, corners, c);
}

// Paints a soft ring of light: alpha rises from inner to peak and fades out at outer. When inner
// is not below peak, the centre is at full strength and the result is a plain spot. outer must be
// larger than peak.
void Glow(PixelImage& image, float cx, float cy, float inner, float peak, float outer, Colour c) {
    Fill(image, cx - outer, cy - outer, cx + outer, cy + outer,
         [&](float x, float y) { return CircleDistance(x, y, cx, cy, outer); },
         [&](float x, float y) {
             const float d = Length(x - cx, y - cy);
             // The comparison also keeps Smooth from being called with equal edges, where it would
             // divide by zero.
             const float rise = inner < peak ? Smooth(inner, peak, d) : 1.0f;
             // The tutorial panel's glows use peak 2 and outer 14, so at distance 8 this is 0.5
             // and their alpha of 0.18 drops to 0.09.
             const float fall = 1.0f - Smooth(peak, outer, d);
             return WithAlpha(c, c.a * rise * fall);
         });
}

void Arrow(PixelImage& image, Point a, Point b, float width, float head, Colour c) {
    const float length = Length(b.x - a.x, b.y - a.y);
    // Without a length there is no direction, and the divisions below would fail.
    if (length <= 0.0f) return;
    const float ux = (b.x - a.x) / length;
    const float uy = (b.y - a.y) / length;
    // The shaft stops here, head pixels before b, so that its round end disappears under the
    // triangle instead of blunting the tip.
    const Point neck{b.x - ux * head, b.y - uy * head};
    Line(image, a, neck, width, c);
    const Point tip{b.x, b.y};
    // The head's base reaches 0.75 of head to each side at right angles to the shaft, so a head of
    // 18 is 27 wide.
    const Point left{neck.x - uy * head * 0.75f, neck.y + ux * head * 0.75f};
    const Point right{neck.x + uy * head * 0.75f, neck.y - ux * head * 0.75f};
    const Point triangle[] = {tip, left, right};
    FillPolygon(image, triangle, c);
}

void Sphere(PixelImage& image, float cx, float cy, float r, Colour base) {
    const Colour rim = Darker(base, 0.45f);
    Fill(image, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return CircleDistance(x, y, cx, cy, r); },
         [&](float x, float y) {
             const float nx = (x - cx) / r;
             const float ny = (y - cy) / r;
             // Pixels on the soft edge can lie just outside the circle. Without the limit, the
             // root below would get a negative number.
             const float nn = std::min(1.0f, nx * nx + ny * ny);
             // The depth of the surface normal, 1 facing the viewer in the middle and 0 at the
             // rim.
             const float nz = std::sqrt(1.0f - nn);
             // Light from the upper left and a little towards the viewer.
             const float lambert = std::max(0.0f, -0.42f * nx - 0.55f * ny + 0.72f * nz);
             // The factor of 1.1 reaches the lightest shade before the light is quite head-on,
             // which gives a small even area instead of a single bright point.
             Colour c = Mix(Darker(base, 0.35f), Lighter(base, 0.18f), std::min(1.0f, lambert * 1.1f));
             // Darkens the outer band, starting at 0.82 of the radius; at 0.91 it is half
             // strength.
             const float edge = Smooth(0.82f, 1.0f, std::sqrt(nn));
             c = Mix(c, rim, edge * 0.85f);
             c.a = base.a;
             return c;
         });
    // The highlight: a soft oval up and to the left.
    const float hx = cx - r * 0.36f;
    // Together with hx this puts the oval's centre about 0.58 of the radius from the middle. Its
    // longest reach is 0.32, so the highlight stays inside the sphere.
    const float hy = cy - r * 0.45f;
    Fill(image, hx - r * 0.4f, hy - r * 0.3f, hx + r * 0.4f, hy + r * 0.3f,
         [&](float x, float y) { return EllipseDistance(x, y, hx, hy, r * 0.32f, r * 0.2f); },
         [&](float x, float y) {
             // The position within the oval, 0 in the middle and 1 at its edge, where the white
             // has faded out completely. This hides the outline of the shape that carries it.
             const float k = Length((x - hx) / (r * 0.32f), (y - hy) / (r * 0.2f));
             return Colour{1.0f, 1.0f, 1.0f, 0.75f * (1.0f - Smooth(0.2f, 1.0f, k))};
         });
}

// Draws source with its top left corner at (x, y), scaled, multiplied by tint and blended over the
// target. Parts outside the target are clipped. Outside the unscaled case the picture is
// resampled, so fractional positions work.
void Blit(PixelImage& target, const PixelImage& source, float x, float y, float scale, Colour tint) {
    if (source.Width() == 0 || scale <= 0.0f) return;
    const int sw = source.Width();
    const int sh = source.Height();
    const std::uint8_t* pixels = source.Data();
    // Unscaled at a whole pixel: a straight copy with blending.
    if (scale == 1.0f && x == std::floor(x) && y == std::floor(y)) {
        const int ox = static_cast<int>(x);
        const int oy = static_cast<int>(y);
        // Starts inside the source when the target position is negative: with oy = -3 the first
        // three source rows are skipped. The second condition stops at the target's last row.
        for (int sy = std::max(0, -oy); sy < sh && sy + oy < target.Height(); ++sy) {
            std::uint8_t* row = target.Data() + static_cast<std::size_t>(sy + oy) * static_cast<std::size_t>(target.Pitch());
            for (int sx = std::max(0, -ox); sx < sw && sx + ox < target.Width(); ++sx) {
                const std::uint8_t* p = pixels + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(sx)) * 4;
                if (p[3] == 0) continue;
                constexpr float inv = 1.0f / 255.0f;
                // The source alpha goes in as coverage and the tint's alpha as the colour's
                // opacity, so the two multiply.
                BlendPixel(row + static_cast<std::size_t>(sx + ox) * 4, {p[0] * inv * tint.r, p[1] * inv * tint.g, p[2] * inv * tint.b, tint.a}, p[3] * inv);
            }
        }
        return;
    }
    const float width = static_cast<float>(sw) * scale;
    const float height = static_cast<float>(sh) * scale;
    // The loops visit target pixels, so the box is rounded outwards to include partly covered ones
    // and then cut to the target.
    const int left = std::max(0, static_cast<int>(std::floor(x)));
    const int top = std::max(0, static_cast<int>(std::floor(y)));
    const int right = std::min(target.Width(), static_cast<int>(std::ceil(x + width)));
    const int bottom = std::min(target.Height(), static_cast<int>(std::ceil(y + height)));
    // Shrinking by a lot averages a few samples, so thin lines do not vanish.
    const int step = std::clamp(static_cast<int>(std::floor(1.0f / scale)), 1, 3);
    auto texel = [&](int ix, int iy) -> const std::uint8_t* {
        // Beyond its border the source counts as transparent, so the edges of a scaled picture
        // fade out instead of repeating the last pixel.
        static constexpr std::uint8_t clear[4] = {0, 0, 0, 0};
        if (ix < 0 || iy < 0 || ix >= sw || iy >= sh) return clear;
        return pixels + (static_cast<std::size_t>(iy) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(ix)) * 4;
    };
    for (int ty = top; ty < bottom; ++ty) {
        for (int tx = left; tx < right; ++tx) {
            // Maps the centre of the target pixel back into the source, where whole numbers stand
            // for texel centres. At scale 2 and x = 0, pixel 0 maps to -0.25 and pixel 1 to 0.25.
            const float sx = (static_cast<float>(tx) + 0.5f - x) / scale - 0.5f;
            const float sy = (static_cast<float>(ty) + 0.5f - y) / scale - 0.5f;
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int oy = 0; oy < step; ++oy) {
                for (int ox = 0; ox < step; ++ox) {
                    // Spreads the samples evenly around the centre over the width of one target
                    // pixel. At scale 0.5 with two samples they lie half a texel to either side.
                    const float px = sx + (static_cast<float>(ox) - static_cast<float>(step - 1) * 0.5f) / scale / static_cast<float>(step);
                    const float py = sy + (static_cast<float>(oy) - static_cast<float>(step - 1) * 0.5f) / scale / static_cast<float>(step);
                    const int ix = static_cast<int>(std::floor(px));
                    const int iy = static_cast<int>(std::floor(py));
                    const float fx = px - static_cast<float>(ix);
                    const float fy = py - static_cast<float>(iy);
                    const std::uint8_t* corners[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1)};
                    // Bilinear weights, which add up to 1: the closer a texel is to the sample,
                    // the more it counts.
                    const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                    for (int k = 0; k < 4; ++k) {
                        // Weighted by alpha, so transparent neighbours do not darken the edges.
                        const float w = weights[k] * static_cast<float>(corners[k][3]);
                        r += static_cast<float>(corners[k][0]) * w;
                        g += static_cast<float>(corners[k][1]) * w;
                        b += static_cast<float>(corners[k][2]) * w;
                        a += w;
                    }
                }
            }
            // Nothing but transparent texels; skipping them also avoids dividing by zero below.
            if (a <= 0.0f) continue;
            // The sums carry the alpha as a factor and the colours run to 255; dividing by both
            // gives the plain average colour from 0 to 1.
            const float unit = 1.0f / (a * 255.0f);
            const Colour c{r * unit * tint.r, g * unit * tint.g, b * unit * tint.b, tint.a};
            BlendPixel(target.Data() + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(target.Width()) + static_cast<std::size_t>(tx)) * 4, c,
                       a / (255.0f * static_cast<float>(step * step)));
        }
    }
}

// Rounds to the nearest pixel and never goes below 1, so a strongly shrunk picture keeps a valid
// size: 100 at 0.004 gives 1, not 0.
platform::PixelSize ScaledSize(platform::PixelSize source, float scale) {
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(source.width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(source.height) * scale)))};
}

// Takes its size from ScaledSize, so code that asks for the size beforehand gets the same answer.
// With a scale of zero or less Blit does nothing and the result is a single untouched pixel.
PixelImage Scaled(const PixelImage& source, float scale) {
    const platform::PixelSize size = ScaledSize({source.Width(), source.Height()}, scale);
    PixelImage out(size.width, size.height);
    Blit(out, source, 0.0f, 0.0f, scale);
    return out;
}

// Returns a larger image with a coloured border around the source's visible shape. The distance to
// the shape is computed for each pixel, turned into border coverage, and the source is then drawn
// on top.
PixelImage Outlined(const PixelImage& source, float width, Colour c) {
    // The room added on each side: the outline's width rounded up plus one pixel for the soft
    // edge. A width of 2.5 adds 4, so a 10 by 10 picture becomes 18 by 18 and a caller has to
    // shift it by 4 to keep it in place.
    const int grow = static_cast<int>(std::ceil(width)) + 1;
    const int w = source.Width() + grow * 2;
    const int h = source.Height() + grow * 2;
    // Chamfer distance (in tenths of a pixel, 10 and 14 steps) from every pixel to the nearest ink.
    constexpr int far = 1 << 20;
    std::vector<int> distance(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), far);
    auto at = [&](int x, int y) -> int& { return distance[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            // Partly covered pixels start nearer than a whole pixel away.
            const int alpha = source.At(x, y).a;
            // A solid pixel gets 0 and a half covered one about 4 tenths, so the outline follows
            // the smooth edge of the shape rather than its pixel steps.
            if (alpha > 0) at(x + grow, y + grow) = (255 - alpha) * 10 / 255;
        }
    }
    // The first pass carries distances down and to the right, using neighbours it has already
    // settled. On its own it would leave pixels above and left of the shape without the right
    // distance.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int& d = at(x, y);
            if (x > 0) d = std::min(d, at(x - 1, y) + 10);
            if (y > 0) d = std::min(d, at(x, y - 1) + 10);
            if (x > 0 && y > 0) d = std::min(d, at(x - 1, y - 1) + 14);
            if (x + 1 < w && y > 0) d = std::min(d, at(x + 1, y - 1) + 14);
        }
    }
    // The second pass runs in the opposite order with the opposite neighbours and completes the
    // result. It relies on the values of the first one.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            int& d = at(x, y);
            if (x + 1 < w) d = std::min(d, at(x + 1, y) + 10);
            if (y + 1 < h) d = std::min(d, at(x, y + 1) + 10);
            if (x + 1 < w && y + 1 < h) d = std::min(d, at(x + 1, y + 1) + 14);
            if (x > 0 && y + 1 < h) d = std::min(d, at(x - 1, y + 1) + 14);
        }
    }
    PixelImage out(w, h);
    const platform::Rgba8 ink{ToByte(c.r), ToByte(c.g), ToByte(c.b), 0};
    std::uint8_t* p = out.Data();
    // p advances by one pixel with each distance, so the image must have the same size and no gaps
    // between its rows.
    for (std::size_t i = 0; i < distance.size(); ++i, p += 4) {
        // Converts tenths back to pixels and fades over one pixel around the outline's edge. With
        // width 2, a distance of 14 is fully covered, 20 is half covered and 25 is clear.
        const float coverage = std::clamp(width + 0.5f - static_cast<float>(distance[i]) / 10.0f, 0.0f, 1.0f);
        if (coverage <= 0.0f) continue;
        p[0] = ink.r;
        p[1] = ink.g;
        p[2] = ink.b;
        p[3] = ToByte(coverage * c.a);
    }
    // Drawn last because the ink also fills the area under the shape; it therefore shows through
    // where the source is translucent. The whole-pixel offset at scale 1 takes Blit's direct path,
    // so the source is not blurred.
    Blit(out, source, static_cast<float>(grow), static_cast<float>(grow), 1.0f);
    return out;
}

// Multiplies alpha by how far each pixel lies within the circle and leaves the colours alone.
// Clipping twice with the same circle thins the soft edge further.
void ClipToCircle(PixelImage& image, float cx, float cy, float r) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Measured at the pixel's centre, hence the added halves. A centre exactly on the
            // circle keeps half its alpha, and one half a pixel inside keeps all of it.
            const float coverage = std::clamp(0.5f - CircleDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, cx, cy, r), 0.0f, 1.0f);
            if (coverage >= 1.0f) continue;
            platform::Rgba8 p = image.At(x, y);
            p.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(p.a) * coverage));
            image.Set(x, y, p);
        }
    }
}

// Scales the opacity of the whole image in place, so repeated calls multiply: 0.5 twice leaves
// about a quarter.
void Fade(PixelImage& image, float alpha) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            platform::Rgba8 p = image.At(x, y);
            // The clamp keeps the product within a byte; a factor above 1 leaves the image as it
            // is instead of overflowing.
            p.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(p.a) * std::clamp(alpha, 0.0f, 1.0f)));
            image.Set(x, y, p);
        }
    }
}

}  // namespace art
