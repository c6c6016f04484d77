// The menus around a puzzle that is really played.

#include "frontend/menu/bgs_slider_node.h"
#include "frontend/menu/tiles/picture_tile.h"
#include "level/level_layer.h"
#include "level/main_container.h"
#include "menu_test.h"
#include "player/layout_faults.h"
#include "player/puzzle_player.h"
#include "ui/layout/mox_layout.h"

using engine::Vec2;
using testing::ElementsAre;

namespace {

// A point in the window where the background shows; its colour, read before and after a choice,
// tells whether the picture on screen really changed.
constexpr Vec2 kBesideBoard{400, 750};

TEST_F(Menus, APuzzleIsLeftContinuedAndRestarted) {
  PuzzlePlayer hands(*this);
  player.Launch();
  player.PlayFromMenu(kForest, 2);
  const int given = hands.CountPlaced();
  // The board may start with pieces already placed, so just the difference is added: with 2 given,
  // 4 more make 6.
  hands.PlacePieces(6 - given);
  player.LeavePuzzle();
  EXPECT_TRUE(Menu().GetLayout()->GetButton("BUTTON_MAIN")->checked);
  EXPECT_THAT(PacksIn("Recent"), ElementsAre(kForest));
  // Six of 24 pieces are placed, and 6 / 24 is the 25% on the tile.
  EXPECT_THAT(TextsOn(player.ScrollToPicture(kForest, 2)), ElementsAre("25%", "24"));

  player.ContinuePuzzle();
  EXPECT_EQ(hands.CountPlaced(), 6);
  player.LeavePuzzle();

  player.PickPicture(kForest, 2);
  player.Tap("BUTTON_RESTART");
  player.WaitForPuzzle();
  EXPECT_LE(hands.CountPlaced(), 2);  // a new board starts with a piece or two
}

TEST_F(Menus, TheBackgroundPickerChangesTheBoardAndOpensOnTheChoice) {
  const auto openPicker = [this] {
    player.Tap("BUTTON_MENU");
    player.Tap("BUTTON_BACKGROUND");
    player.WaitFor("BUTTON_CLOSE");
    return Scene().bgsSlider->GetItems();
  };
  const auto isFramedGreen = [this](const engine::Node* item) {
    // Samples two units left of the item at half its height, since the frame lies outside the
    // item's box.
    return IsNear(ColorAt({BoxOf(item).x - 2, BoxOf(item).center().y}), {153, 230, 20, 255});
  };
  player.Launch();
  player.StartPuzzle(kFlowers, 1);
  const std::vector<BgsSliderItem*> items = openPicker();
  const int before = Me().bgPic;
  const engine::Color4 board = ColorAt(kBesideBoard);
  EXPECT_EQ(items.size(), Config().backgrounds.size());
  EXPECT_EQ(items[0]->GetBackgroundId(), before);
  EXPECT_TRUE(isFramedGreen(items[0]));
  EXPECT_THAT(FindLayoutFaults(Scene().bgsSlider), testing::IsEmpty());

  // Neither a press that slides ten units on another item nor a tap in the middle of the window
  // may count as a choice.
  Drag(CenterOf(items[1]), CenterOf(items[1]) + Vec2(10, 0));
  Tap({500, 400});
  RunFor(1);
  EXPECT_EQ(Me().bgPic, before);

  for (int i = 0; i < 3; ++i) Drag({900, 70}, {100, 70});
  RunFor(2);
  // However far the three strokes pull, the row stops with its last item 15 short of the right
  // edge.
  EXPECT_NEAR(BoxOf(items.back()).maxX(), 1024 - 15, 1);

  // The wheel scrolls the picker as far either way, and zooms no board under it.
  const float zoom = Scene().levelLayer->mainContainer->getScale();
  Roll({500, 70}, -1, 0, 40);
  RunFor(2);
  EXPECT_NEAR(BoxOf(items.front()).x, 15, 1);
  EXPECT_EQ(Scene().levelLayer->mainContainer->getScale(), zoom);
  Roll({500, 70}, 1, 0, 40);
  RunFor(2);
  EXPECT_NEAR(BoxOf(items.back()).maxX(), 1024 - 15, 1);
  // Kept as a number, because the picker is closed and opened again below and its items are then
  // fetched anew.
  const int chosen = items.back()->GetBackgroundId();
  Tap(items.back());
  RunFor(1);
  EXPECT_EQ(Me().bgPic, chosen);
  EXPECT_TRUE(isFramedGreen(items.back()));
  EXPECT_FALSE(IsNear(ColorAt(kBesideBoard), board));

  player.Tap("BUTTON_CLOSE");
  // The current background leads the row, so the one just picked from the far end must now be in
  // front.
  EXPECT_EQ(openPicker().front()->GetBackgroundId(), chosen);
}

}  // namespace
