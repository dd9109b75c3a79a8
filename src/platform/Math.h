/*
 * Supplies the small value types for positions, colours and 2D transforms. Affine2 is built by
 * Compose, chained with operator* and applied to points with Apply; Inverse leads back from the
 * transformed space to the original one.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares exactly, with no tolerance for rounding.
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    Vec2 XY() const { return {x, y}; }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(Color a, Color b) = default;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // Scales first, then rotates, then moves. With scale (2, 3) and 90 degrees, the point (1, 0)
    // goes to about (0, 2) before the position is added.
    static Affine2 Compose(Vec2 position, Vec2 scale, float rotationDegrees) {
        // Most objects never turn: their cosine and sine are exactly 1 and 0, no call needed.
        const bool turned = rotationDegrees != 0.0f || std::signbit(rotationDegrees);
        const float radians = rotationDegrees * 3.14159265358979f / 180.0f;
        const float cs = turned ? std::cos(radians) : 1.0f;
        // Negative zero counts as turned because its sine is negative zero, a sign the literal
        // would lose.
        const float sn = turned ? std::sin(radians) : 0.0f;
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    // The right operand acts first: a move by 10 times a scale of 2 takes x 1 to 12, the reverse
    // order to 22.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        // A transform flattened by a zero scale has no inverse; the identity is returned instead.
        if (det == 0.0f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The move is undone through the inverted matrix: scale 2 with tx 10 gives 0.5 and -5,
        // taking 12 back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace platform
