/*
 * Checks how the main scene stacks its screens and moves its backdrop. A show call puts a screen
 * on top and takes input from those below; a close call hands input back at once, while the closed
 * screen itself is removed a frame later or after shrinking. Many checks therefore stand between a
 * close and the next Step, where the old screen still exists but must no longer count.
 */
#include <gmock/gmock.h>

#include "core/particles/eng_particles_node.h"
#include "data/profile.h"
#include "frontend/app/native_entries.h"
#include "frontend/dialogs/message_boxes.h"
#include "frontend/dialogs/money_dialog.h"
#include "frontend/dialogs/rate_me_dialog.h"
#include "frontend/dialogs/stat_dialog.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/pack_info_layer.h"
#include "level/coin_sprite.h"
#include "level/level_layer.h"
#include "player/game.h"
#include "ui/layout/mox_layout.h"

namespace {

using engine::Vec2;

using LayerStack = Game;
using Backdrop = Game;

TEST_F(LayerStack, AClosedScreenHandsOverAtOnceAndGoesLater) {
  player.Launch();
  MainMenu* menu = Scene().mainMenu;
  Scene().ShowStatDialog();
  EXPECT_FALSE(menu->IsEnabled());
  EXPECT_FALSE(menu->isVisible());

  Scene().CloseStatDialog();
  EXPECT_TRUE(menu->IsEnabled());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_FALSE(Scene().statDialog->IsEnabled());
  Step();
  EXPECT_EQ(Scene().statDialog, nullptr);

  Scene().ShowPackInfoLayer(1, ePreviewLineMode::Owned, {400, 300});
  RunFor(0.5f);
  // The view takes between 0.2 and 0.3 s to shrink away. The menu does not wait for that and is
  // enabled at once.
  Scene().ClosePackInfoLayer(false);
  EXPECT_TRUE(menu->IsEnabled());
  RunFor(0.2f);
  EXPECT_NE(Scene().packInfoLayer, nullptr) << "still shrinking";
  RunFor(0.1f);
  EXPECT_EQ(Scene().packInfoLayer, nullptr);
}

TEST_F(LayerStack, NoScreenIsOrphanedByASecondShow) {
  player.Launch();
  native::ShowRaterDialogNative();
  native::ShowRaterDialogNative();
  Step();
  EXPECT_EQ(NodesBelow<RateMeDialog>(&Scene()).size(), 1u);

  // One that is closing makes way for a new one, and does not take the slot with it.
  Scene().CloseRateMeDialog();
  // Shown before the closed dialog is removed, so for a moment there are two. When the old one
  // goes, it must not clear the slot that now holds the new one.
  Scene().ShowRateMeDialog();
  Step();
  EXPECT_THAT(NodesBelow<RateMeDialog>(&Scene()), testing::ElementsAre(Scene().rateMeDialog));
  EXPECT_FALSE(Scene().mainMenu->IsEnabled());

  player.Tap("BUTTON_LATER");
  EXPECT_EQ(player.TopScreen(), Scene().mainMenu);
  EXPECT_TRUE(Scene().mainMenu->IsEnabled());
}

TEST_F(LayerStack, OnlyTheTopScreenTakesInputWhateverClosesBelowIt) {
  player.Launch();
  MainMenu* menu = Scene().mainMenu;
  Scene().ShowPackInfoLayer(1, ePreviewLineMode::Owned, {400, 300});
  // No frame passes before the coin shop opens, so the pack view is still shrinking below it. Its
  // end must not wake the menu under the shop.
  Scene().ClosePackInfoLayer(false);
  Scene().ShowMoneyDialog();
  EXPECT_FALSE(menu->IsEnabled());
  EXPECT_FALSE(menu->isVisible());
  Tap(CenterOf(menu->GetLayout()->GetLayoutItem("BUTTON_SETTINGS")));
  EXPECT_EQ(Scene().settingsDialog, nullptr) << "the menu is covered";
  Scene().CloseMoneyDialog();
  EXPECT_TRUE(menu->IsEnabled()) << "though the pack view is still between them";
  RunFor(0.5f);

  Scene().ShowStatDialog();
  Scene().ShowRateMeDialog();
  // A dialog is closed from under another one. Input stays with the rating dialog, and the menu
  // gets it only when that closes too.
  Scene().CloseStatDialog();
  Step();
  EXPECT_FALSE(menu->IsEnabled());
  player.Tap("BUTTON_LATER");
  EXPECT_TRUE(menu->IsEnabled());
  EXPECT_TRUE(menu->isVisible());
}

TEST_F(LayerStack, ACoveredDialogForgetsItsFingers) {
  player.Launch();
  player.Tap("BUTTON_LEVEL");
  const Vec2 close = CenterOf(player.WaitFor("BUTTON_CLOSE"));

  // A tap counts only if the dialog was on top for both press and release. Covering it in between
  // cancels the press, even if it is uncovered before the finger lifts.
  Press(close);
  Scene().ShowRateMeDialog();
  Scene().CloseRateMeDialog();
  Release();
  EXPECT_NE(Scene().statDialog, nullptr) << "covered while the finger was down";

  Scene().ShowRateMeDialog();
  Press(close);
  Scene().CloseRateMeDialog();
  Release();
  EXPECT_NE(Scene().statDialog, nullptr) << "the finger came down while it was covered";

  Tap(close);
  EXPECT_EQ(Scene().statDialog, nullptr);
}

TEST_F(LayerStack, ALevelReplacesTheMenusAndTheBackdropUntilItCloses) {
  player.Launch();
  Profile& profile = *Profile::GetInstance();
  // Saved at 5 by 7, while the level below opens at 4 by 6, so the saved state cannot be used and
  // is dropped.
  profile.AddOrUpdateProgress(1, 1, 5, 7, 0.5f, 1, false, eGameMode::Jigsaw, false);
  Scene().ShowPackInfoLayer(1, ePreviewLineMode::Owned, {400, 300});

  Scene().ShowLevel(1, 1, 7, 4, 6, false, eGameMode::Jigsaw, eInitMode::Default, false, 1, 1);
  EXPECT_EQ(Scene().mainMenu, nullptr);
  EXPECT_EQ(Scene().packInfoLayer, nullptr);
  EXPECT_FALSE(Scene().bgSprite->isVisible());
  EXPECT_FALSE(Scene().levelLayer->IsEnabled());
  EXPECT_THAT(profile.progresses, testing::IsEmpty()) << "it was of another size";
  EXPECT_GT(profile.accessTime[1], 0);

  // Opened while the puzzle is still loading. The level becoming ready must not take input from
  // the dialog on top.
  native::ShowRaterDialogNative();
  player.WaitForPuzzle();
  EXPECT_FALSE(Scene().levelLayer->IsEnabled()) << "ready, but under a dialog";
  player.Tap("BUTTON_LATER");
  EXPECT_TRUE(Scene().levelLayer->IsEnabled());

  Scene().CloseLevel();
  Scene().ShowMainMenu();
  Step();
  EXPECT_EQ(Scene().levelLayer, nullptr);
  EXPECT_TRUE(Scene().bgSprite->isVisible());
  EXPECT_TRUE(Scene().mainMenu->IsEnabled());
}

TEST_F(Backdrop, FollowsADragAsFarAsItsMarginAndStillCoversTheWindow) {
  player.Launch();
  const engine::Node* sky = Scene().bgSprite;
  Scene().MoveParallax({100, -50});
  // The layers follow the drag at different rates: the sky moves 2% of it, the fireflies 3% and
  // the grass 4%. So 100, -50 shifts the sky by 2, -1 from its start at 512, 0.
  EXPECT_TRUE(IsNear(sky->getPosition(), {514, -1}));
  EXPECT_TRUE(IsNear(Scene().fireflies->getPosition(), {515, 382.5f}));
  EXPECT_TRUE(IsNear(Scene().grassSprite->getPosition(), {516, -2}));

  for (int move = 0; move < 50; ++move) Scene().MoveParallax({100, 50});
  EXPECT_TRUE(IsNear(sky->getPosition(), {526, 10}));
  EXPECT_TRUE(IsNear(Scene().grassSprite->getPosition(), {540, 20}));
  const engine::Rect window({}, engine::windowSize());
  // If the sky left a strip along one edge bare, the shared area would be smaller than the window
  // and its center would be off.
  EXPECT_TRUE(IsNear(sky->getBoundingBox().intersection(window).center(), window.center()));

  // The way back starts at once, from 526 to 524. The distance dragged beyond the margin is not
  // stored up.
  Scene().MoveParallax({-100, 0});
  EXPECT_TRUE(IsNear(sky->getPosition(), {524, 10}));
}

TEST_F(Backdrop, StreaksAndCoinAwardsClearUpAfterThemselves) {
  player.Launch();
  // Counted before the effects, so that anything they leave behind in the scene shows up as a
  // difference at the end.
  const size_t children = Scene().getChildren().size();
  Scene().ShowMoneyEffect(2.6f);
  Scene().ShowMoneyEffect(100);
  RunFor(1);

  std::vector<std::string> amounts;
  for (CoinSprite* coin : NodesBelow<CoinSprite>(&Scene())) {
    EXPECT_GT(CenterOf(coin).y, 384 + 50);
    EXPECT_NE(coin->trail->instance, nullptr);
    amounts.push_back(NodesBelow<MOXFont>(coin->getParent()).at(0)->currentText);
  }
  // The amount is shown rounded, 2.6 as 3, and two awards running together keep their own labels.
  EXPECT_THAT(amounts, testing::ElementsAre("3", "100"));

  RunFor(1.8f);
  EXPECT_THAT(NodesBelow<CoinSprite>(&Scene()), testing::IsEmpty());
  RunFor(15);
  EXPECT_EQ(Scene().getChildren().size(), children);
}

}  // namespace
