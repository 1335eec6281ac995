/*
 * Small groups of floats whose arithmetic returns new values and leaves the operands unchanged,
 * plus a helper that normalises angles. Equality is exact, member by member, so results reached by
 * different float arithmetic may compare unequal.
 */
#pragma once
// Plain 2D/3D vectors and an RGBA colour, the value types of transforms, sprites and UI.
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // Leaving z out puts the point at z = 0.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Color {
    // A default colour is opaque white, and the constructor's omitted alpha also means opaque.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Degrees wrapped into [0, 360).
inline float WrapDegrees(float deg) {
    if (deg >= 0.0f && deg < 360.0f) return deg;  // what fmod gives for these, without its cost
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input: -450 gives -90 here, then 270.
    if (r < 0) r += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float, which the range
    // excludes, so it becomes 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace engine
