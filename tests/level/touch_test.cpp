#include <algorithm>

#include "data/profile.h"
#include "level/level_fixture.h"
#include "level/main_container.h"

using engine::Vec2;

namespace {

TEST_F(Jigsaw, EveryFingerLetsGoHoweverItsTouchEnds) {
  Start();
  const auto tapWithSecondFinger = [&](const char* button) {
    Press(CenterOf(player.Find(button)), 1);
    Release(1);
  };
  const std::pair<const char*, std::function<void()>> endings[] = {
      {"under the open menu",
       [&] {
         tapWithSecondFinger("BUTTON_MENU"), Release(), Tap({100, 400});
       }},
      {"under a dialog", [&] { tapWithSecondFinger("BUTTON_COINS"), Release(), Scene().CloseMoneyDialog(); }},
      {"cancelled", [&] { engine::stage().input().cancelAllTouches(); }},
      {"in the background", [&] { player.Pause(), player.Resume(), Release(); }},
  };
  PuzzleRegion* piece = hands.NextPiece();
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    hands.PickUp(piece);
    hands.CarryTo(OffThePicture() + Vec2(0, 60));
    const Vec2 lifted = piece->shadowOffset;
    end();
    hands.WaitForRest();
    EXPECT_LT(piece->shadowOffset.x, lifted.x);

    // A finger that was still counted would turn this pan into a pinch, or stop it.
    engine::stage().input().wheel(-1, {450, 384});
    const Vec2 before = Level().mainContainer->getPosition();
    const float zoom = Level().mainContainer->getScale();
    Drag({200, 500}, {200, 520});
    EXPECT_TRUE(IsNear(Level().mainContainer->getPosition(), before + Vec2(0, 20)));
    EXPECT_EQ(Level().mainContainer->getScale(), zoom);
    engine::stage().input().wheel(9, {450, 384});
  }
  hands.Place(piece);
}

TEST_F(Jigsaw, PinchingAndPanningStayWithinTheField) {
  Start();
  const engine::Node* field = Level().mainContainer;
  const Vec2 middle(450, 384);
  const auto pinch = [&](float from, float to, int frames) {
    Press(middle, 0);
    Press(middle + Vec2(from, 0), 1);
    // A finger on a button comes and goes without counting.
    Press(CenterOf(player.Find("BUTTON_COINS")), 2);
    Move({10, 10}, 2);
    Release(2);
    Slide(middle + Vec2(to, 0), frames, 1);
    Release(0);
    Release(1);
  };
  pinch(100, 110, 1);
  const float zoom = field->getScale();
  EXPECT_NEAR(zoom, Level().minZoom + 0.0909, 0.001);
  pinch(100, 0, 1);
  EXPECT_EQ(field->getScale(), zoom);

  const float scale = field->getScale();
  engine::stage().input().wheel(-1, middle);
  EXPECT_NEAR(field->getScale(), scale + 0.2f, 1e-4);
  for (int i = 0; i < 10; ++i) engine::stage().input().wheel(-1, middle);
  EXPECT_EQ(field->getScale(), Level().maxZoom);

  Drag(middle, middle + Vec2(60, 60), 4);
  const Vec2 released = field->getPosition();
  RunFor(1);
  EXPECT_GT(field->getPositionX(), released.x + 30);
  EXPECT_EQ(field->getPositionY(), released.y);

  Drag(middle, middle + Vec2(3000, 3000));
  EXPECT_EQ(field->getPosition(), Vec2());
  Drag(middle, middle - Vec2(3000, 3000));
  EXPECT_TRUE(IsNear(field->toWorld({Level().fieldSize.width, Level().fieldSize.height}), {1024 - 120, 768}));
  pinch(300, 20, 10);
  EXPECT_EQ(field->getScale(), Level().minZoom);
  EXPECT_TRUE(IsNear(field->getPosition(), {}));
}

TEST_F(Jigsaw, TheWheelZoomsAboutThePointUnderThePointer) {
  Start();
  const engine::Node* field = Level().mainContainer;
  const float newZone = Level().newZoneNode->getPositionX();
  const struct {
    const char* where;
    Vec2 pointer;
    Vec2 zoomedFirst;  // the pointer for two notches in before, if any
    float notches;     // in when negative
  } cases[] = {
      {"in on a piece in the middle", {450, 384}, {}, -2},
      {"in near the field's top right corner", {880, 740}, {}, -2},
      {"in near its lower left corner", {15, 20}, {}, -2},
      {"out again where it was zoomed in", {600, 200}, {600, 200}, 2},
      // The field's edges stop the move: its left edge keeps to the window's, its right one to the strip.
      {"out near the left edge", {20, 384}, {450, 384}, 2},
      {"in over the strip", {980, 384}, {}, -2},
  };
  for (const auto& [where, pointer, zoomedFirst, notches] : cases) {
    SCOPED_TRACE(where);
    engine::stage().input().wheel(100, {450, 384});
    ASSERT_EQ(field->getScale(), Level().minZoom);
    if (zoomedFirst != Vec2()) {
      for (int notch = 0; notch < 2; ++notch) engine::stage().input().wheel(-1, zoomedFirst);
      if (pointer.x < 100) Drag({450, 384}, {3000, 384});
    }
    const Vec2 under = field->toLocal(pointer);
    for (int notch = 0; notch < std::abs(notches); ++notch) {
      engine::stage().input().wheel(notches < 0 ? -1 : 1, pointer);
    }
    const Vec2 now = field->toWorld(under);
    if (pointer.x < 100 && notches > 0) {
      EXPECT_EQ(field->getPositionX(), 0);
      EXPECT_GT(pointer.x - now.x, 1);
    } else if (pointer.x > newZone) {
      EXPECT_NEAR(field->toWorld({Level().fieldSize.width, 0}).x, newZone, 0.01f);
      EXPECT_GT(now.x - pointer.x, 1);
    } else {
      EXPECT_NEAR(now.x, pointer.x, 1);
    }
    EXPECT_NEAR(now.y, pointer.y, 1);
  }
}

