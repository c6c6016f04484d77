/*
 * Checks stretched and tiled picture frames and a sliding picker through the geometry they report
 * and the pixels they draw. Each test registers generated pictures or adds items, builds the
 * widget, then compares slice boxes, screenshot colours or reported indices with sums worked out
 * by hand. Positions count from the bottom left, while painted pictures count rows from the top.
 * The picker needs simulated time to run before it settles and reports.
 */
#include <gmock/gmock.h>

#include "ui/widgets/horizontal_picker.h"
#include "ui/widgets/resizeable_sprite.h"
#include "ui_test.h"

using engine::Color4;
using engine::Image;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using ::testing::ElementsAre;

namespace {

constexpr Color4 kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

using NineSlice = UiTest;
using Picker = UiTest;

// Copies as many consecutive components, starting at r, as the image has channels. Nothing is
// clipped, so the rectangle must lie inside the image.
void Paint(Image& image, int left, int top, int width, int height, Color4 color) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) std::copy_n(&color.r, image.channels, image.at(x, y));
  }
}

// Relies on the slices sitting one level down, under the sprite's first child; a sprite without
// children must not be passed.
const std::vector<Node*>& Slices(const ResizeableSprite* sprite) {
  return sprite->getChildren().front()->getChildren();
}

TEST_F(NineSlice, TheCentreComesFromAUsableSideFileOrFromThePicturesSize) {
  const Rect usual(20, 15, 50, 15);
  // The first, second, fourth and fifth numbers give x, width, y and height. Too few numbers, a
  // zero or negative size, a nan, or a centre past the edge (10 + 90 > 90) falls back to the usual
  // one, which leaves 20 at the sides and 15 above and below.
  const std::pair<const char*, Rect> cases[] = {{"10 40 0 12 20\n", {10, 12, 40, 20}},
                                                {"", usual},
                                                {"10 40 0 12", usual},
                                                {"10 0 0 12 20", usual},
                                                {"10 40 0 12 -20", usual},
                                                {"10 90 0 12 20", usual},
                                                {"10 nan 0 12 20", usual}};
  AddAsset("frame.png", SolidImage(90, 45, kRed));
  for (const auto& [sideFile, center] : cases) {
    AddAsset("frame.txt", sideFile);
    const auto* sprite =
        ResizeableSprite::resizeableSpriteWithFile("frame", 200, 100, ResizeableSprite::kTile);
    EXPECT_EQ(sprite->GetCenterRect(), center) << sideFile;
  }

  // A missing picture still yields a sprite of the requested size here, whereas
  // normalSpriteWithFile returns null, which its callers must expect.
  const auto* missing = ResizeableSprite::resizeableSpriteWithFile("none", 7, 8, ResizeableSprite::kTile);
  EXPECT_EQ(missing->getContentSize(), Size(7, 8));
  EXPECT_FALSE(missing->isResizeable());
  EXPECT_EQ(ResizeableSprite::normalSpriteWithFile("none.png"), nullptr);
}

TEST_F(NineSlice, TilesAreWholeButForTheLast) {
  AddAsset("frame.png", SolidImage(90, 45, kRed));
  // Between the borders remain 165 - 40 = 125 across, cut as 50 + 50 + 25, and 50 - 30 = 20 up,
  // cut as 15 + 5.
  auto* sprite = ResizeableSprite::resizeableSpriteWithFile("frame", 165, 50, ResizeableSprite::kTile);
  std::vector<Rect> topEdge, leftEdge;
  for (const Node* slice : Slices(sprite)) {
    const Rect box = slice->getBoundingBox();
    // The strict bounds leave out the corners, which touch two sides of the sprite.
    if (box.maxY() == 50 && box.x > 0 && box.maxX() < 165) topEdge.push_back(box);
    if (box.x == 0 && box.y > 0 && box.maxY() < 50) leftEdge.push_back(box);
  }
  EXPECT_THAT(topEdge, ElementsAre(Rect(20, 35, 50, 15), Rect(70, 35, 50, 15), Rect(120, 35, 25, 15)));
  EXPECT_THAT(leftEdge, ElementsAre(Rect(0, 15, 20, 15), Rect(0, 30, 20, 5)));
}

