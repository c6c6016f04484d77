/*
 * Appends points to a cut line; on a repeated position the later type wins, so a corner landing on
 * a tab point still counts.
 */
#include "level/cut/jigsaw_edge.h"

#include "engine/base/log.h"

void JigsawEdge::AddPoint(const JigsawGridPoint& point) {
  if (!points.empty() && points.back().Position() == point.Position()) {
    points.back().type = point.type;
    engine::log("retype");
    return;
  }
  points.push_back(point);
}
