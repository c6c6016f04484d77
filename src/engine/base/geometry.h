#pragma once

// The value types of the plane. y points up.

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x, float y) : x(x), y(y) {}

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  float distanceTo(Vec2 other) const { return (*this - other).length(); }
};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float width, float height) : width(width), height(height) {}

  constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
  constexpr bool operator==(const Size&) const = default;

  constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(Vec2 origin, Size size) : Rect(origin.x, origin.y, size.width, size.height) {}

  constexpr bool operator==(const Rect&) const = default;

  constexpr Size size() const { return {width, height}; }
  constexpr float maxX() const { return x + width; }
  constexpr float maxY() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }

  // A point on the border is outside.
  constexpr bool contains(Vec2 p) const { return p.x > x && p.x < maxX() && p.y > y && p.y < maxY(); }
  // Empty, never negative, when the two do not meet.
  Rect intersection(const Rect& other) const;
  // They share more than a border.
  constexpr bool intersects(const Rect& other) const {
    return x < other.maxX() && other.x < maxX() && y < other.maxY() && other.y < maxY();
  }
};

// An affine map: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The map that applies `inner` first.
  constexpr Transform operator*(const Transform& inner) const {
    const Vec2 origin = apply({inner.tx, inner.ty});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
  }

  Rect boundsOf(const Rect& rect) const;
  // A map that flattens the plane has no inverse; this then sends every point far away, so that a node
  // of scale 0 is hit by nothing.
  Transform inverse() const;
};

struct Color3 {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3&) const = default;
};

struct Color4 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4&) const = default;
};

// Channels from 0 to 1, not premultiplied.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
};

inline constexpr Color3 kWhite{255, 255, 255};
inline constexpr Color3 kBlack{0, 0, 0};

// channel × alpha / 255, rounded.
constexpr uint8_t timesAlpha(uint8_t channel, uint8_t alpha) {
  return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

constexpr Color4 premultiply(Color3 color, uint8_t alpha) {
  return {timesAlpha(color.r, alpha), timesAlpha(color.g, alpha), timesAlpha(color.b, alpha), alpha};
}

}  // namespace engine
