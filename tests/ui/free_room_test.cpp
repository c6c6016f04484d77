#include "ui/layout/free_room.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr Size kWindow{400, 200};

TEST(FreeRoom, FindsTheFreePlaceNearestToTheWantedOne) {
  // A wall up the middle, with a gap above it.
  const FreeRoom room(kWindow, {{180, 0, 40, 160}});
  const struct {
    Size box;
    Vec2 wanted;
    Vec2 center;
    int covered;
  } cases[] = {
      {{100, 40}, {60, 100}, {60, 100}, 0},     // free where it is wanted
      {{100, 40}, {195, 100}, {130, 100}, 0},   // pushed off the wall to the nearer side
      {{60, 36}, {200, 180}, {200, 180}, 0},    // in the gap above the wall
      {{400, 80}, {200, 40}, {200, 160}, 100},  // no room: it covers least, 40 x 40 of the wall
  };
  for (const auto& one : cases) {
    const std::optional<FreeRoom::Spot> spot = room.Find(one.box, one.wanted);
    ASSERT_TRUE(spot);
    EXPECT_NEAR(spot->center.x, one.center.x, FreeRoom::kCellSize) << one.box.width << "x" << one.box.height;
    EXPECT_NEAR(spot->center.y, one.center.y, FreeRoom::kCellSize) << one.box.width << "x" << one.box.height;
    EXPECT_EQ(spot->coveredCells, one.covered) << one.box.width << "x" << one.box.height;
  }
  EXPECT_FALSE(room.Find({401, 10}, {}));
}

}  // namespace
