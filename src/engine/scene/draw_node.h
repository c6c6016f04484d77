#pragma once

// A node of plain coloured shapes, kept until it is cleared. Its opacity fades them all.

#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class DrawNode : public Node {
 public:
  // The width of lines is in units of the screen, or of the render target: it does not scale with the node.
  explicit DrawNode(float lineWidth = 2) : lineWidth(lineWidth) {}

  float getLineWidth() const { return lineWidth; }
  void setLineWidth(float width) { lineWidth = width; }

  void clear();
  void drawSolidRect(Vec2 corner, Vec2 opposite, Color4F color);
  void drawSolidPolygon(std::span<const Vec2> convex, Color4F color);
  // A thick stroke with round ends, which does scale with the node.
  void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
  void drawPoint(Vec2 point, float size, Color4F color);
  void drawLine(Vec2 from, Vec2 to, Color4F color);
  void drawRect(Vec2 corner, Vec2 opposite, Color4F color);
  void drawPolygon(std::span<const Vec2> closed, Color4F color);

  void draw(Renderer& renderer, const Transform& transform) override;

 private:
  struct Line {
    Vec2 from, to;
    Color4 color;
  };

  std::vector<Vertex> triangles;
  std::vector<Line> lines;
  float lineWidth;
};

}  // namespace engine
