#pragma once

// The white frame that every thumbnail wears, in the rows, the pack view and the preview dialog.

#include "engine/scene/draw_node.h"

class ThumbnailFrame : public engine::DrawNode {
 public:
  // A frame in the colour and the thickness that suit the resolution, added behind the picture.
  static ThumbnailFrame* AddTo(engine::Node* picture);

  // Draws the frame anew around its parent. `thickness` is in the parent's own units.
  void Paint(engine::Color4F color, float thickness);
};
