#pragma once

// Shows its children only inside a rectangle of its own space. It may be moved, scaled and nested; turned,
// it clips to the rectangle's upright bounds.

#include "engine/scene/node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  explicit ClippingNode(const Rect& stencil) : stencil(stencil) {}

  void visit(Renderer& renderer, const Transform& parentTransform) override;

 private:
  Rect stencil;
};

}  // namespace engine
