/*
 * Collects shapes in the node's own space as two lists, filled triangles and thin lines, which
 * draw replays in every frame until they are cleared. Colours are premultiplied when a shape is
 * added, while the node's opacity is applied at drawing. All triangles come before all lines,
 * whatever the order of the calls.
 */
#include "engine/scene/draw_node.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace engine {
namespace {

constexpr int kCapCorners = 7;  // of the half circle that ends a segment

Color4 toPremultiplied(Color4F color) {
  const auto byte = [](float channel) {
    // Channels outside 0 to 1 are clamped; 0.5 becomes 128.
    return static_cast<uint8_t>(channel > 0 ? std::lround(std::min(channel, 1.0f) * 255) : 0);
  };
  return premultiply({byte(color.r), byte(color.g), byte(color.b)}, byte(color.a));
}

Color4 faded(Color4 color, uint8_t opacity) {
  return {timesAlpha(color.r, opacity), timesAlpha(color.g, opacity), timesAlpha(color.b, opacity),
          timesAlpha(color.a, opacity)};
}

std::array<Vec2, 4> cornersOf(Vec2 corner, Vec2 opposite) {
  return {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}};
}

}  // namespace

void DrawNode::clear() {
  triangles.clear();
  lines.clear();
}

void DrawNode::drawSolidRect(Vec2 corner, Vec2 opposite, Color4F color) {
  drawSolidPolygon(cornersOf(corner, opposite), color);
}

// Fans out from the first corner, which covers the shape correctly only if it is convex. Four
// corners give two triangles, fewer than three give none.
void DrawNode::drawSolidPolygon(std::span<const Vec2> convex, Color4F color) {
  const Color4 fill = toPremultiplied(color);
  for (size_t i = 2; i < convex.size(); ++i) {
    for (const Vec2 corner : {convex[0], convex[i - 1], convex[i]}) triangles.push_back({corner, {}, fill});
  }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float heading = std::atan2(to.y - from.y, to.x - from.x);
  std::array<Vec2, 2 * kCapCorners> capsule;
  for (int i = 0; i < kCapCorners; ++i) {
    // Seven corners span the half circle in steps of 30 degrees. The opposite cap mirrors them, so
    // the 14 corners run round the outline in order, as the fan needs.
    const float angle = heading - kPi / 2 + kPi * static_cast<float>(i) / (kCapCorners - 1);
    const Vec2 spoke = Vec2(std::cos(angle), std::sin(angle)) * radius;
    capsule[i] = to + spoke;
    capsule[kCapCorners + i] = from - spoke;
  }
  drawSolidPolygon(capsule, color);
}

void DrawNode::drawPoint(Vec2 point, float size, Color4F color) {
  const Vec2 half(size / 2, size / 2);
  drawSolidRect(point - half, point + half, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F color) {
  lines.push_back({from, to, toPremultiplied(color)});
}

void DrawNode::drawRect(Vec2 corner, Vec2 opposite, Color4F color) {
  drawPolygon(cornersOf(corner, opposite), color);
}

void DrawNode::drawPolygon(std::span<const Vec2> closed, Color4F color) {
  // The modulo joins the last corner to the first; with no corners it is never evaluated.
  for (size_t i = 0; i < closed.size(); ++i) drawLine(closed[i], closed[(i + 1) % closed.size()], color);
}

void DrawNode::draw(Renderer& renderer, const Transform& transform) {
  const uint8_t opacity = getOpacity();
  if (opacity == 0) return;

  for (size_t i = 0; i < triangles.size(); i += 3) {
    // A copy, so that fading does not build up in the stored colours from frame to frame.
    std::array corners{triangles[i], triangles[i + 1], triangles[i + 2]};
    for (Vertex& corner : corners) corner.color = faded(corner.color, opacity);
    renderer.drawTriangles(corners, {}, transform);
  }

  for (const Line& line : lines) {
    // Transforming the ends first keeps the width independent of the node's scale.
    const Vec2 from = transform.apply(line.from);
    const Vec2 to = transform.apply(line.to);
    // A line without length has no direction, and its distance of 0 would be divided by below.
    if (from == to) continue;
    // Perpendicular to the line and half its width long: from (0, 0) to (10, 0) with width 2 it is
    // (0, 1).
    const Vec2 side = Vec2(from.y - to.y, to.x - from.x) * (lineWidth / 2 / from.distanceTo(to));
    const Color4 color = faded(line.color, opacity);
    renderer.drawQuad(
        {{from - side, {}, color}, {to - side, {}, color}, {to + side, {}, color}, {from + side, {}, color}},
        {}, {});
  }
}

}  // namespace engine
