#pragma once

// One cut line across the picture: first its control points, then the samples of the curve through them.
// Coordinates are whole pixels of the picture, from its lower left corner.

#include <vector>

#include "engine/base/geometry.h"

struct JigsawGridPoint {
  enum class Type { Corner = 1, Tab = 2, Sample = 3 };

  engine::Vec2 Position() const { return {x, y}; }
  bool operator==(const JigsawGridPoint&) const = default;

  float x = 0;
  float y = 0;
  Type type = Type::Sample;
};

struct JigsawEdge {
  // A point on the same pixel as the last one only gives that one its type.
  void AddPoint(const JigsawGridPoint& point);

  std::vector<JigsawGridPoint> points;
};
