/*
 * Checks how touches, the wheel, keys and mouse buttons travel from the dispatcher to listeners on
 * nodes. Raw input goes in through the fixture's helpers, the dispatcher or MouseFingers, and most
 * listeners write a line into heard, so one comparison covers who was told, in which order and who
 * was not. Moves are gathered until the next frame, which is why tests that send moves straight to
 * the dispatcher call Step before looking. The last test covers the step before that, from surface
 * pixels to design units.
 */
#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/platform/mouse_fingers.h"
#include "support/engine_test.h"

namespace {

using engine::Node;
using engine::Touch;
using ::testing::ElementsAre;

// Gives a test a running scene, its dispatcher and the shared record heard, in which a line reads
// like "top began 0": listener, event, finger.
class Input : public EngineTest {
 protected:
  Node* AddListener(const std::string& name, Node* parent, int z = 0, bool claims = true) {
    auto* node = engine::create<Node>();
    parent->addChild(node, z);
    const auto tell = [this, name](const char* event) {
      // The handler runs long after AddListener has returned, so it holds its own copies of the
      // name and the event.
      return [=, this](const Touch& touch) {
        heard.push_back(engine::format("%s %s %d", name.c_str(), event, touch.id));
      };
    };
    node->addTouchListener({[=](const Touch& touch) {
                              // The line is written before the answer is given, so a listener that
                              // declines the touch still shows that it was asked.
                              tell("began")(touch);
                              return claims;
                            },
                            tell("moved"), tell("ended"), tell("cancelled")});
    return node;
  }

  std::vector<std::string> heard;
  engine::Scene* scene = StartScene();
  engine::InputDispatcher& input = engine::stage().input();
};

// The child with z -1 lies behind its parent, hence bottom comes after middle. The hidden top is
// asked all the same. As middle declines, it hears neither the move nor the end.
TEST_F(Input, EveryListenerIsAskedTopmostFirstAndOnlyClaimsAreFollowed) {
  Node* middle = AddListener("middle", scene, 0, false);
  AddListener("bottom", middle, -1);
  AddListener("top", scene, 1)->setVisible(false);
  Drag({10, 10}, {20, 20}, 1);
  EXPECT_THAT(heard, ElementsAre("top began 0", "middle began 0", "bottom began 0", "top moved 0",
                                 "bottom moved 0", "top ended 0", "bottom ended 0"));
}

TEST_F(Input, AFingerReportsOneMoveAFrameAndTheMultiTouchListenerGetsAllFingers) {
  std::vector<std::vector<Touch>> events;
  scene->addMultiTouchListener(
      {.moved = [&](auto touches) { events.emplace_back(touches.begin(), touches.end()); }});
  // 70 and 90 are the platform's numbers; listeners see the fingers as 0 and 1, in the order they
  // came down.
  input.touchDown(70, {0, 0});
  input.touchDown(90, {100, 0});
  for (float y = 1; y <= 30; ++y) input.touchMove(70, {0, y});
  input.touchMove(90, {105, 0});
  Step(2);

  // Thirty moves of one finger and one of the other make a single event. Its delta spans the whole
  // frame, from y 0 to 30, and the second frame adds nothing.
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].size(), 2u);
  EXPECT_EQ(events[0][0].delta(), engine::Vec2(0, 30));
  EXPECT_EQ(events[0][1].id, 1);
}

TEST_F(Input, AHandlerMayRemoveNodesAndAddListeners) {
  Node* below = AddListener("below", scene);
  auto* button = engine::create<Node>();
  scene->addChild(button);
  button->addTouchListener({.began =
                                [&](const Touch&) {
                                  // The list of listeners changes while a touch is being handed
                                  // out. The node below must not be asked any more, the new dialog
                                  // must not get this touch, and the button, though it claimed the
                                  // touch, must not hear its end.
                                  below->removeFromParent();
                                  button->removeFromParent();
                                  AddListener("dialog", scene, 5);
                                  return true;
                                },
                            .ended = [&](const Touch&) { heard.push_back("removed button ended"); }});
  Tap({10, 10});
  EXPECT_THAT(heard, ElementsAre());
  // A new touch finds the dialog alone, as the two other nodes are gone.
  Tap({10, 10});
  EXPECT_THAT(heard, ElementsAre("dialog began 0", "dialog ended 0"));
}

