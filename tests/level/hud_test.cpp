/*
 * Covers what lies over the board: the two menus, the volume slider, the background picker, the
 * coin counter and the framed picture. The tests tap layout buttons by name, let the game run
 * until slides and dialogs have settled, and compare what is on the screen with the level, the
 * scene and the Profile.
 */
#include <gmock/gmock.h>

#include "data/profile.h"
#include "level/framed_pic.h"
#include "level/level_fixture.h"
#include "player/layout_faults.h"
#include "ui/layout/mox_layout.h"

using engine::Rect;
using engine::Vec2;
using testing::IsEmpty;

namespace {

using Hud = Jigsaw;

TEST_F(Hud, OneMenuIsOpenAtATimeAndNoneTakesTouchesWhenClosed) {
  Start();
  // Compares both signs of an open menu, its group on the screen and its button's checked state,
  // after 0.4 seconds for the slide.
  const auto expectOpen = [this](bool levelMenu, bool hints) {
    RunFor(0.4f);
    EXPECT_EQ(player.Sees("GROUP_BUTTONS"), levelMenu);
    EXPECT_EQ(player.Sees("GROUP_HINTS"), hints);
    EXPECT_EQ(Level().buttonsLayout->GetButton("BUTTON_MENU")->checked, levelMenu);
    EXPECT_EQ(Level().buttonsLayout->GetButton("BUTTON_HINTS")->checked, hints);
    EXPECT_THAT(FindLayoutFaults(Level().buttonsLayout), IsEmpty());
  };
  expectOpen(false, false);
  player.Tap("BUTTON_HINTS");
  expectOpen(false, true);
  player.Tap("BUTTON_MENU");
  expectOpen(true, false);
  player.Tap("BUTTON_MENUCLOSE");
  expectOpen(false, false);

  // Opened again while it is still sliding away.
  for (int tap = 0; tap < 3; ++tap) player.Tap("BUTTON_HINTS");
  // Three quick taps open, close and open the menu, so it must end up open.
  expectOpen(false, true);
  Tap({450, 500});
  expectOpen(false, false);

  // An enabled button left of the waiting strip would swallow touches meant for the board even
  // while its menu is closed.
  for (const MOXLayoutButton* button : NodesBelow<MOXLayoutButton>(Level().buttonsLayout)) {
    EXPECT_TRUE(!button->enabled || BoxOf(button).x >= Level().newZoneNode->getPositionX())
        << button->item.var << " lies over the board";
  }
}

TEST_F(Hud, TheMenusVolumeSliderLightsItsTrackUpToTheKnob) {
  Start();
  player.Tap("BUTTON_MENU");
  RunFor(0.4f);
  EXPECT_TRUE(ShowsItsLevel(*this, Level().GetSoundKnob()));
}

TEST_F(Hud, TheLevelMenuLeadsToTheBackgroundsAndOutOfThePuzzle) {
  Start();
  player.Tap("BUTTON_MENU");
  player.Tap("BUTTON_BACKGROUND");
  EXPECT_TRUE(Scene().bgsSlider);
  player.Tap("BUTTON_CLOSE");
  player.WaitUntil("the picker has gone", [this] { return !Scene().bgsSlider; });
  EXPECT_FALSE(player.Sees("GROUP_BUTTONS"));

  hands.PlacePieces(2);
  // A default puzzle has 24 pieces, so 6 placed ones give a progress of 0.25.
  const float progress = static_cast<float>(hands.CountPlaced()) / 24;
  player.Tap("BUTTON_MENU");
  player.Tap("BUTTON_EXIT");
  player.WaitForMenu();
  EXPECT_FALSE(Scene().levelLayer);
  EXPECT_FLOAT_EQ(Profile::GetInstance()->GetPuzzleProgress(1, 1)->progress, progress);
}

TEST_F(Hud, TheCoinCounterFitsAnyBalanceAndOpensTheShop) {
  Start();
  player.Tap("BUTTON_COINS");
  ASSERT_TRUE(Scene().moneyDialog);
  Profile::GetInstance()->coins = 1234567.9;
  player.Tap("BUTTON_CLOSE");
  player.WaitUntil("the shop has gone", [this] { return !Scene().moneyDialog; });
  // The balance was changed behind the open shop, and its fraction is cut off, not rounded up.
  EXPECT_EQ(player.Read("TEXT_COINS"), "1'234'567");
  EXPECT_THAT(FindLayoutFaults(Level().buttonsLayout), IsEmpty());
}

TEST_F(Hud, TheFramedPictureStaysWhereOneFingerPutsIt) {
  Start();
  const auto toggle = [this] {
    player.Tap("BUTTON_HINTS");
    player.Tap("BUTTON_PIC2");
    RunFor(0.3f);
  };
  toggle();
  const FramedPic* framed = Level().framedPic;
  ASSERT_TRUE(framed && IsShown(framed));
  const Rect box = BoxOf(framed->picture);
  EXPECT_TRUE(IsNear(box.center(), {512, 384}));
  EXPECT_NEAR(box.width, 0.4f * 1024, 0.1f);

  Press({400, 300});
  Slide({200, 450});
  // The finger went 200 to the left and 150 up, which takes the centre from 512, 384 to 312, 534.
  const Vec2 moved(312, 534);
  EXPECT_TRUE(IsNear(framed->getPosition(), moved));
  // A second finger on the picture while the first still holds it must not move it.
  Press(moved, 1);
  Slide({250, 500});
  Release(1);
  Release();
  EXPECT_TRUE(IsNear(framed->getPosition(), moved));

  Tap(framed->closeButton);
  EXPECT_FALSE(IsShown(framed));
  toggle();
  EXPECT_TRUE(IsShown(framed));
  EXPECT_TRUE(IsNear(framed->getPosition(), moved));
  toggle();
  EXPECT_FALSE(IsShown(framed));
}

// A mouse goes on beyond the window's edge while its button is down.
TEST_F(Hud, TheFramedPictureCannotBeDraggedOutOfReach) {
  Start();
  player.Tap("BUTTON_HINTS");
  player.Tap("BUTTON_PIC2");
  RunFor(0.3f);
  const FramedPic* framed = Level().framedPic;
  ASSERT_TRUE(framed && IsShown(framed));
  const Rect window({}, engine::windowSize());

  Drag(window.center(), {3000, 2500});
  // What remains inside the window is the part a finger could still take hold of.
  const Rect inView = BoxOf(framed->picture).intersection(window);
  ASSERT_GT(inView.width * inView.height, 0) << "the framed picture lies wholly beyond the window";
  Drag(inView.center(), window.center());
  ASSERT_TRUE(window.contains(CenterOf(framed->closeButton)));
  Tap(framed->closeButton);
  EXPECT_FALSE(IsShown(framed));
}

}  // namespace
