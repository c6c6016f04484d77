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
    std::int64_t covered;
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
    EXPECT_EQ(spot->tier, one.covered > 0 ? 1 : 0);
  }
  EXPECT_FALSE(room.Find({401, 10}, {}));
}

TEST(FreeRoom, ABoxWithoutRoomCoversWhatMattersLeast) {
  // From the left: a picture, a gap, words, a gap, a button, and no gap wide enough for the box.
  const std::vector<Rect> pictures{{0, 0, 120, 200}};
  const std::vector<Rect> words{{160, 0, 120, 200}};
  const std::vector<Rect> buttons{{320, 0, 80, 200}};
  const FreeRoom room(kWindow, {pictures, words, buttons});
  const std::optional<FreeRoom::Spot> spot = room.Find({60, 40}, {340, 100});
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->center.x, 130, FreeRoom::kCellSize) << "over the picture's edge, the nearest such place";
  EXPECT_EQ(spot->coveredCells, 5 * 10) << "it covers more of the picture than it must";
  EXPECT_EQ(spot->tier, 1);
  EXPECT_EQ(room.Find({200, 40}, {200, 100})->tier, 2) << "wider than the room beside the words";
  EXPECT_EQ(room.Find({360, 40}, {200, 100})->tier, 3);

  // Words wherever a button is not.
  const FreeRoom full(kWindow, {{{0, 0, 320, 200}}, buttons});
  EXPECT_NEAR(full.Find({60, 40}, {340, 100})->center.x, 290, FreeRoom::kCellSize) << "beside the button";
}

}  // namespace
