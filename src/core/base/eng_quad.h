/*
 * Holds a textured quad as four vertices that carry position and texture coordinates together.
 * Moving or transforming a quad is passed down to its vertices, and each rebuilds itself with a
 * new position and its old u and v, so the image stays pinned to the corners. The binary operators
 * work on copies, the compound ones in place.
 */
#pragma once

// Four textured corners and an image: what the platform interface draws, once for every particle.

#include <array>

#include "core/base/matrix3.h"

struct engVertex {
  engVertex() = default;
  engVertex(float x, float y, float u = 0, float v = 0) : x(x), y(y), u(u), v(v) {}
  explicit engVertex(vec2<float> position, float u = 0, float v = 0)
      : engVertex(position.x, position.y, u, v) {}
  engVertex(float x, float y, vec2<float> texture) : engVertex(x, y, texture.x, texture.y) {}
  engVertex(vec2<float> position, vec2<float> texture) : engVertex(position.x, position.y, texture) {}

  vec2<float> ToVec() const { return {x, y}; }

  engVertex operator+(vec2<float> offset) const { return engVertex(ToVec() + offset, u, v); }
  engVertex operator-(vec2<float> offset) const { return engVertex(ToVec() - offset, u, v); }
  engVertex& operator+=(vec2<float> offset) { return *this = *this + offset; }
  engVertex& operator-=(vec2<float> offset) { return *this = *this - offset; }
  engVertex& operator*=(const matrix3& matrix) { return *this = engVertex(matrix.Multiply(ToVec()), u, v); }

  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
};

struct engQuad {
  engQuad() = default;
  engQuad(engVertex p0, engVertex p1, engVertex p2, engVertex p3, unsigned long image = 0)
      : p{p0, p1, p2, p3}, image(image) {}
  // The corners start at the rectangle's origin and go along its width first.
  explicit engQuad(const rect2<float>& rect, unsigned long image = 0, vec2<float> textureMin = {0, 0},
                   vec2<float> textureMax = {1, 1})
      : engQuad({rect.x, rect.y, textureMin}, {rect.x + rect.width, rect.y, textureMax.x, textureMin.y},
                {rect.x + rect.width, rect.y + rect.height, textureMax},
                {rect.x, rect.y + rect.height, textureMin.x, textureMax.y}, image) {}

  // The mean of the corners: (0, 0), (4, 0), (4, 2) and (0, 2) add up to (8, 4) and give (2, 1).
  vec2<float> GetCenter() const {
    return (p[0].ToVec() + p[1].ToVec() + p[2].ToVec() + p[3].ToVec()) * 0.25f;
  }

  engQuad operator+(vec2<float> offset) const { return engQuad(*this) += offset; }
  engQuad operator-(vec2<float> offset) const { return engQuad(*this) -= offset; }
  engQuad& operator+=(vec2<float> offset) {
    for (engVertex& corner : p) corner += offset;
    return *this;
  }
  engQuad& operator-=(vec2<float> offset) { return *this += offset * -1; }
  // Successive calls apply in call order: after a scale, a translation moves the quad by its full,
  // unscaled offset.
  engQuad& operator*=(const matrix3& matrix) {
    for (engVertex& corner : p) corner *= matrix;
    return *this;
  }

  // Made from a rectangle, the corners follow its outline and not its rows, so p[2] lies opposite
  // p[0].
  std::array<engVertex, 4> p;
  unsigned long image = 0;  // a handle of the platform interface; without one the quad is not drawn
};

// Takes the quad by value, so the caller's own stays unchanged.
inline engQuad operator*(const matrix3& matrix, engQuad quad) { return quad *= matrix; }
