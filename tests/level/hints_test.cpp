/*
 * Plays the hints through the buttons a player would tap: the faint picture, the square that
 * places pieces around a touch, and the random piece. Taps go through player and moves of pieces
 * through hands, while the results are read from the level's piece lists and from the Profile
 * singleton, which holds the stock of hints. ExpectATidyBoard is shared by the tests that place
 * pieces, and waits for the board to come to rest before it compares anything.
 */
#include <box2d/b2_body.h>

#include <set>

#include "core/particles/particles_container.h"
#include "data/profile.h"
#include "level/level_fixture.h"
#include "level/main_container.h"
#include "ui/layout/mox_layout.h"

using engine::Vec2;

namespace {

class Hints : public Jigsaw {
 protected:
  using Cells = std::set<std::pair<int, int>>;

  void Use(const std::string& button) {
    player.Tap("BUTTON_HINTS");
    player.Tap(button);
    RunFor(0.3f);
  }

  Cells Placed() const {
    Cells cells;
    for (const PuzzleRegion* piece : Level().regions) {
      if (piece->isPlaced) cells.insert({piece->row, piece->col});
    }
    return cells;
  }

  // The bounds are inclusive. The set comes in by value, so the caller's copy stays as it was, and
  // cells that were placed already are not counted twice.
  static Cells With(Cells cells, int firstRow, int lastRow, int firstCol, int lastCol) {
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int col = firstCol; col <= lastCol; ++col) cells.insert({row, col});
    }
    return cells;
  }

  // Every placed piece is to be seen in its place, and all that borders on one can be played.
  void ExpectATidyBoard() {
    hands.WaitForRest();
    for (const PuzzleRegion* piece : Level().regions) {
      SCOPED_TRACE(testing::Message() << "piece " << piece->row << "," << piece->col);
      const auto listed =
          std::ranges::count(Level().newZoneRegions, piece) + std::ranges::count(Level().fieldRegions, piece);
      // A piece in play waits in exactly one of the two lists; one that is placed, or not yet in
      // use, stands in neither.
      EXPECT_EQ(listed, piece->inUse && !piece->isPlaced ? 1 : 0);
      if (!piece->isPlaced) continue;
      EXPECT_TRUE(IsShown(piece));
      EXPECT_TRUE(IsNear(hands.WhereIs(piece), hands.HomeOf(piece)));
      EXPECT_TRUE(IsNear(piece->shadow->getPosition(), piece->homePos + piece->shadowOffset));
      EXPECT_NEAR(AngleBetween(piece->getRotation(), 0), 0, 0.01f);
      EXPECT_EQ(piece->getScale(), 1);
      for (const PuzzleRegion* other : Level().regions) {
        EXPECT_TRUE(other->inUse || !other->HasSharedEdge(piece));
      }
    }
  }

  int CountGridLines() const {
    // Lines are told by their texture pointer, which works because sprites made from the same
    // picture share one texture.
    const engine::Texture* line = engine::Sprite::fromFile("gfx/line.png")->getTexture();
    return static_cast<int>(std::ranges::count_if(
        NodesBelow<engine::Sprite>(Level().mainContainer),
        [line](const auto* sprite) { return sprite->getTexture() == line && IsShown(sprite); }));
  }

  int CountEffects() const {
    return static_cast<int>(NodesBelow<ParticlesContainer>(Level().mainContainer).size());
  }

  Profile& profile = *Profile::GetInstance();
};

TEST_F(Hints, ThePictureIsPaidOnceAPuzzle) {
  Start();
  const int stock = profile.hintsPic;
  const engine::Sprite* picture = Level().pictureSprite;

  Use("BUTTON_PIC");
  RunFor(0.3f);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->getOpacity(), 70);
  EXPECT_FALSE(player.Sees("GROUP_HINTS"));

  Use("BUTTON_PIC");
  RunFor(0.3f);
  EXPECT_FALSE(picture->isVisible());
  EXPECT_FALSE(player.Sees("PIC_HINTS1BASE"));
  // The hints menu is still open after hiding the picture, so this tap reaches the button directly
  // and shows the picture again before the level is left.
  player.Tap("BUTTON_PIC");

  player.Tap("BUTTON_MENU");
  player.Tap("BUTTON_EXIT");
  player.WaitForMenu();
  hands.Open();
  EXPECT_TRUE(Level().pictureSprite->isVisible());
  Use("BUTTON_PIC");
  // Four taps and a reopened puzzle have cost a single hint.
  EXPECT_EQ(profile.hintsPic, stock - 1);
}