// A gap or an overlap shows in a translucent picture as a pixel of another colour.
TEST_F(NineSlice, SlicesMeetWithoutSeamsInOneDrawCall) {
  // White at alpha 128 reads as 128 over black; an overlap would read about 192 and a gap 0.
  Image picture = SolidImage(120, 120, {255, 255, 255, 128});
  picture.density = 2;
  AddAsset("glass.png", picture);
  const struct {
    int type;
    Size size;
    float scale;
  } cases[] = {{ResizeableSprite::kStretch, {301, 203}, 1},
               {ResizeableSprite::kStretch, {300.3f, 200.7f}, 1.40625f},
               {ResizeableSprite::kStretch, {300, 25}, 1.1f},
               {ResizeableSprite::kTile, {213, 131}, 0.77f}};
  for (const auto& [type, size, scale] : cases) {
    // The previous sprite must go, or it would add to the draw calls and show in the shot.
    scene->removeAllChildren();
    auto* sprite = ResizeableSprite::resizeableSpriteWithFile("glass", size.width, size.height, type);
    sprite->setPosition(512, 384);
    sprite->setScale(scale);
    scene->addChild(sprite);
    const Image shot = Screenshot();
    EXPECT_EQ(engine::stage().lastDrawStats().drawCalls, 1);

    const Rect box = sprite->getBoundingBox();
    int wrong = 0;
    // Two pixels are left out on each side, since fractional sizes and scales can blend the outer
    // edge with the background.
    for (int y = box.y + 2; y < box.maxY() - 2; ++y) {
      for (int x = box.x + 2; x < box.maxX() - 2; ++x) wrong += std::abs(shot.colorAt(x, y).r - 128) > 2;
    }
    EXPECT_EQ(wrong, 0) << size.width << " x " << size.height;
  }
}

TEST_F(NineSlice, StretchingKeepsTheBorderOutOfTheCentreAndResizingKeepsTheLook) {
  Image picture = SolidImage(48, 48, kRed);
  Paint(picture, 20, 20, 8, 8, kBlue);
  Paint(picture, 0, 0, 20, 20, kBlack);
  picture.density = 2;
  AddAsset("frame.png", picture);
  // Side file numbers are in units, not pixels: at density 2, 10 and 4 match the blue square at
  // pixel 20, 8 wide.
  AddAsset("frame.txt", "10 4 0 10 4");
  auto* sprite = ResizeableSprite::resizeableSpriteWithFile("frame", 400, 200, ResizeableSprite::kStretch);
  sprite->setAnchor({0, 0});
  scene->addChild(sprite);
  EXPECT_TRUE(IsNear(ColorAt({5, 195}), kBlack));
  EXPECT_TRUE(IsNear(ColorAt({8, 100}), kRed));
  // The centre spans 10 to 390 by 10 to 190, so both blue samples lie just inside opposite
  // corners, where a bleeding border would show first.
  EXPECT_TRUE(IsNear(ColorAt({12, 12}), kBlue));
  EXPECT_TRUE(IsNear(ColorAt({388, 188}), kBlue));

  sprite->setFlippedX(true);
  // Repeating the same value must not flip the sprite back.
  sprite->setFlippedX(true);
  sprite->setOpacity(128);
  sprite->setColor({255, 255, 0});
  sprite->ResizeSprite(600, 200);
  // Flip, opacity and tint must survive the resize. The black corner is now on the right, red at
  // opacity 128 gives 128, and the yellow tint turns blue to black.
  EXPECT_TRUE(IsNear(ColorAt({595, 195}), kBlack));
  EXPECT_TRUE(IsNear(ColorAt({5, 195}), {128, 0, 0}));
  EXPECT_TRUE(IsNear(ColorAt({300, 100}), kBlack));
}

TEST_F(Picker, TheNearestItemSlidesToTheMiddleAndIsReported) {
  auto* picker = engine::create<HorizontalPicker>();
  picker->setPosition(200, 50);
  scene->addChild(picker);
  picker->Init(400, 100, 600);
  for (const char* text : {"a", "b", "c"}) picker->AddDefaultItem(text);
  std::vector<int> reported;
  picker->SetCallback([&](HorizontalPicker* sender) { reported.push_back(sender->GetSelectedIndex()); });
  const auto xOf = [&](int index) { return picker->GetItems()[index]->getPositionX(); };
  EXPECT_EQ(xOf(0), 110);
  EXPECT_EQ(xOf(1), 320);

  // Dragging 100 to the left brings item 1 from 320 to about 220, nearer the middle at 200 than
  // item 0 at about 10. The report waits until the slide ends.
  Drag({300, 50}, {200, 50});
  EXPECT_NEAR(xOf(1), 220, 10);
  EXPECT_TRUE(reported.empty());
  RunFor(0.2f);
  EXPECT_NEAR(xOf(1), 200, 0.01);
  EXPECT_THAT(reported, ElementsAre(1));

  // Index 3 is past the last item, yet just 0 is reported afterwards, and twice: repeats are not
  // merged.
  picker->CentrizeItem(3, false);
  picker->CentrizeItem(0, false);
  RunFor(0.2f);
  EXPECT_THAT(reported, ElementsAre(1, 0, 0));

  float speed = -1;
  // Pulling the first item beyond the middle moves it half as far, 200 + 40 / 2 = 220, and zeroes
  // the speed; the way back counts in full, 220 - 40 = 180.
  picker->MoveBy(40, &speed, false);
  EXPECT_NEAR(xOf(0), 220, 0.01);
  EXPECT_EQ(speed, 0);
  picker->MoveBy(-40, &speed, false);
  EXPECT_NEAR(xOf(0), 180, 0.01);
  EXPECT_EQ(speed, -60);
}

}  // namespace
