// The level's own controls leave the board, the waiting pieces and the balance in view.

#include <gmock/gmock.h>

#include <algorithm>

#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "level/level_fixture.h"
#include "level/main_container.h"
#include "player/layout_faults.h"
#include "ui/layout/mox_layout.h"

using engine::Rect;
using testing::IsEmpty;

namespace {

struct Window {
  int width;
  int height;
  const char* language;
  int picture = 1;  // of the first pack: 3:2, and 4 is 4:3
};

// One level is opened for each combination in the list at the end. Boxes are in window coordinates
// with y upwards, so y is a lower edge and maxY an upper one.
class LevelLooks : public Jigsaw, public testing::WithParamInterface<Window> {
 protected:
  Rect HudBox(const char* handle) const { return BoxOf(Level().buttonsLayout->GetLayoutItem(handle)); }

  // Around the four white strips that frame the picture.
  Rect FrameBox() const {
    // The strips are recognised by sharing this texture. Another sprite with it directly under
    // mainContainer would break the count of 4.
    const engine::Texture* white = engine::textures::load("gfx/WhiteSquare.png");
    Rect frame;
    int strips = 0;
    for (const engine::Node* child : Level().mainContainer->getChildren()) {
      const auto* strip = dynamic_cast<const engine::Sprite*>(child);
      if (!strip || strip->getTexture() != white) continue;
      const Rect box = BoxOf(strip);
      // The first strip is taken as it is, because merging it with the empty rectangle could
      // stretch the frame. The others widen it: spans 10 to 20 and 15 to 40 give x 10 and width
      // 30.
      frame = strips++ == 0 ? box
                            : Rect(std::min(frame.x, box.x), std::min(frame.y, box.y),
                                   std::max(frame.maxX(), box.maxX()) - std::min(frame.x, box.x),
                                   std::max(frame.maxY(), box.maxY()) - std::min(frame.y, box.y));
    }
    EXPECT_EQ(strips, 4);
    return frame;
  }

  // Gives names such as level-strip-en-1024-1. The height is left out, so two windows of one width
  // with the same language and picture would write to the same name.
  std::string Name(const char* what) const {
    return engine::format("%s-%s-%d-%d", what, GetParam().language, GetParam().width, GetParam().picture);
  }
};

TEST_P(LevelLooks, TheControlsCoverNoWaitingPieceNorTheFrameNorTheBalance) {
  const Window window = GetParam();
  Start({.pic = window.picture, .rows = 12, .cols = 18},
        {.width = window.width, .height = window.height, .language = window.language});
  const Rect buttons = HudBox("PIC_MENUBASE");
  for (const char* handle : {"BUTTON_HINTS", "BUTTON_MENU"}) {
    const Rect button = HudBox(handle);
    // An intersection as wide as the button means that it does not stick out sideways; height is
    // not compared.
    EXPECT_TRUE(button.intersection(buttons).width == button.width) << handle << " lies off its plate";
  }

  // The queue runs on far below the window: each piece is in view whole, above the buttons, or not at all.
  ASSERT_GT(Level().newZoneRegions.size(), 20u);
  int inView = 0;
  for (const PuzzleRegion* piece : Level().newZoneRegions) {
    const Rect box = BoxOf(piece->imageSprite);
    // Its upper edge is below the window, so it counts as waiting out of sight.
    if (box.maxY() < 1) continue;
    ++inView;
    EXPECT_GE(box.y, buttons.maxY()) << "piece " << piece->row << "," << piece->col
                                     << " lies behind the buttons";
  }
  EXPECT_GE(inView, 5);

  const Rect frame = FrameBox();
  EXPECT_FALSE(HudBox("PIC_CLOCKBASE").intersects(frame)) << "the clock lies on the picture's frame";
  EXPECT_THAT(FindLayoutFaults(Level().buttonsLayout), IsEmpty());
  SaveScreenshot(Name("level-strip"));

  // Out of area hints: the offer to buy more keeps the coins to spend in view.
  Profile::GetInstance()->hintsSquare = 0;
  // The stock was changed directly, so the buttons have to be told before they are tapped.
  Level().UpdateHintsUi();
  player.Tap("BUTTON_HINTS");
  player.Tap("BUTTON_HINT1");
  ASSERT_TRUE(Scene().buyHintDialog);
  // Gives the dialog time to arrive before its box is measured.
  RunFor(0.8f);
  const Rect coins = HudBox("BUTTON_COINS");
  EXPECT_FALSE(BoxOf(player.WaitFor("BUTTON_CLOSE")).intersects(coins))
      << "the close button covers the coins";
  EXPECT_FALSE(BoxOf(player.Find("PIC_PANEL")).intersects(coins)) << "the offer covers the coins";
  EXPECT_THAT(FindLayoutFaults(player.TopScreen()), IsEmpty());
  SaveScreenshot(Name("level-buy-hints"));
}

INSTANTIATE_TEST_SUITE_P(Windows, LevelLooks,
                         testing::Values(Window{1024, 768, "en"}, Window{1280, 720, "en"},
                                         Window{2400, 1080, "en"}, Window{1024, 768, "el"},
                                         Window{1280, 720, "el"}, Window{2400, 1080, "el"},
                                         Window{1024, 768, "en", 4}, Window{1280, 720, "en", 4}),
                         [](const auto& info) {
                           // Yields names such as 1024en4; gtest wants them unique and free of
                           // spaces and dashes.
                           return std::to_string(info.param.width) + info.param.language +
                                  std::to_string(info.param.picture);
                         });

}  // namespace
