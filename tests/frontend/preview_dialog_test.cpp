/*
 * Checks the puzzle options that come from a picture's shape, and the dialog in which the player
 * picks one. The plain tests call MakePuzzleOptions and RewardFor directly, and their numbers come
 * back in the dialog tests, which play through a launched game. Those tests prepare the profile or
 * a custom photo, open the dialog, tap its buttons, and then read the checked buttons, the texts,
 * the sounds or the level that starts.
 */
#include "frontend/dialogs/preview_dialog.h"

#include <gmock/gmock.h>

#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/files/files.h"
#include "frontend/dialogs/loading_dialog.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/tiles/pack_info_item.h"
#include "level/level_layer.h"
#include "player/game.h"
#include "ui/layout/mox_layout.h"

namespace {

using testing::ElementsAreArray;

// The shorter side is cut into 4, 6, 8, 10 and 12, and the longer side gets as many whole pieces
// of that size as fit. For 1024 x 768 in 8 rows a piece is 96 high, 1024 / 96 is 10.67, and the
// grid has 10 columns, not 11. A grid is rows first, so a portrait picture swaps the pair.
TEST(PuzzleOptions, FollowThePicturesShape) {
  const struct {
    engine::Size picture;
    std::vector<std::pair<int, int>> grids;
  } cases[] = {
      {{300, 200}, {{4, 6}, {6, 9}, {8, 12}, {10, 15}, {12, 18}}},
      {{200, 300}, {{6, 4}, {9, 6}, {12, 8}, {15, 10}, {18, 12}}},
      {{1024, 768}, {{4, 5}, {6, 8}, {8, 10}, {10, 13}, {12, 16}}},
      {{256, 256}, {{4, 4}, {6, 6}, {8, 8}, {10, 10}, {12, 12}}},
  };
  for (const auto& [picture, grids] : cases) {
    std::vector<std::pair<int, int>> made;
    for (const PuzzleSettings& option : MakePuzzleOptions(picture))
      made.emplace_back(option.rows, option.cols);
    EXPECT_EQ(made, grids);
  }
}

// What a plain solve has paid is taken off the turned one: the fifth option pays 15 plain, 23
// turned, and 23 - 15 = 8 turned after plain. A turned solve covers the plain one too, which then
// pays 0. The solved entries set no grid and still count for all five options, so RewardFor
// expects only solves of its own grid.
TEST(PuzzleOptions, PayNothingTwice) {
  const CompletedPuzzle plain{.rotate = false};
  const CompletedPuzzle turned{.rotate = true};
  const struct {
    bool rotate;
    std::vector<CompletedPuzzle> solved;
    std::vector<int> rewards;
  } cases[] = {
      {false, {}, {1, 2, 6, 9, 15}},      {true, {}, {2, 3, 9, 14, 23}},
      {false, {plain}, {0, 0, 0, 0, 0}},  {true, {plain}, {1, 1, 3, 5, 8}},
      {false, {turned}, {0, 0, 0, 0, 0}}, {true, {plain, turned}, {0, 0, 0, 0, 0}},
  };
  for (const auto& [rotate, solved, rewards] : cases) {
    std::vector<int> paid;
    for (const PuzzleSettings& option : MakePuzzleOptions({300, 200}))
      paid.push_back(option.RewardFor(rotate, solved));
    EXPECT_EQ(paid, rewards);
  }
}

// The first picture of the first pack is 3:2.
class Preview : public Game {
 protected:
  // From the pack view; returns the tile that was tapped.
  engine::Node* OpenFromTile() {
    // After an earlier close the pack view is still there and is used again.
    if (!Scene().packInfoLayer) Scene().ShowPackInfoLayer(1, ePreviewLineMode::Owned, {400, 300});
    RunFor(1);
    engine::Node* tile = Scene().packInfoLayer->GetItems().at(0);
    Tap(tile);
    player.WaitFor("BUTTON_PLAY");
    return tile;
  }

  // The pause lets the award change over before a test reads it.
  void Choose(const std::string& button) {
    player.Tap(button);
    RunFor(0.3f);
  }

  // Returns the handles in the order of the dialog's tree. The tests compare in order and expect
  // the number of pieces before the rotation.
  std::vector<std::string> Chosen() const {
    std::vector<std::string> handles;
    for (const MOXLayoutButton* button : NodesBelow<MOXLayoutButton>(Scene().previewDialog)) {
      if (button->checked) handles.push_back(button->item.var);
    }
    return handles;
  }

  // What the picture's corner says.
  std::string Award() const {
    // A node shrunk to scale 0 counts as not shown, whatever Sees says. If both marks were up, the
    // result would be a mix like 2solved, which matches no expectation.
    const auto shows = [this](const char* handle) {
      return player.Sees(handle) && player.Find(handle)->getScale() > 0;
    };
    return (shows("GROUP_AWARD") ? player.Read("TEXT_AWARDING") : "") +
           (shows("PIC_SOLVEDMAIN") ? "solved" : "");
  }

