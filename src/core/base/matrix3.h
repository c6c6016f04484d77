#pragma once

// A 3x3 matrix for the affine maps that place emission shapes and particle quads. Points are columns, so
// (x, y) goes to (m0 x + m1 y + m2, m3 x + m4 y + m5). Degenerate input gives infinite or undefined entries.

#include <array>

#include "core/base/value_types.h"

inline constexpr float kRadiansPerDegree = 0.017453292f;

struct matrix3 {
  enum class SpecificType { Identity, Zero };

  constexpr matrix3() = default;
  constexpr explicit matrix3(SpecificType type) {
    if (type == SpecificType::Zero) m = {};
  }
  constexpr matrix3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8)
      : m{m0, m1, m2, m3, m4, m5, m6, m7, m8} {}

  static matrix3 Zero() { return matrix3(SpecificType::Zero); }
  static matrix3 Identity() { return matrix3(SpecificType::Identity); }
  static matrix3 Translate(float x, float y) { return {1, 0, x, 0, 1, y, 0, 0, 1}; }
  static matrix3 Translate(vec2<float> offset) { return Translate(offset.x, offset.y); }
  // With y pointing up, a positive angle turns clockwise.
  static matrix3 RotateRad(float radians);
  static matrix3 RotateDeg(float degrees) { return RotateRad(degrees * kRadiansPerDegree); }
  static matrix3 Scale(float x, float y) { return {x, 0, 0, 0, y, 0, 0, 0, 1}; }
  static matrix3 Scale(float factor) { return Scale(factor, factor); }
  static matrix3 Scale(vec2<float> factors) { return Scale(factors.x, factors.y); }
  // Scales, then turns, then moves.
  static matrix3 Transform(vec2<float> position, float degrees, vec2<float> scale);

  static matrix3 Adjoint(const matrix3& matrix);
  static matrix3 Inverse(const matrix3& matrix) { return Adjoint(matrix).Multiply(1 / matrix.Det()); }
  static matrix3 Transpose(const matrix3& matrix);
  // Perpendicular rows of length 1, made from the first two.
  static matrix3 Orthonormalize(const matrix3& matrix);

  bool IsEqual(const matrix3& other) const { return m == other.m; }
  bool IsZero() const { return IsEqual(Zero()); }
  bool IsIdentity() const { return IsEqual(Identity()); }
  float Det() const;

  matrix3& Adjoint() { return *this = Adjoint(*this); }
  matrix3& Inverse() { return *this = Inverse(*this); }
  matrix3& Add(const matrix3& other);
  matrix3& Sub(const matrix3& other);
  // The result applies this map first and `after` second.
  matrix3& Multiply(const matrix3& after);
  matrix3& Multiply(float factor);
  // Multiply with a quotient in place of every product; it does not undo it.
  matrix3& Divide(const matrix3& divisor);
  matrix3& Divide(float divisor);

  vec2<float> Multiply(vec2<float> p) const {
    return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]};
  }
  vec2<float> Divide(vec2<float> p) const {
    return {m[0] / p.x + m[1] / p.y + m[2], m[3] / p.x + m[4] / p.y + m[5]};
  }

  std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};  // row by row
};
