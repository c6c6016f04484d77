/*
 * Overlaps rectangles and carries rectangles and points through affine maps and back.
 */
#include "engine/base/geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& other) const {
  const float left = std::max(x, other.x);
  const float bottom = std::max(y, other.y);
  return {left, bottom, std::max(0.0f, std::min(maxX(), other.maxX()) - left),
          std::max(0.0f, std::min(maxY(), other.maxY()) - bottom)};
}

Rect Transform::boundsOf(const Rect& rect) const {
  const Vec2 p = apply({rect.x, rect.y});
  const Vec2 q = apply({rect.maxX(), rect.y});
  const Vec2 r = apply({rect.maxX(), rect.maxY()});
  const Vec2 s = apply({rect.x, rect.maxY()});
  // A turned or mirrored map can put any corner at any extreme, so all four are compared.
  const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
  const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
  return {left, bottom, right - left, top - bottom};
}

Transform Transform::inverse() const {
  constexpr float kFarAway = 1e9f;
  const float determinant = a * d - b * c;
  // Also refuses a subnormal, infinite or NaN determinant, by which dividing would give useless
  // numbers.
  if (!std::isnormal(determinant)) return {0, 0, 0, 0, kFarAway, kFarAway};
  const Transform linear{d / determinant, -b / determinant, -c / determinant, a / determinant, 0, 0};
  // The shift is undone first: with scale 2 and tx 10, 10 goes to 30, and back over 20 to 10.
  return linear * Transform{1, 0, 0, 1, -tx, -ty};
}

}  // namespace engine
