/*
 * Defines small value types that start at zero, can be built at compile time and compare member by
 * member. The vec2 operators return new values, and the compound ones are written in terms of
 * them. Clamp changes a colour in place and returns it, so that calls can be chained.
 */
#pragma once

// The small values that XML attributes hold and the particle system computes with: points, rectangles and
// colours, of floats or of ints.

#include <algorithm>
#include <type_traits>

template <typename T>
struct vec2 {
  T x = 0;
  T y = 0;

  constexpr vec2() = default;
  constexpr vec2(T x, T y) : x(x), y(y) {}

  constexpr vec2 operator+(vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr vec2 operator-(vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr vec2 operator*(T factor) const { return {x * factor, y * factor}; }
  // With ints the quotient loses its fraction, (7, -7) / 2 being (3, -3), and the divisor must not
  // be 0.
  constexpr vec2 operator/(T divisor) const { return {x / divisor, y / divisor}; }
  constexpr vec2& operator+=(vec2 other) { return *this = *this + other; }
  constexpr vec2& operator-=(vec2 other) { return *this = *this - other; }
  constexpr bool operator==(const vec2&) const = default;

  static const vec2 ZERO;
  static const vec2 IDENTITY;
};

// Defined after the class, because a constant of the class's own type cannot be initialised while
// that class is incomplete. constinit sets it before any dynamic initialisation runs, so other
// globals may use it.
template <typename T>
constinit const vec2<T> vec2<T>::ZERO{0, 0};
template <typename T>
constinit const vec2<T> vec2<T>::IDENTITY{1, 1};

template <typename T>
struct rect2 {
  T x = 0;
  T y = 0;
  T width = 0;
  T height = 0;

  constexpr rect2() = default;
  constexpr rect2(T x, T y, T width, T height) : x(x), y(y), width(width), height(height) {}

  constexpr bool operator==(const rect2&) const = default;
};

// Channels of ints run from 0 to 255, those of floats from 0 to 1.
template <typename T>
inline constexpr T kFullChannel = std::is_integral_v<T> ? 255 : 1;

template <typename T>
struct TBaseColor {
  T r = 0;
  T g = 0;
  T b = 0;
  T a = 0;

  constexpr TBaseColor() = default;
  // Three channels alone give a full alpha, whereas a default-constructed colour has an alpha of
  // 0.
  constexpr TBaseColor(T r, T g, T b, T a = kFullChannel<T>) : r(r), g(g), b(b), a(a) {}

  constexpr bool operator==(const TBaseColor&) const = default;

  // As ints, (300, -5, 128, 255) becomes (255, 0, 128, 255).
  constexpr TBaseColor& Clamp() {
    for (T* channel : {&r, &g, &b, &a}) *channel = std::clamp<T>(*channel, 0, kFullChannel<T>);
    return *this;
  }
};

template <typename T>
struct TBaseColor3 {
  T r = 0;
  T g = 0;
  T b = 0;

  constexpr TBaseColor3() = default;
  constexpr TBaseColor3(T r, T g, T b) : r(r), g(g), b(b) {}

  constexpr bool operator==(const TBaseColor3&) const = default;

  constexpr TBaseColor3& Clamp() {
    for (T* channel : {&r, &g, &b}) *channel = std::clamp<T>(*channel, 0, kFullChannel<T>);
    return *this;
  }
  // Black is the empty value, so a colour set to black on purpose counts as empty too.
  bool IsEmpty() const { return *this == EMPTY; }

  static const TBaseColor3 EMPTY;
  static const TBaseColor3 White;
};

template <typename T>
constinit const TBaseColor3<T> TBaseColor3<T>::EMPTY{0, 0, 0};
template <typename T>
constinit const TBaseColor3<T> TBaseColor3<T>::White{kFullChannel<T>, kFullChannel<T>, kFullChannel<T>};
