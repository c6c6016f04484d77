/*
 * Measures a piece by its outline's extremes; an empty outline leaves the bounds and centre as
 * they were.
 */
#include "level/cut/jigsaw_piece.h"

#include <algorithm>

void JigsawPiece::Calculate() {
  if (outline.empty()) return;
  const auto [left, right] = std::ranges::minmax(outline, {}, &JigsawGridPoint::x);
  const auto [bottom, top] = std::ranges::minmax(outline, {}, &JigsawGridPoint::y);
  bounds = {left.x, bottom.y, right.x - left.x, top.y - bottom.y};
  center = bounds.center();
}
