/*
 * Brackets the drawing of the subtree with a clip, popped even when the node is invisible.
 */
#include "engine/scene/clipping_node.h"

#include "engine/render/renderer.h"

namespace engine {

void ClippingNode::visit(Renderer& renderer, const Transform& parentTransform) {
  renderer.pushClip((parentTransform * getTransform()).boundsOf(stencil));
  Node::visit(renderer, parentTransform);
  renderer.popClip();
}

}  // namespace engine
