// Small value types shared by the whole engine: vectors, colours, rectangles.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Equality compares the components exactly, with no tolerance, so values reached by different
// float arithmetic can come out unequal.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vec2&) const = default;
};

// Same rules as Vec2: componentwise arithmetic and exact equality.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
};

/// Colour with components in 0..1.
struct Color {
    // A default Color is opaque white, and nothing here clamps components to the range.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBB or 0xRRGGBBAA (when hasAlpha).
    static constexpr Color Hex(uint32_t v, bool hasAlpha = false) {
        // The shift makes room for a full alpha byte, so both forms share the unpacking below:
        // 0xFF8000 becomes 0xFF8000FF, which reads as r 1, g 128/255, b 0, a 1.
        if (!hasAlpha) v = (v << 8) | 0xFF;
        return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f,
                (v & 0xFF) / 255.f};
    }
};

/// Axis-aligned rectangle. In canvas space the origin is top-left and y grows downwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // Left and top edges are inside, right and bottom are not: {0, 0, 10, 10} holds (0, 0) but not
    // (10, 0), so a point on the edge shared by two neighbours belongs to one of them. A zero or
    // negative size holds nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// `t` is not clamped: Lerp(0, 10, 1.5f) gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and comes back unchanged.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace engine