TEST_F(Jigsaw, AFingerAtRestShowsWhatIsUnderThePlacedPieces) {
  Start();
  PuzzleRegion* piece = hands.NextPiece();
  hands.Place(piece);
  Press(hands.HomeOf(piece));
  RunFor(0.15f);
  EXPECT_EQ(piece->imageSprite->getOpacity(), 255);
  Press({20, 400}, 1);
  Release(1);
  Release();

  Press(hands.HomeOf(piece));
  RunFor(0.6f);
  EXPECT_EQ(piece->imageSprite->getOpacity(), 60);
  Release();
  RunFor(0.3f);
  EXPECT_EQ(piece->imageSprite->getOpacity(), 255);
  EXPECT_EQ(piece->imageSprite->getColor(), engine::kWhite);
}

// Of a few cuts: with 9 and 12 the first loose piece, carried round the end of the top wall past the open
// side, came to rest beyond the wall.
class LostPieces : public Jigsaw, public testing::WithParamInterface<int> {};

TEST_P(LostPieces, NoPieceIsLostBeyondTheField) {
  Start({.seed = GetParam()});
  const engine::Rect window({-1, -1}, {1026, 770});
  PuzzleRegion* overTheWall = hands.NextPiece();
  hands.PickUp(overTheWall);
  hands.CarryTo({970, 1000});
  Slide({700, 1000});
  // Only the sides hold a piece in play: one in flight goes where it is carried, and is brought back once
  // it lies still.
  EXPECT_GT(hands.WhereIs(overTheWall).y, 768);
  hands.Drop();
  hands.WaitForRest();
  const engine::Vec2 rest = hands.WhereIs(overTheWall);
  EXPECT_TRUE(window.contains(rest)) << rest.x << ", " << rest.y << " after " << Level().levelTimer << " s";

  // It flies out of the open side while the board is panned, when nothing goes into the zone.
  PuzzleRegion* thrown = Level().newZoneRegions.front();
  hands.MovePiece(thrown, OffThePicture());
  hands.WaitForRest();
  Drag(hands.WhereIs(thrown), {750, 80}, 8);
  Press({100, 400});
  Move({110, 400});
  hands.WaitForRest();
  Release();
  EXPECT_TRUE(thrown->inNewZone || hands.WhereIs(thrown).x < 1024 - 119);
}

INSTANTIATE_TEST_SUITE_P(Cuts, LostPieces, testing::Values(7, 9, 12));

// A finger that picks up a piece takes no group from another finger, which would leave that group looking
// held, and over all the rest, after it is put down.
TEST_F(Jigsaw, AGroupPutDownWhileAnotherFingerCarriesAPieceLiesDownWhole) {
  Start();
  const auto [first, second] = TwoWaitingNeighbours();
  LayTogether(first, second);
  PuzzleRegion* other = Reach(Level().newZoneRegions.front());
  const Vec2 resting = second->shadowOffset;
  const int lying = second->getZOrder();
  Press(hands.WhereIs(first), 0);
  Press(hands.WhereIs(other), 1);
  EXPECT_GT(second->getZOrder(), lying);
  Release(0);
  Release(1);
  hands.WaitForRest();
  for (const PuzzleRegion* member : {first, second}) {
    EXPECT_EQ(member->shadowOffset, resting);
    EXPECT_LT(member->getZOrder(), lying + 1000);
  }
}

// The finger that lets go puts the piece down; the other one still drags it, and then lets it go too.
TEST_F(Jigsaw, OfTwoFingersOnAPieceTheOneThatStaysCarriesItOn) {
  Start({.rotate = true});
  PuzzleRegion* piece = hands.NextPiece();
  hands.MovePiece(piece, {400, 400});
  hands.WaitForRest();
  const Vec2 resting = piece->shadowOffset;
  Press(hands.WhereIs(piece), 0);
  Press(hands.WhereIs(piece) + Vec2(0, 120), 1);
  Release(0);
  EXPECT_EQ(piece->shadowOffset, resting);
  Slide({200, 500}, 20, 1);
  hands.WaitForRest();
  EXPECT_GT(hands.WhereIs(piece).distanceTo({400, 400}), 100);
  Release(1);

  // With no piece held any more, a finger pans the board.
  engine::stage().input().wheel(-1, {450, 384});
  const Vec2 board = Level().mainContainer->getPosition();
  Drag({100, 600}, {100, 620});
  EXPECT_TRUE(IsNear(Level().mainContainer->getPosition(), board + Vec2(0, 20)));
}

TEST_F(Jigsaw, TheKnobOfTheLevelMenuSetsTheVolume) {
  Start();
  player.Tap("BUTTON_MENU");
  const engine::Node* knob = NodesBelow<engine::Sprite>(player.WaitFor("GROUP_SOUNDSLIDER")).back();
  Drag(CenterOf(knob), CenterOf(knob->getParent()));
  EXPECT_NEAR(Profile::GetInstance()->soundVol, 0.5, 0.01);
  Drag(CenterOf(knob), {0, 0});
  EXPECT_EQ(Profile::GetInstance()->soundVol, 0);
  EXPECT_TRUE(player.Sees("GROUP_BUTTONS"));
}

}  // namespace
