/*
 * Plays puzzles by touch and mouse and checks the rules of the board: which pieces wait and where,
 * when a piece snaps home or joins a neighbour, how turning works, and what is scored and saved.
 * The hands helper picks up, carries, turns and drops pieces; the tests then let the game run,
 * because pieces go on moving after the finger has gone. The last tests leave or close levels and
 * look for textures, records and levels left behind.
 */
#include <algorithm>

#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/calendar.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/platform/mouse_fingers.h"
#include "engine/render/texture.h"
#include "level/level_fixture.h"
#include "player/layout_faults.h"
#include "ui/layout/mox_layout.h"

using engine::Vec2;

namespace {

class SolvingByTouch : public Jigsaw, public testing::WithParamInterface<Puzzle> {};

TEST_P(SolvingByTouch, EarnsCoinsExperienceAndARecord) {
  const Puzzle& puzzle = GetParam();
  Start(puzzle);
  const Profile& profile = *Profile::GetInstance();
  const double coins = profile.coins;
  const double exp = profile.exp;
  // Pieces placed from the start earn nothing: with 2 of 24 in place, 22 are left and the score
  // below must be 220.
  const int toPlace = puzzle.rows * puzzle.cols - hands.CountPlaced();

  hands.Solve();

  for (const PuzzleRegion* piece : Level().regions) {
    // Compared exactly, since a snapped piece has to be set to its place and not merely come near
    // it.
    EXPECT_EQ(piece->getPosition(), piece->homePos);
    EXPECT_EQ(piece->getRotation(), 0);
  }
  EXPECT_EQ(Level().levelScore, 10 * toPlace);
  EXPECT_EQ(profile.coins, coins + puzzle.reward);
  EXPECT_GT(profile.exp, exp);
  ASSERT_EQ(profile.completedPuzzles.size(), 1u);
  EXPECT_EQ(profile.completedPuzzles[0].rotate, puzzle.rotate);
  EXPECT_EQ(profile.completedPuzzles[0].time, static_cast<int64_t>(Level().levelTimer));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SolvingByTouch,
                         testing::Values(Puzzle{}, Puzzle{.rotate = true}, Puzzle{.rows = 12, .cols = 18},
                                         Puzzle{.rows = 12, .cols = 18, .rotate = true}),
                         [](const auto& info) {
                           return std::to_string(info.param.rows * info.param.cols) +
                                  (info.param.rotate ? "Turned" : "Upright");
                         });

TEST_F(Jigsaw, TheNeighboursOfPlacedPiecesWaitInAColumn) {
  Start({.rows = 6, .cols = 9});
  EXPECT_EQ(Scene().loadingDialog, nullptr);
  // The first round sees the board as it opens, the second after three more placed pieces have
  // changed who waits.
  for (int round = 0; round < 2; ++round) {
    for (const PuzzleRegion* piece : Level().regions) {
      // A distance of 1 means a common side; diagonal neighbours have 2 and do not count.
      const bool due =
          !piece->isPlaced && std::ranges::any_of(Level().regions, [&](const PuzzleRegion* other) {
            return other->isPlaced &&
                   std::abs(other->row - piece->row) + std::abs(other->col - piece->col) == 1;
          });
      EXPECT_EQ(piece->inNewZone, due);
      EXPECT_EQ(piece->isVisible() && piece->imageSprite->getOpacity() == 255, due || piece->isPlaced);
    }
    // The first piece that would come near the buttons waits below the window, with those after it.
    const float buttons = BoxOf(Level().buttonsLayout->GetLayoutItem("PIC_MENUBASE")).maxY();
    // The column starts 50 below the top of the window, at 718, and leaves gaps of 20. A piece 100
    // high reaches down to 618, so the next starts at 598.
    float top = 768 - 50;
    for (const PuzzleRegion* piece : Level().newZoneRegions) {
      const engine::Rect box = BoxOf(piece->imageSprite);
      // A top of 0 puts the piece's upper edge on the window's lower edge. From then on top is no
      // longer positive, so the pieces after it simply follow on further down.
      if (top > 0 && top - box.height < buttons + 10) top = 0;
      EXPECT_NEAR(box.maxY(), top, 0.1);
      EXPECT_GT(box.x, 1024 - 120);
      top = box.y - 20;
    }
    hands.PlacePieces(3);
    hands.WaitForRest();
  }
}

// A window this wide gets the fine pictures, whose cells are twice as many pixels across. Turned every way,
// pieces with their knobs on several sides lie whole in the strip, knobs and all.
TEST_F(Jigsaw, TurnedPiecesWaitWholeInTheStripOfALargeWindow) {
  player.Launch({.width = 1536, .height = 864});
  const Puzzle puzzles[] = {{.pic = 4, .rows = 4, .cols = 6, .rotate = true, .seed = 1},
                            {.pic = 4, .rows = 6, .cols = 9, .rotate = true, .seed = 4},
                            {.pic = 1, .rows = 4, .cols = 6, .rotate = true, .seed = 1}};
  for (const Puzzle& puzzle : puzzles) {
    SCOPED_TRACE(engine::format("picture %d, %d pieces", puzzle.pic, puzzle.rows * puzzle.cols));
    hands.Open(puzzle);
    hands.WaitForRest();
    const float stripLeft = Level().newZoneNode->getPositionX();
    int inView = 0;
    for (const PuzzleRegion* piece : Level().newZoneRegions) {
      if (BoxOf(piece->imageSprite).maxY() < 1) continue;  // it waits below the window
      ++inView;
      float left = engine::windowSize().width;
      float right = 0;
      // The outline is measured instead of the image's box, as the clear corners of a turned image
      // may reach further than the piece.
      for (const Vec2 point : piece->hitOutline) {
        left = std::min(left, piece->toWorld(point).x);
        right = std::max(right, piece->toWorld(point).x);
      }
      EXPECT_GE(left, stripLeft) << "piece " << piece->row << "," << piece->col << " turned by "
                                 << piece->getRotation() << " reaches over the board";
      EXPECT_LE(right, engine::windowSize().width)
          << "piece " << piece->row << "," << piece->col << " turned by " << piece->getRotation()
          << " is cut at the window's edge";
    }
    EXPECT_GE(inView, 4);
  }
}

TEST_F(Jigsaw, APiecePutBackJoinsTheQueueWhereItIsDropped) {
  Start();
  std::vector<PuzzleRegion*> expected = Level().newZoneRegions;
  PuzzleRegion* piece = expected[0];
  const float waitingScale = piece->getScale();
  hands.MovePiece(piece, OffThePicture());
  hands.WaitForRest();
  EXPECT_EQ(Level().fieldRegions, std::vector{piece});
  EXPECT_EQ(piece->getScale(), 1);

  // Dropped between the two pieces that now lead the queue, it has to become the second, which is
  // what swapping the first two expects.
  hands.MovePiece(piece, (hands.WhereIs(expected[1]) + hands.WhereIs(expected[2])) / 2);
  hands.WaitForRest();
  std::swap(expected[0], expected[1]);
  EXPECT_EQ(Level().newZoneRegions, expected);
  EXPECT_TRUE(Level().fieldRegions.empty());
  EXPECT_FLOAT_EQ(piece->getScale(), waitingScale);
}

TEST_F(Jigsaw, APieceSnapsOnlyNearHomeAndNearlyUpright) {
  Start({.rotate = true});
  // Distance and angle both have to fit. Upright at 0.8 of a cell is too far; at 0.3 of a cell the
  // piece stays loose when left at 110 or 180 degrees and snaps at 300. The angles before the last
  // are merely passed through.
  const struct {
    float cellsFromHome;
    std::vector<float> turns;
    bool snaps;
  } cases[] = {
      {0.8f, {0}, false}, {0.3f, {110}, false}, {0.3f, {170, 300, 60, 180}, false}, {0.3f, {300}, true}};
  PuzzleRegion* piece = hands.NextPiece();
  const Vec2 home = hands.HomeOf(piece);
  const Vec2 aside(home.x < 450 ? 1 : -1, 0);
  // The cases share one piece, so the snapping one has to be last.
  for (const auto& [cellsFromHome, turns, snaps] : cases) {
    hands.PickUp(piece);
    hands.CarryTo(home + aside * 300);
    for (const float degrees : turns) hands.TurnTo(degrees);
    // The finger moves in the window, so the cell's size on the board is scaled by minZoom.
    hands.CarryTo(home + aside * (cellsFromHome * Level().cellSize.width * Level().minZoom));
    hands.Drop();
    RunFor(1.5f);
    ASSERT_EQ(piece->isPlaced, snaps) << "turned by " << piece->getRotation();
  }
}

TEST_F(Jigsaw, APieceCarriedOverItsPlaceStopsTurningWhenTheFingerRests) {
  Start({.rotate = true});
  PuzzleRegion* piece = hands.NextPiece();
  const Vec2 home = hands.HomeOf(piece);
  hands.PickUp(piece);
  hands.CarryTo(home + Vec2(home.x < 450 ? 300 : -300, 0));
  hands.TurnTo(30);  // near enough upright for the springs to take hold on the way
  Slide(home, 10);
  Slide(home + Vec2(0, home.y < 384 ? 250 : -250), 8);
  RunFor(0.5f);
  const float rotation = piece->getRotation();
  RunFor(0.5f);
  EXPECT_NEAR(piece->getRotation(), rotation, 2);
  EXPECT_FALSE(piece->isPlaced);
}

TEST_F(Jigsaw, APieceHeldStillByItsCornerSnapsWhenItIsLetGo) {
  Start();
  PuzzleRegion* piece = hands.NextPiece();
  hands.MovePiece(piece, OffThePicture());
  hands.WaitForRest();
  // Nine tenths of the way from the centre to a corner. Adding grip to the finger's target as well
  // brings the piece's centre, not the finger, to 15 beside home.
  const Vec2 grip = (piece->toWorld(piece->vertices[2]) - hands.WhereIs(piece)) * 0.9f;
  Press(hands.WhereIs(piece) + grip);
  Slide(hands.HomeOf(piece) + grip + Vec2(15, 0), 30);
  RunFor(2);
  Release();
  EXPECT_TRUE(RunUntil([&] { return piece->isPlaced; }, 1));
}

TEST_F(Jigsaw, NeighboursJoinWhateverTurnsTheyHaveMadeAndGoHomeTogether) {
  // The clock seeds the backdrop's draws, which fall among the level's: it decides which pieces wait and how
  // they are turned, and a long carry swings some of them further round the finger than others.
  engine::setCalendar(1'700'000'000);
  Start({.rows = 6, .cols = 9, .rotate = true});
  const auto [first, second] = TwoWaitingNeighbours();
  hands.PickUp(Reach(second));
  hands.CarryTo(engine::windowSize().center());
  // Goes round by steps to 353 degrees, almost upright but with nearly a full turn behind it. The
  // check for more than 300 below makes sure the angle was not folded back to about -7.
  for (const float degrees : {170, 260, 353}) hands.TurnTo(degrees);
  hands.CarryTo({1000, 700});
  hands.Drop();
  hands.WaitForRest();
  ASSERT_GT(second->getRotation(), 300);

  LayTogether(first, second);
  ASSERT_TRUE(first->HasConnections());
  EXPECT_TRUE(first->HasRealSharedEdge(second, 2, 2));
  EXPECT_GT(second->getRotation(), 300);

  hands.Place(first);
  EXPECT_TRUE(RunUntil([&] { return second->isPlaced; }, 1));
  EXPECT_FALSE(second->HasConnections());
}

// As when something lies in its place and the pair must be lifted off it: every piece of the pair feels the
// pull home, and all of it must yield to the finger.
TEST_F(Jigsaw, AJoinedPairDrawnToItsPlaceCanBeCarriedOffAgain) {
  Start();
  const auto [first, second] = TwoWaitingNeighbours();
  LayTogether(first, second);
  hands.PickUp(first);
  const Vec2 home = hands.HomeOf(first);
  const float cell = Level().cellSize.height * Level().minZoom;
  // At 0.3 of a cell a piece let go would snap, as the cases above show, so the pull is at work
  // here.
  hands.CarryTo(home + Vec2(0, home.y < 384 ? 0.3f : -0.3f) * cell);
  const Vec2 away = home + Vec2(0, home.y < 384 ? 2.0f : -2.0f) * cell;
  hands.CarryTo(away);
  EXPECT_LT(hands.WhereIs(first).distanceTo(away), 0.1f * cell);
  // The neighbour's centre lies about one cell from the first, which leaves it half a cell of lag.
  EXPECT_LT(hands.WhereIs(second).distanceTo(away), 1.5f * cell);
  hands.Drop();
  hands.WaitForRest();
  ASSERT_FALSE(first->isPlaced || second->isPlaced);

  hands.Place(first);
  EXPECT_TRUE(RunUntil([&] { return second->isPlaced; }, 1));
}

TEST_F(Jigsaw, TheScoreShowsAndFallsWithTimeOnTheBoard) {
  Start();
  hands.PlacePieces(1);
  EXPECT_EQ(player.Read("TEXT_SCORE"), "10");

  PuzzleRegion* slow = hands.NextPiece();
  hands.MovePiece(slow, OffThePicture());
  RunFor(35);
  const double bonus = Level().levelExp;
  hands.Place(slow);
  // 10 for the first piece and 7 for the one that lay on the board for 35 seconds.
  EXPECT_EQ(player.Read("TEXT_SCORE"), "17");
  // The slow piece brings no bonus, whereas the quick one below adds 0.24.
  EXPECT_EQ(Level().levelExp, bonus);
  EXPECT_EQ(player.Read("TEXT_TIME").substr(0, 4), "00:3");

  hands.WaitForRest();
  PuzzleRegion* quick = hands.NextPiece();
  hands.PickUp(quick);
  Slide(hands.HomeOf(quick), 2);
  Step(20);
  hands.Drop();
  ASSERT_TRUE(RunUntil([&] { return quick->isPlaced; }, 1));
  EXPECT_DOUBLE_EQ(Level().levelExp, bonus + 0.24);
  EXPECT_TRUE(player.Sees("GROUP_STRIKE"));
}

TEST_F(Jigsaw, TheRightMouseButtonTurnsAHeldPiece) {
  player.Launch();
  // Large and small pieces must turn alike: 105 pixels to the right make about 90 degrees for
  // both.
  for (const int rows : {4, 12}) {
    hands.Open({.rows = rows, .cols = rows * 3 / 2, .rotate = true});
    PuzzleRegion* piece = hands.NextPiece();
    engine::MouseFingers mouse;
    Vec2 cursor = hands.WhereIs(piece);
    const auto moveBy = [&](Vec2 way) {
      for (int frame = 0; frame < 20; ++frame) {
        mouse.move(cursor += way / 20);
        Step();
      }
      Step(8);
    };
    mouse.pressLeft(cursor);
    moveBy(Vec2(450, 384) - cursor);
    const float before = piece->getRotation();
    mouse.pressRight(cursor);
    moveBy({105, 0});
    EXPECT_NEAR(piece->getRotation() - before, 90, 8);
    // While the right button is down the cursor turns the piece and does not carry it.
    EXPECT_TRUE(IsNear(hands.WhereIs(piece), {450, 384}, 5));
    mouse.releaseRight(cursor);
    Step(20);
    EXPECT_NEAR(piece->getRotation() - before, 90, 8);
    mouse.releaseLeft(cursor);
  }
}

TEST_F(Jigsaw, APuzzleWithoutAUsablePictureLeadsBackToTheMenu) {
  Start();
  hands.PlacePieces(1);
  // Something has to be saved first, or the comparison at the end could not show that a failed
  // start leaves it untouched.
  Level().SaveProgress();
  const PuzzlePack& pack = *ConfigLoader::GetInstance()->GetPuzzlePack(1);
  const std::string saved = engine::files::read(pack.GetPackProfilePath());
  AddAsset(pack.GetLocalPicPath(1), "no picture");

  for (const int pic : {1, 999}) {
    hands.BeginToOpen({.pic = pic});
    Step(5);
    EXPECT_EQ(Scene().levelLayer, nullptr);
    EXPECT_EQ(Scene().loadingDialog, nullptr);
    player.WaitForMenu();
  }
  EXPECT_EQ(engine::files::read(pack.GetPackProfilePath()), saved);
  EXPECT_EQ(Profile::GetInstance()->progresses.size(), 1u);
}

TEST_F(Jigsaw, ALeftLevelLeavesNoPieceInTheTextureCache) {
  Start();
  // The keys are taken while the level lives, and found in the cache first, as a wrong key would
  // make the checks at the end pass for nothing.
  const std::string first = Level().PieceTextureKey(0, 0);
  const std::string last = Level().PieceTextureKey(Level().rows - 1, Level().cols - 1);
  ASSERT_TRUE(engine::textures::find(first));
  ASSERT_TRUE(engine::textures::find(last));

  player.Tap("BUTTON_MENU");
  player.Tap("BUTTON_EXIT");
  player.WaitForMenu();
  Step(2);
  EXPECT_EQ(CountLogged("Level destructor"), 1);
  EXPECT_EQ(engine::textures::find(first), nullptr);
  EXPECT_EQ(engine::textures::find(last), nullptr);
}

TEST_F(Jigsaw, ALevelNeedsNoBackgroundAndMayBeClosedWhileItIsCut) {
  player.Launch();
  Profile::GetInstance()->bgPic = 999;
  hands.BeginToOpen();
  Step(5);
  // Five frames after the start, the level and its loading dialog are closed from outside, and the
  // level must be destroyed exactly once.
  Scene().CloseLevel();
  Scene().CloseLoadingDialog();
  Step(2);
  EXPECT_EQ(CountLogged("Level destructor"), 1);

  hands.Open();
  // With bgPic set to 999, this asks a running level for the background it cannot have.
  Level().UpdateBgPic();
  hands.PlacePieces(1);
  Screenshot();
}

}  // namespace
