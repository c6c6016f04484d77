/*
 * Stores, reloads and edits the points of a curve. AddPoint and AddPointLinked take view units,
 * which FromView turns into curve units before Insert sorts the point in; MoveSelectedPoint and
 * AddNextPoint work in curve units directly. GetValueOnCurve looks for x between neighbours, so an
 * edit has to leave the points ascending.
 */
#include "core/particles/emitter/curve.h"

#include <algorithm>

#include "core/xml/eng_xml_node.h"

namespace particles {

bool Curve::Load(const engXmlNode* node, const BaseString<char>& name) {
  // Clear also resets the view to scale 1 and offset 0, so the conversion in AddPointLinked passes
  // the file's coordinates through unchanged.
  Clear();
  const engXmlNode element = node->Child(name.c_str());
  for (engXmlNode child = element.Child("Point"); child.Valid(); child = child.Next()) {
    vec2<float> point;
    child.Get("x", &point.x);
    child.Get("y", &point.y);
    AddPointLinked(point);
  }
  return element.Valid();
}

void Curve::Save(engXmlNode* node, const BaseString<char>& name) const {
  engXmlNode element = node->AddChild(name.c_str());
  for (const vec2<float>& point : points) {
    engXmlNode child = element.AddChild("Point");
    child.Set("x", point.x);
    child.Set("y", point.y);
  }
}

int Curve::AddPointLinked(vec2<float> point) {
  point = FromView(point);
  if (points.size() >= 2 && point.x >= points.front().x && point.x <= points.back().x) {
    point.y = GetValueOnCurve(point.x);
  }
  return Insert(point);
}

int Curve::AddNextPoint(float y) {
  constexpr float kFirstSegmentWidth = 0.1f;
  float x = 0;
  if (points.size() == 1) x = points.front().x + kFirstSegmentWidth;
  // Points at x = 3 and x = 5 give 7. The width is not negative while the points ascend, so no
  // sorting is needed.
  if (points.size() >= 2) x = 2 * points.back().x - points[points.size() - 2].x;
  points.emplace_back(x, y);
  return FindPoint({x, y});
}

int Curve::FindPoint(vec2<float> point) const {
  const auto found = std::ranges::find(points, point);
  return found == points.end() ? -1 : static_cast<int>(found - points.begin());
}

void Curve::SortPoints() {
  for (int next = 1; next < std::ssize(points); ++next) {
    for (int i = next; i > 0 && points[i - 1].x > points[i].x; --i) {
      std::swap(points[i - 1], points[i]);
      if (selected == i) {
        --selected;
      } else if (selected == i - 1) {
        ++selected;
      }
    }
  }
}

vec2<float> Curve::GetPt(int index) const {
  const vec2<float> moved = points[index] - viewOffset;
  return {moved.x / viewScale.x, moved.y / viewScale.y};
}

void Curve::ZoomInPt(vec2<float> point, float factor, vec2<float> viewSize) {
  const vec2<float> shown{viewScale.x * viewSize.x, viewScale.y * viewSize.y};
  // The offset must come first, since FromView needs the old scale. With scale 1, offset 0, a view
  // 200 wide, point 150 and factor 0.5, the offset becomes 100 and the view then spans 100 to 200,
  // centred on the point.
  viewOffset = FromView(point) - shown * 0.5f * factor;
  viewScale = viewScale * factor;
}

void Curve::MoveSelectedPoint(vec2<float> point) {
  if (selected < 0) return;
  points[selected] = {selected == 0 ? 0 : point.x, point.y};
  SortPoints();
}

void Curve::DeleteSelectedPoint() {
  if (selected <= 0) return;
  points.erase(points.begin() + selected);
  --selected;
}

vec2<float> Curve::FromView(vec2<float> point) const {
  return {point.x * viewScale.x + viewOffset.x, point.y * viewScale.y + viewOffset.y};
}

int Curve::Insert(vec2<float> point) {
  points.push_back(point);
  SortPoints();
  return FindPoint(point);
}

}  // namespace particles
