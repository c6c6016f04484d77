#pragma once

// A piecewise-linear function: how a value of an effect changes with the steps since its start, or over the
// life of a particle. The game loads and evaluates curves; the view and the selection are an editor's.

#include <vector>

#include "core/base/base_string.h"
#include "core/base/value_types.h"

class engXmlNode;

namespace particles {

class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<vec2<float>> ascending) : points(ascending) {}

  // 0 without points, and the last point's value on either side of them.
  float GetValueOnCurve(float x) const;
  const std::vector<vec2<float>>& GetPoints() const { return points; }

  // A missing element leaves the curve empty.
  bool Load(const engXmlNode* node, const BaseString<char>& name);
  void Save(engXmlNode* node, const BaseString<char>& name) const;
  void Copy(const Curve* other) { *this = *other; }
  void Clear() { *this = Curve(); }

  // These take a point of the view, and return its index in the curve.
  int AddPoint(vec2<float> point) { return Insert(FromView(point)); }
  // Between the ends of the curve the point keeps its x and lands on the curve.
  int AddPointLinked(vec2<float> point);
  // Continues the curve by the width of its last segment.
  int AddNextPoint(float y);
  // -1 when the curve has no such point.
  int FindPoint(vec2<float> point) const;
  // Points of equal x keep their order, and the selection follows its point.
  void SortPoints();

  // A point as the view shows it.
  vec2<float> GetPt(int index) const;
  void ZoomInPt(vec2<float> point, float factor, vec2<float> viewSize);

  // -1 is none. The first point stays at x = 0 and cannot be deleted.
  int GetSelected() const { return selected; }
  void Select(int index) { selected = index >= 0 && index < std::ssize(points) ? index : -1; }
  void MoveSelectedPoint(vec2<float> point);
  void DeleteSelectedPoint();

 private:
  vec2<float> FromView(vec2<float> point) const;
  int Insert(vec2<float> point);

  std::vector<vec2<float>> points;  // by ascending x
  vec2<float> viewScale{1, 1};
  vec2<float> viewOffset;
  int selected = -1;
};

inline float Curve::GetValueOnCurve(float x) const {
  if (points.empty()) return 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const vec2<float> from = points[i - 1];
    const vec2<float> to = points[i];
    if (from.x <= x && x <= to.x) {
      return x == from.x ? from.y : from.y + (x - from.x) / (to.x - from.x) * (to.y - from.y);
    }
  }
  return points.back().y;
}

}  // namespace particles
