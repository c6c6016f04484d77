/*
 * Plays a jigsaw level through the fixture's hands, saves it, and checks what the next opening
 * makes of the save. Some tests reopen the save as play left it; others build or edit its JSON
 * between the writing and the next hands.Open(), so that the restore meets values that play alone
 * would hardly produce. The file they rewrite is the one ProgressPath() names, where entries sit
 * under "progresses" with keys such as "1_1".
 */
#include <algorithm>
#include <regex>

#include "data/config_loader.h"
#include "data/json.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "level/framed_pic.h"
#include "level/level_fixture.h"
#include "player/layout_faults.h"

namespace {

std::string ProgressPath() { return ConfigLoader::GetInstance()->GetPuzzlePack(1)->GetPackProfilePath(); }

TEST_F(Jigsaw, AnUnfinishedPuzzleSurvivesARestart) {
  const Puzzle puzzle{.rows = 6, .cols = 9, .rotate = true};
  const auto look = [&] { return hands.LookAtBoard() + player.Read("TEXT_SCORE"); };
  // The lambda returns nothing because ASSERT_TRUE leaves by a plain return, so the noted board
  // travels through the reference parameter.
  const std::string before = BeforeRestart([&](std::string& notes) {
    hands.Open(puzzle);
    hands.PlacePieces(22);
    const auto [first, second] = TwoWaitingNeighbours();
    LayTogether(first, second);
    ASSERT_TRUE(first->HasConnections());
    hands.PickUp(Level().newZoneRegions.front());
    hands.CarryTo(OffThePicture() + engine::Vec2(-300, 20));
    hands.Drop();
    // The board is noted only once the dropped piece lies still; a position taken in flight could
    // not be matched later.
    hands.WaitForRest();
    notes = look();
  });

  // The puzzle is asked for with the next seed, so an equal board shows that the saved cut wins
  // over the requested one.
  Puzzle withAnotherSeed = puzzle;
  ++withAnotherSeed.seed;
  Start(withAnotherSeed);
  EXPECT_EQ(look(), before);
  EXPECT_GT(Level().levelTimer, 10);
  // Progress is the placed share of the 6 x 9 = 54 pieces.
  EXPECT_FLOAT_EQ(Profile::GetInstance()->GetPuzzleProgress(1, 1)->progress, hands.CountPlaced() / 54.0f);

  hands.Solve();
  // Completing the puzzle must remove its entry both from the file and from the profile, or a
  // finished board would be restored.
  EXPECT_EQ(engine::files::read(ProgressPath()), R"({"progresses":{}})");
  EXPECT_TRUE(Profile::GetInstance()->progresses.empty());
}

TEST_F(Jigsaw, ASaveFromBeforeThePiecesAreHandedOutCanBePlayed) {
  player.Launch();
  hands.BeginToOpen();
  player.WaitUntil("the puzzle is cut", [&] { return Level().levelRunning; });
  // Guards the moment under test: the level already runs, but no piece has reached the zone yet.
  ASSERT_TRUE(Level().newZoneRegions.empty());
  Level().SaveProgress();

  hands.Open();
  hands.Solve();
}

TEST_F(Jigsaw, AGroupOfFourComesBackWhole) {
  Start();
  // The middle of the bottom row lies joined above its place, and all else is done.
  const auto inGroup = [](const PuzzleRegion* piece) {
    return piece->row == 0 && piece->col >= 1 && piece->col <= 4;
  };
  json::Document document;
  json::Builder entry = json::Builder(document).AddObject("progresses").AddObject("1_1");
  // The seed is that of the running level, so the home positions read below belong to the cut that
  // the restore will make.
  entry.Add("rows", 4).Add("cols", 6).Add("seed", Level().seed);
  json::Builder regions = entry.AddArray("regions");
  for (const PuzzleRegion* piece : Level().regions) {
    // All four get the same offset from their homes, so they keep their places relative to one
    // another and still fit together.
    const engine::Vec2 position = piece->homePos + Level().fieldOffset + engine::Vec2(0, 300);
    json::Builder saved = regions.AppendObject();
    saved.Add("r", piece->row).Add("c", piece->col).Add("f", !inGroup(piece)).Add("iu", true);
    // Only the group carries a position; the other 20 of the 24 pieces are saved with "f" true and
    // need none.
    if (inGroup(piece)) saved.Add("x", position.x).Add("y", position.y).Add("hc", true);
  }
  ASSERT_TRUE(json::WriteFile(ProgressPath(), document));

  hands.Open();
  EXPECT_EQ(sounds.Count("sndPieceSet"), 0);
  // One piece is carried home, and the level can complete only if its three neighbours came along.
  hands.PickUp(hands.Piece(0, 1));
  Slide(hands.HomeOf(hands.Piece(0, 1)), 30);
  hands.Drop();
  EXPECT_TRUE(RunUntil([&] { return Level().levelCompleted; }, 2));
}

// Only a puzzle that turns has a way to turn a piece back.
TEST_F(Jigsaw, ASavedAngleComesBackAsOneThatThePuzzleCanUndo) {
  player.Launch();
  for (const bool rotate : {false, true}) {
    SCOPED_TRACE(rotate);
    const Puzzle puzzle{.rows = 2, .cols = 3, .rotate = rotate};
    hands.Open(puzzle);
    hands.PlacePieces(1);
    hands.MovePiece(hands.NextPiece(), OffThePicture());
    Level().SaveProgress();
    const std::string saved = engine::files::read(ProgressPath());
    // The pattern replaces the angle of every saved piece, up to the next comma.
    ASSERT_TRUE(engine::files::write(
        ProgressPath(), std::regex_replace(saved, std::regex(R"("rot":[^,]*)"), R"("rot":10000)")));

    hands.Open(puzzle);
    // A puzzle opens with one piece already in place, so placing one more makes two.
    ASSERT_EQ(hands.CountPlaced(), 2);
    for (const PuzzleRegion* piece : Level().regions) {
      if (piece->inUse && !piece->isPlaced) {
        // 10000 is 27 full turns and 280 degrees, which is the same as -80. Without rotation the
        // angle must come back as 0, since the player could not turn the piece.
        EXPECT_NEAR(piece->getRotation(), rotate ? -80 : 0, 10);  // a loose one may have settled since
      }
    }
    hands.Solve();
  }
}

TEST_F(Jigsaw, AFramedPictureComesBackWithinTheWindow) {
  Start();
  player.Tap("BUTTON_HINTS");
  player.Tap("BUTTON_PIC2");
  Level().SaveProgress();
  std::string saved = engine::files::read(ProgressPath());
  // Both numbers become far larger than any window, while the rest of the save stays as written.
  for (const char* key : {"fpw", "fph"})
    saved = std::regex_replace(saved, std::regex(engine::format(R"("%s":[^,]*)", key)),
                               engine::format(R"("%s":99999999)", key));
  ASSERT_TRUE(engine::files::write(ProgressPath(), saved));

  hands.Open();
  const FramedPic* framed = Level().framedPic;
  ASSERT_TRUE(framed && IsShown(framed));
  const engine::Size window = engine::windowSize();
  const engine::Rect box = BoxOf(framed->picture);
  EXPECT_TRUE(box.width <= window.width && box.height <= window.height) << box.width << "x" << box.height;
  const engine::Vec2 closeButton = framed->closeButton->toWorld({});
  EXPECT_TRUE(closeButton.x <= window.width && closeButton.y <= window.height);
}

// A restored board may already hold as much as a restore takes, and play adds to it.
TEST_F(Jigsaw, CountsThatPlayRaisedBeyondWhatARestoreTakesAreSavedAsTheLargest) {
  const Puzzle puzzle{.rows = 2, .cols = 3};
  Start(puzzle);
  hands.PlacePieces(1);
  // Both counts go far above 1e8, the largest value expected back. A refused save would show as a
  // single placed piece.
  Level().levelTimer = 1e9;
  Level().levelExp = 1e300;
  Level().SaveProgress();

  hands.Open(puzzle);
  EXPECT_EQ(hands.CountPlaced(), 2);
  // The timer may run on after the restore, so only its lower bound is checked; the experience
  // must match exactly.
  EXPECT_GE(Level().levelTimer, 1e8);
  EXPECT_EQ(Level().levelExp, 1e8);
}

TEST_F(Jigsaw, ADamagedSaveStartsAfreshAndSparesTheOthers) {
  const Puzzle puzzle{.rows = 3, .cols = 4};
  Start(puzzle);
  hands.PlacePieces(2);
  Level().SaveProgress();
  // The text before the entry is awkward on purpose: an escaped quote and NaN inside a string, and
  // a neighbour whose "rows" is no number. All of it must survive untouched.
  const std::string others = R"({"note":[1,"\",NaN,"],"progresses":{"1_2":{"rows":"kept"},)";
  const std::string sound =
      others + engine::files::read(ProgressPath()).substr(sizeof R"({"progresses":{)" - 1);

