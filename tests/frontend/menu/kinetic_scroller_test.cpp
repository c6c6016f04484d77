/*
 * Drives a horizontal KineticScroller by hand and checks its motion one frame at a time, without a
 * scene or a clock. The fixture hangs two nodes on the scroller and moves them by touches, wheel
 * notches and calls to update(). Frame() measures each step on the first node. The expected
 * numbers fix the feel of scrolling: how fast a fling starts and fades, and how the ends pull
 * back.
 */
#include "frontend/menu/kinetic_scroller.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"

namespace {

class Scroller : public ::testing::Test {
 protected:
  Scroller() {
    scroller.AddItem(first);
    scroller.AddItem(second);
    second->setPositionX(50);
    scroller.SetBounds(-5000, 0);
  }
  ~Scroller() override { engine::drainAutoreleasePool(); }

  // How far the items move in one frame.
  float Frame() {
    const float before = first->getPositionX();
    scroller.update();
    return first->getPositionX() - before;
  }

  void Drag(float distance, int restingFrames = 0) {
    scroller.OnTouchBegan();
    // The 7 across the axis must have no effect: the second node is later expected at y 0.
    scroller.OnTouchMoved({distance, 7});
    for (int i = 0; i < restingFrames; ++i) EXPECT_EQ(Frame(), 0);
    scroller.OnTouchEnded();
  }

  engine::Node* first = engine::create<engine::Node>();
  engine::Node* second = engine::create<engine::Node>();
  KineticScroller scroller{KineticScroller::Axis::Horizontal};
};

TEST_F(Scroller, AFlingLosesATwelfthEachFrameAndStops) {
  Drag(-100);
  EXPECT_EQ(second->getPosition(), engine::Vec2(-50, 0));

  // A single drag of 100 starts a fling of 150 a frame. Each frame then takes a twelfth off, 150
  // to 137.5 and so on, until a speed below 1 counts as rest.
  for (float speed = 150; speed >= 1; speed -= speed / 12) EXPECT_NEAR(Frame(), -speed, 0.001);
  EXPECT_EQ(Frame(), 0);
}

TEST_F(Scroller, ARestingFingerWeakensTheFlingAndANewTouchCatchesIt) {
  Drag(-100, 8);
  // Eight frames of rest before the release leave 30 of the 150 that the same drag gives without
  // them.
  EXPECT_FLOAT_EQ(Frame(), -30);

  scroller.OnTouchBegan();
  EXPECT_EQ(Frame(), 0);
}

TEST_F(Scroller, ADragWhoseFlingWasForgottenGoesOnAndEndsAtRest) {
  scroller.OnTouchBegan();
  scroller.OnTouchMoved({-100, 0});
  scroller.ForgetFling();
  EXPECT_TRUE(scroller.IsActive());
  scroller.OnTouchEnded();
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(first->getPositionX(), -100);
}

TEST_F(Scroller, PastAnEndItResistsAndSpringsBack) {
  Drag(320);
  EXPECT_EQ(first->getPositionX(), 160);
  // The way back is a quarter of the remaining distance, at most 30 a frame: 160, 130, 100, 75,
  // 56.25.
  for (float step : {-30.0f, -30.0f, -25.0f, -18.75f}) EXPECT_FLOAT_EQ(Frame(), step);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_NEAR(first->getPositionX(), 0, 0.1);
  EXPECT_EQ(Frame(), 0);
}

TEST_F(Scroller, AFlingBrakesHarderPastAnEnd) {
  scroller.SetBounds(-120, 0);
  Drag(-100);
  EXPECT_FLOAT_EQ(Frame(), -75);
  // The first step would end beyond -120, so 150 is halved to 75. The next loses the usual twelfth
  // and a further quarter, which makes 51.5625.
  EXPECT_FLOAT_EQ(Frame(), -75 * (11.0f / 12) * 0.75f);
}

TEST_F(Scroller, ANotchOfTheWheelFlingsAndATurnBackStopsTheFlingAtOnce) {
  scroller.OnWheel(1);  // towards the end of a row, which lies to the left
  for (float speed = 10; speed >= 1; speed -= speed / 12) EXPECT_NEAR(Frame(), -speed, 0.001);
  EXPECT_EQ(Frame(), 0);

  for (int i = 0; i < 20; ++i) scroller.OnWheel(1);
  EXPECT_FLOAT_EQ(Frame(), -50) << "a spin is no faster than five notches";
  scroller.OnWheel(-1);
  // The turn back replaces the speed instead of being subtracted from 50.
  EXPECT_FLOAT_EQ(Frame(), 10);

  Drag(-100);
  scroller.OnWheel(1);
  EXPECT_FLOAT_EQ(Frame(), -150) << "nor does it brake a faster fling";
}

TEST_F(Scroller, TheWheelStopsAtTheEndsAndWaitsForFingersAndForWhatDoesNotScroll) {
  scroller.SetBounds(-30, 0);
  scroller.OnWheel(-1);
  EXPECT_EQ(Frame(), 0) << "at the start";

  // Past the end the fling meets the resistance of a drag, and springs back.
  scroller.OnWheel(1);
  float farthest = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    farthest = std::min(farthest, first->getPositionX());
  }
  EXPECT_LT(farthest, -32);
  EXPECT_GT(farthest, -50);
  EXPECT_NEAR(first->getPositionX(), -30, 0.1);
  scroller.OnWheel(1);
  EXPECT_EQ(Frame(), 0) << "at the end";

  scroller.OnTouchBegan();
  scroller.OnWheel(-1);
  EXPECT_EQ(Frame(), 0) << "under a finger";
  scroller.OnTouchEnded();

  scroller.SetBounds(-30, -30);
  scroller.OnWheel(-1);
  EXPECT_EQ(Frame(), 0) << "where everything fits";
}

TEST_F(Scroller, TenUnitsOfTravelAreNoLongerATap) {
  scroller.OnTouchBegan();
  scroller.OnTouchMoved({-5, 40});
  scroller.OnTouchMoved({4, 0});
  EXPECT_TRUE(scroller.IsTap());
  // Travel adds up along the axis whatever its sign: 5 + 4 = 9 is still a tap, and 1 more makes
  // 10, though the finger is back where it began. The 40 across does not count.
  scroller.OnTouchMoved({1, 0});
  EXPECT_FALSE(scroller.IsTap());
}

}  // namespace
