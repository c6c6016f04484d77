#pragma once

// An off-screen picture that nodes are drawn into, a unit to a pixel, at any moment of the frame. It starts
// transparent black.

#include "engine/render/image.h"

namespace engine {

class Node;

class RenderTarget {
 public:
  // Each side is brought into the range from 1 to what GL allows.
  RenderTarget(int width, int height);
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget();

  // Draws the node and its children at once, as if the target were the node's parent.
  void draw(Node& node);
  // Premultiplied RGBA, top row first.
  Image read() const;

 private:
  int width;
  int height;
  unsigned texture = 0;
  unsigned framebuffer = 0;
};

}  // namespace engine