  // Each pattern changes every match in the save. With 3 rows the valid indices are 0 to 2, so
  // "r":3 is out of range, and turning column 0 into 1 gives two pieces the same place. Only the
  // missing picHintBought is forgiven.
  const struct {
    const char* pattern;
    const char* replacement;
    bool restored;
  } cases[] = {
      {R"("picHintBought":false,)", "", true},
      {R"("r":2)", R"("r":3)", false},
      {R"("c":0)", R"("c":-1)", false},
      {R"("c":0)", R"("c":1)", false},
      {R"("regions":\[\{[^}]*\},)", R"("regions":[)", false},
      {R"("regions":)", R"("regions":7,"was":)", false},
      {R"("f":false)", R"("f":true)", false},
      {R"("iu":true)", R"("iu":"yes")", false},
      {R"("x":[^,]*)", R"("x":1e300)", false},
      {R"("y":[^,]*)", R"("y":-1e999)", false},
      {R"("rot":[^,]*)", R"("rot":NaN)", false},
      {R"("levelTimer":[^,]*)", R"("levelTimer":1e30)", false},
      {R"("rows":3)", R"("rows":2000000000)", false},
      {R"("rotate":false)", R"("rotate":true)", false},
  };
  for (const auto& [pattern, replacement, restored] : cases) {
    SCOPED_TRACE(replacement);
    // Each case starts from the sound text, so damage does not add up from one to the next.
    const std::string damaged = std::regex_replace(sound, std::regex(pattern), replacement);
    // A pattern that matches nothing would otherwise test an undamaged save.
    ASSERT_NE(damaged, sound);
    ASSERT_TRUE(engine::files::write(ProgressPath(), damaged));
    hands.Open(puzzle);
    // Three are the opening piece and the two placed by hand; one means that the level began
    // afresh.
    EXPECT_EQ(hands.CountPlaced(), restored ? 3 : 1);
    EXPECT_EQ(Level().levelScore, restored ? 20 : 0);
    EXPECT_EQ(Profile::GetInstance()->progresses.empty(), !restored);

    Level().SaveProgress();
    const std::string written = engine::files::read(ProgressPath());
    EXPECT_TRUE(written.starts_with(others));
    // Equal first and last positions mean that the damaged entry was replaced, not joined by a
    // second one.
    EXPECT_EQ(written.find("1_1"), written.rfind("1_1"));
  }
}

}  // namespace