TEST_F(Hints, WithoutStockEachOffersToSellOne) {
  Start();
  profile.hintsPic = profile.hintsSquare = profile.hintsRandom = 0;
  profile.coins = 500;
  const std::string board = hands.LookAtBoard();
  player.Tap("BUTTON_HINTS");

  struct Kind {
    const char* button;
    const char* count;
    // A reference, so the checks after the purchase read the new stock.
    const int& stock;
  };
  for (const Kind& kind : {Kind{"BUTTON_PIC", "TEXT_HINTS1", profile.hintsPic},
                           Kind{"BUTTON_HINT1", "TEXT_HINTS2", profile.hintsSquare},
                           Kind{"BUTTON_HINT2", "TEXT_HINTS3", profile.hintsRandom}}) {
    SCOPED_TRACE(kind.button);
    player.Tap(kind.button);
    ASSERT_TRUE(Scene().buyHintDialog);
    EXPECT_EQ(kind.stock, 0);
    EXPECT_FALSE(Level().buttonsLayout->GetButton(kind.button)->checked);

    player.Tap("BUTTON_OK");
    RunFor(1);
    if (Scene().buyHintDialog) player.Tap("BUTTON_CLOSE");
    player.WaitUntil("the dialog has gone", [this] { return !Scene().buyHintDialog; });
    EXPECT_GT(kind.stock, 0);
    EXPECT_EQ(player.Read(kind.count), std::to_string(kind.stock));
    EXPECT_EQ(player.Read("TEXT_COINS"), std::to_string(static_cast<int>(profile.coins)));
  }
  EXPECT_EQ(hands.LookAtBoard(), board);
  EXPECT_FALSE(Level().pictureSprite->isVisible());
}

TEST_F(Hints, TheSquarePlacesThePiecesAroundWhereTheFingerIsLifted) {
  Start({.rows = 6, .cols = 9, .rotate = true});
  PuzzleRegion* loose = hands.NextPiece();
  hands.PickUp(loose);
  hands.CarryTo({loose->col < 4 ? 700.0f : 200.0f, 384});
  hands.Drop();
  const int stock = profile.hintsSquare;
  Cells expected = Placed();

  Use("BUTTON_HINT1");
  // The hint is paid for when the square is armed, before a piece has moved.
  EXPECT_EQ(profile.hintsSquare, stock - 1);
  EXPECT_EQ(CountGridLines(), 6 + 9);
  EXPECT_EQ(Placed(), expected);
  Drag(hands.HomeOf(hands.Piece(1, 1)), hands.HomeOf(hands.Piece(3, 4)));
  // Lifted over row 3, column 4, the square covers rows 2 to 4 and columns 3 to 5.
  expected = With(expected, 2, 4, 3, 5);
  EXPECT_EQ(Placed(), expected);
  EXPECT_EQ(CountGridLines(), 0);

  // Beside the picture the nearest cell counts: here the upper left corner.
  Use("BUTTON_HINT1");
  Tap({70, 740});
  // Row 5 is the top one, so the square around row 5, column 0 is clipped to two rows and two
  // columns.
  expected = With(expected, 4, 5, 0, 1);
  EXPECT_EQ(Placed(), expected);

  Use("BUTTON_HINT1");
  Tap(hands.HomeOf(loose));
  EXPECT_TRUE(loose->isPlaced);
  ExpectATidyBoard();
}

TEST_F(Hints, TheMenuEndsAWaitingSquareAndLeavesNoTrace) {
  Start();
  const int stock = profile.hintsSquare;
  const Cells before = Placed();
  const Vec2 probe = hands.HomeOf(hands.Piece(2, 2));
  const engine::Color4 plain = ColorAt(probe);

  Use("BUTTON_HINT1");
  EXPECT_FALSE(IsNear(ColorAt(probe), plain));
  player.Tap("BUTTON_HINTS");
  EXPECT_EQ(CountGridLines(), 0);
  EXPECT_EQ(CountEffects(), 0);
  EXPECT_TRUE(IsNear(ColorAt(probe), plain));

  // The first tap may be spent on closing the menu; the second shows that the board no longer
  // answers with a square.
  Tap(probe);
  RunFor(0.3f);
  Tap(probe);
  EXPECT_EQ(Placed(), before);
  EXPECT_EQ(profile.hintsSquare, stock - 1);
}

TEST_F(Hints, RandomPiecesSolveThePuzzleOneByOne) {
  Start({.rows = 3, .cols = 4});
  profile.hintsRandom = 20;
  const int missing = 12 - hands.CountPlaced();
  for (int used = 1; used <= missing; ++used) {
    EXPECT_FALSE(Level().levelCompleted);
    Use("BUTTON_HINT2");
    // With 2 pieces placed at the start, missing is 10 and the first hint must bring the count to
    // 12 - 10 + 1 = 3.
    EXPECT_EQ(hands.CountPlaced(), 12 - missing + used);
    ExpectATidyBoard();
  }
  EXPECT_TRUE(Level().levelCompleted);
  EXPECT_EQ(profile.hintsRandom, 20 - missing);
  EXPECT_EQ(profile.statLevels, 1);
}

TEST_F(Hints, AHeldPieceIsTakenFromTheFinger) {
  Start({.rows = 3, .cols = 4});
  hands.PlacePieces(11 - hands.CountPlaced());
  PuzzleRegion* last = hands.NextPiece();
  hands.PickUp(last);
  hands.CarryTo(hands.HomeOf(last) + Vec2(last->col < 2 ? 250 : -250, 0));

  // The first finger goes on holding the piece, so the buttons are pressed with finger 1.
  for (const char* button : {"BUTTON_HINTS", "BUTTON_HINT2"}) {
    Press(CenterOf(player.WaitFor(button)), 1);
    Release(1);
  }
  EXPECT_TRUE(Level().levelCompleted);
  // The first finger is still down: moving it must not pull the placed piece along.
  Slide({100, 100});
  hands.Drop();
  RunFor(1);
  ExpectATidyBoard();
  EXPECT_EQ(last->body->GetJointList(), nullptr);
}

}  // namespace