  void LeavePuzzle() {
    player.Tap("BUTTON_MENU");
    RunFor(0.5f);
    player.Tap("BUTTON_EXIT");
    player.WaitForMenu();
  }

  // Bound before the launch, so it relies on the instance keeping its address while the game
  // starts.
  Profile& profile = *Profile::GetInstance();
};

// The first size, 4 x 6, is solved plain beforehand. Turned, it therefore still pays 1, the 2 of a
// turned solve less the 1 already paid, while the 6 x 9 checked at the start pays its full 2.
TEST_F(Preview, TheChoiceShowsItsRewardAndStartsThatPuzzle) {
  player.Launch();
  profile.AddCompletedPuzzle(1, 1, 4, 6, 1, 60, false, eGameMode::Jigsaw, true);
  OpenFromTile();
  EXPECT_THAT(Chosen(), ElementsAreArray({"BUTTON_PIECES2", "BUTTON_ROTATION1"}));
  EXPECT_EQ(player.Read("TEXT_PIECES5"), "216");
  EXPECT_EQ(Award(), "2");
  EXPECT_TRUE(player.Sees("PIC_SOLVED1"));
  EXPECT_FALSE(player.Sees("PIC_SOLVED2"));
  EXPECT_FALSE(player.Sees("BUTTON_RESTART"));

  Choose("BUTTON_PIECES1");
  // The second tap hits a button that is already checked and must leave the choice as it is.
  Choose("BUTTON_PIECES1");
  EXPECT_EQ(Award(), "solved");
  EXPECT_EQ(sounds.Count("Coin2"), 0);

  Choose("BUTTON_ROTATION2");
  EXPECT_THAT(Chosen(), ElementsAreArray({"BUTTON_PIECES1", "BUTTON_ROTATION2"}));
  EXPECT_EQ(Award(), "1");
  EXPECT_FALSE(player.Sees("PIC_SOLVED1"));
  EXPECT_EQ(sounds.Count("Coin2"), 1);

  player.Tap("BUTTON_PLAY");
  player.WaitForPuzzle();
  // 4 x 6 pieces, so the puzzle follows the last choice and not the one the dialog opened with.
  EXPECT_EQ(Scene().levelLayer->regions.size(), 24u);
  EXPECT_TRUE(Scene().levelLayer->rotate);
  EXPECT_EQ(Scene().loadingDialog, nullptr);
}

// The saved puzzle is 8 x 12 and turned, the third size with the second rotation. Changing either
// one must take the offer back, and returning to both must restore it.
TEST_F(Preview, ASavedPuzzleIsOfferedOnlyForItsOwnChoice) {
  player.Launch();
  profile.AddOrUpdateProgress(1, 1, 8, 12, 0.25f, 1, true, eGameMode::Jigsaw, false);
  // The restart button and the percentage come and go with the offer, and exactly one of the two
  // captions shows.
  const auto offersToContinue = [this] {
    const bool offers = player.Sees("TEXT_CONTINUE");
    EXPECT_EQ(player.Sees("BUTTON_RESTART"), offers);
    EXPECT_EQ(player.Sees("TEXT_PROGRESS"), offers);
    EXPECT_NE(player.Sees("TEXT_PLAY"), offers);
    return offers;
  };

  player.OpenPreview(1, 1);
  EXPECT_THAT(Chosen(), ElementsAreArray({"BUTTON_PIECES3", "BUTTON_ROTATION2"}));
  EXPECT_TRUE(offersToContinue());
  EXPECT_EQ(player.Read("TEXT_PROGRESS"), "25%");
  Choose("BUTTON_ROTATION1");
  EXPECT_FALSE(offersToContinue());
  Choose("BUTTON_ROTATION2");
  EXPECT_TRUE(offersToContinue());
  Choose("BUTTON_PIECES4");
  EXPECT_FALSE(offersToContinue());
  player.Tap("BUTTON_CLOSE");

  // 8 x 11 is none of this picture's grids, so no choice can match the saved puzzle and nothing is
  // offered.
  profile.progresses.at(0).cols = 11;
  player.OpenPreview(1, 1);
  EXPECT_THAT(Chosen(), ElementsAreArray({"BUTTON_PIECES2", "BUTTON_ROTATION1"}));
  EXPECT_FALSE(offersToContinue());
}

// With the calendar fixed the draws repeat, so the comparison of two seeds at the end gives the
// same answer in each run.
TEST_F(Preview, ContinueKeepsTheCutAndRestartTakesTheTutorialAlong) {
  engine::setCalendar(1'700'000'000);  // which seeds the draws
  player.Launch();
  player.StartPuzzle(1, 1);
  const int seed = Scene().levelLayer->seed;
  LeavePuzzle();
  player.StartPuzzle(1, 1);
  EXPECT_EQ(Scene().levelLayer->seed, seed);
  LeavePuzzle();

  // Zero brings the tutorial up with the dialog, and opening it already moves the value to 1. The
  // layer is still there when Restart is tapped and must not stay over the new puzzle.
  profile.t3 = 0;
  player.OpenPreview(1, 1);
  EXPECT_NE(Scene().tutorialLayer, nullptr);
  EXPECT_EQ(profile.t3, 1);
  player.Tap("BUTTON_RESTART");
  player.WaitForPuzzle();
  EXPECT_NE(Scene().levelLayer->seed, seed);
  EXPECT_EQ(Scene().tutorialLayer, nullptr);
}

TEST_F(Preview, OnlyTheFirstOfPlayRestartAndCloseCounts) {
  player.Launch();
  // A saved puzzle brings up the restart button, which the second round needs.
  profile.AddOrUpdateProgress(1, 1, 4, 6, 0.25f, 1, false, eGameMode::Jigsaw, false);
  const auto tapInTurn = [this](std::initializer_list<const char*> handles) {
    std::vector<engine::Vec2> points;
    // Collects the points before the first tap, because a button may no longer be found once the
    // dialog is on its way out.
    for (const char* handle : handles) points.push_back(CenterOf(player.WaitFor(handle)));
    for (engine::Vec2 point : points) {
      Tap(point);
      // Not even a dialog that comes and goes wakes it up again.
      Scene().ShowRateMeDialog();
      Scene().CloseRateMeDialog();
    }
  };

  const engine::Node* tile = OpenFromTile();
  EXPECT_FALSE(tile->isVisible());
  tapInTurn({"BUTTON_CLOSE", "BUTTON_PLAY", "BUTTON_CLOSE"});
  RunFor(1);
  EXPECT_EQ(player.TopScreen(), Scene().packInfoLayer);
  EXPECT_EQ(Scene().loadingDialog, nullptr);
  EXPECT_TRUE(IsShown(tile));
  EXPECT_EQ(sounds.Count("PicIn"), 1);

  OpenFromTile();
  tapInTurn({"BUTTON_PLAY", "BUTTON_PLAY", "BUTTON_RESTART", "BUTTON_CLOSE"});
  player.WaitForPuzzle();
  // Searches the whole tree, so a second loading dialog would be found even if the scene no longer
  // pointed to it.
  EXPECT_THAT(NodesBelow<LoadingDialog>(&Scene()), testing::IsEmpty());
  EXPECT_EQ(profile.progresses.size(), 1u) << "Restart would have dropped it";
  EXPECT_EQ(sounds.Count("PicIn"), 1);
}

// The tile has left the scene before the dialog closes, so closing can't depend on it. The check
// follows the tap without a wait.
TEST_F(Preview, ClosesAfterItsTileHasGone) {
  player.Launch();
  auto* tile = engine::create<engine::Node>();
  tile->setContentSize({150, 100});
  Scene().addChild(tile);
  Scene().ShowPreviewDialog(1, 1, tile);
  tile->removeFromParent();

  player.Tap("BUTTON_CLOSE");
  EXPECT_EQ(Scene().previewDialog, nullptr);
}

// No thumbnail is written here, so the shape comes from the exported size: 400 x 600 gives 18 x 12
// = 216 pieces, where a square would give 144.
TEST_F(Preview, OffersThePicturesOwnCutsWithoutAThumbnail) {
  player.Launch();
  ConfigLoader::GetInstance()->ExportCustomPuzzle(1, 400, 600);
  player.OpenPreview(CUSTOM_PACK_UID, 1);
  EXPECT_EQ(player.Read("TEXT_PIECES5"), "216");
}

// A 3:2 picture in 216 pieces would pay 15 plain. For a photo the corner stays empty, with neither
// award nor solved mark, and no coin sounds.
TEST_F(Preview, APhotoPaysNothing) {
  player.Launch();
  ConfigLoader::GetInstance()->ExportCustomPuzzle(1, 400, 600);
  const PuzzlePack* photos = ConfigLoader::GetInstance()->GetPuzzlePack(CUSTOM_PACK_UID);
  photos->CreateLocalDir();
  ASSERT_TRUE(
      engine::files::write(photos->GetLocalThumbPath(1), encodeJpeg(SolidImage(200, 300, {200, 90, 40}))));

  player.OpenPreview(CUSTOM_PACK_UID, 1);
  Choose("BUTTON_PIECES5");
  EXPECT_EQ(player.Read("TEXT_PIECES5"), "216");
  EXPECT_EQ(Award(), "");
  EXPECT_EQ(sounds.Count("Coin2"), 0);
}

}  // namespace
