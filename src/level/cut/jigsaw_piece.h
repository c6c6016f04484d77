#pragma once

// One piece as it comes from the cutter: its outline in the picture, and its finished image.

#include <vector>

#include "engine/render/image.h"
#include "level/cut/jigsaw_edge.h"

struct JigsawPiece {
  // How much larger than `bounds` the image is; the outline lies in its middle.
  static constexpr engine::Size margin{16, 16};

  // Sets `bounds` and `center` from the outline.
  void Calculate();

  int row = 0;
  int col = 0;
  std::vector<JigsawGridPoint> outline;  // clockwise from the lower left corner, which is not repeated
  std::vector<JigsawGridPoint> corners;  // lower left, upper left, upper right, lower right
  engine::Rect bounds;
  engine::Vec2 center;
  engine::Image resultImage;  // premultiplied
};