TEST_F(Input, ATouchClaimedAloneReachesNothingBelowAndTakesNothingFromOtherFingers) {
  AddListener("screen", scene, 0);
  auto* card = engine::create<Node>();
  card->setContentSize({50, 50});
  scene->addChild(card, 1);
  card->addTouchListener(
      {.began =
           [&](const Touch& touch) {
             heard.push_back(engine::format("card began %d", touch.id));
             // The card claims just the touches inside its 50 by 50 units, so the first finger
             // passes on to the listeners below.
             return card->contains(touch.location);
           },
       .moved = [&](const Touch& touch) { heard.push_back(engine::format("card moved %d", touch.id)); },
       .ended = [&](const Touch&) { heard.push_back("card ended"); },
       .alone = true});
  scene->addMultiTouchListener(
      {.began = [&](auto) { heard.push_back("all began"); },
       .moved = [&](auto touches) { heard.push_back(engine::format("all moved %zu", touches.size())); },
       .ended = [&](auto) { heard.push_back("all ended"); }});

  input.touchDown(1, {100, 100});  // on the screen
  input.touchDown(2, {10, 10});    // on the card, as the first finger moves and lifts
  input.touchMove(1, {110, 100});
  input.touchMove(2, {20, 10});
  Step();
  input.touchUp(1, {110, 100});
  input.touchUp(2, {20, 10});
  // The second finger belongs to the card alone: neither the screen nor the multi-touch listener
  // sees it begin, and "all moved 1" counts one touch although two fingers moved. The first finger
  // goes on to its end undisturbed.
  EXPECT_THAT(heard,
              ElementsAre("card began 0", "screen began 0", "all began", "card began 1", "screen moved 0",
                          "card moved 1", "all moved 1", "screen ended 0", "all ended", "card ended"));
}

TEST_F(Input, ATouchThatOutlastsItsListenersPauseIsCancelled) {
  auto* list = engine::create<Node>();
  scene->addChild(list);
  AddListener("row", list);
  Press({10, 10});
  // Pausing the parent also covers the row inside it. The touch under way ends in a cancel in
  // place of moved and ended, and a new tap is not offered at all.
  list->setInputPaused(true);
  Move({20, 20});
  Release();
  Tap({10, 10});
  EXPECT_THAT(heard, ElementsAre("row began 0", "row cancelled 0"));
}

TEST_F(Input, TheWheelAndKeysReachTheirListeners) {
  scene->addWheelListener([&](const engine::Wheel& turn) {
    heard.push_back(engine::format("%g, %g at %g", turn.scroll, turn.sideways, turn.cursor.x));
  });
  scene->addKeyListener(
      [&](engine::Key key) { heard.push_back(key == engine::Key::Back ? "back" : "other"); });
  input.wheel(-1, {7, 0});
  // The third argument is the sideways turn; without it, as above, it is 0.
  input.wheel(0, {8, 0}, 0.5f);
  input.key(engine::Key::Back);
  EXPECT_THAT(heard, ElementsAre("-1, 0 at 7", "0, 0.5 at 8", "back"));
}

TEST_F(Input, TheRightButtonPinsTheFirstFingerAndAddsASecond) {
  AddListener("board", scene);
  engine::MouseFingers mouse;
  mouse.pressRight({100, 100});  // alone it is no finger
  mouse.pressLeft({100, 100});
  mouse.pressRight({100, 100});
  // Finger 0 stays pinned at the press while the mouse carries finger 1, so one move is reported.
  // Letting go of the left button lifts both, the second finger first.
  mouse.move({160, 100});
  Step();
  mouse.releaseLeft({160, 100});
  EXPECT_THAT(heard, ElementsAre("board began 0", "board began 1", "board moved 1", "board ended 1",
                                 "board ended 0"));
}

TEST_F(Input, PixelsBecomeDesignUnitsUnderBothPoliciesAndOnAResizedSurface) {
  engine::Stage& stage = engine::stage();
  stage.setFrameSize({1920, 1080});
  stage.setDesignResolution({1024, 768}, engine::ResolutionPolicy::FixedHeight);
  // The height stays 768 and the width follows the frame: 1920 * 768 / 1080 = 1365.33. Pixels
  // count down from the top, design units up from the bottom, so pixel row 0 is 768.
  EXPECT_NEAR(engine::windowSize().width, 1365.33f, 0.01f);
  EXPECT_TRUE(IsNear(stage.toDesign({1920, 0}), {1365.33f, 768}));
  // At 960 wide the frame's shape takes 540 of the 740 rows, which leaves 200 for the bars. The
  // picture's lower edge is row 100 + 540 = 640.
  stage.setSurfaceSize({960, 740});  // bars of 100 pixels above and below
  EXPECT_TRUE(IsNear(stage.toDesign({0, 640}), {0, 0}));

  stage.setFrameSize({1280, 1024});
  stage.setDesignResolution({1024, 768}, engine::ResolutionPolicy::ShowAll);
  // The scale is the smaller of 1280 / 1024 = 1.25 and 1024 / 768 = 1.33. The picture is thus 960
  // high with bars of 32, and the earlier surface size no longer counts.
  EXPECT_TRUE(IsNear(stage.toDesign({1280, 32}), {1024, 768}));
}

}  // namespace
