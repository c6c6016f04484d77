// The meadow behind the menus: a sky with falling stars, fireflies, and grass in front.

#include <cmath>
#include <numbers>

#include "core/base/random.h"
#include "core/particles/eng_particles_node.h"
#include "frontend/scene/main_scene.h"
#include "frontend/scene/pictures.h"
#include "ui/mox_helpers.h"
#include "ui/mox_shared_settings.h"

using engine::Ease;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
namespace act = engine::act;

namespace {

// The sky, the fireflies and the falling streaks all share this depth, and the grass lies above
// them.
constexpr int kSkyZ = 0;
constexpr int kGrassZ = 2;
constexpr float kOverscan = 1.1f;  // leaves room for the parallax
constexpr uint8_t kFirefliesOpacity = 161;

// The share of a finger's movement that each layer follows.
constexpr float kSkyParallax = 0.02f;
constexpr float kFirefliesParallax = 0.03f;
constexpr float kGrassParallax = 0.04f;
// Measured on the sky's own offset. In a window 1000 wide the sky may stray 12.5 either way, which
// at a share of 0.02 takes 625 of finger travel, and the overscan leaves at least 50 spare on each
// side.
constexpr float kParallaxReach = 0.0125f;  // of the window, either way

Sprite* BackdropPicture(const std::string& path) {
  return SpriteOrBlank(MOXSharedSettings::hiRes ? path : MOXHelpers::GetSDPicName(path));
}

// Starts from transparent whatever the node's opacity was, so call it once the node is otherwise
// set up.
void FadeUp(engine::Node* node, float duration, uint8_t opacity) {
  node->setOpacity(0);
  node->runAction(act::fadeTo(duration, opacity, Ease::SineOut));
}

// The finger's movement along one axis, or 0 when the sky has gone as far that way as it may.
float WithinReach(float movement, float offset, float reach) {
  // Only movement further outward is stopped, so the layers can always be drawn back. With a reach
  // of 12.5 and an offset of 13, a movement of 5 becomes 0 while -5 passes unchanged.
  const bool atLimit = movement > 0 ? offset > reach : offset < -reach;
  return atLimit ? 0 : movement;
}

}  // namespace

// Must run before the other backdrop methods, which use these three nodes without a null check.
void MainScene::MakeDayBg() {
  const Size window = engine::windowSize();

  bgSprite = BackdropPicture("gfx/ui/bg/bg9.jpg");
  // The anchor sits slightly above the picture's bottom edge, so a strip of at least 2.75% of the
  // window's height hangs below the window. The parallax lifts the sky by about 1.25%, which
  // therefore uncovers no gap.
  bgSprite->setAnchor({0.5f, 0.025f});
  bgSprite->setScale(kOverscan * ScaleToCover(bgSprite->getContentSize(), window));
  bgSprite->setPosition(window.width / 2, 0);
  addChild(bgSprite, kSkyZ);
  FadeUp(bgSprite, 1, 255);

  fireflies = EngParticlesNode::Create("firefly");
  if (fireflies->instance) {
    fireflies->instance->SetInheritSize(false);
    fireflies->instance->SetSize(window.width, window.height);
  }
  fireflies->setPosition(window.center());
  fireflies->setScale(kOverscan);
  addChild(fireflies, kSkyZ);
  FadeUp(fireflies, 1.8f, kFirefliesOpacity);

  grassSprite = BackdropPicture("gfx/ui/bg/Grass.png");
  grassSprite->setAnchor({0.5f, 0.1f});
  // The grass is scaled by fixed factors, not measured like the sky, so the low resolution picture
  // needs twice the scale of the other.
  grassSprite->setScale(MOXSharedSettings::posScale.x * (MOXSharedSettings::hiRes ? 0.55f : 1.1f));
  grassSprite->setPosition(window.width / 2, 0);
  addChild(grassSprite, kGrassZ);
  FadeUp(grassSprite, 1.8f, 255);

  // Each call begins an endless chain, so two streaks exist at a time. The sky must already exist,
  // because a new streak reads its visibility.
  RunAsteroid();
  RunAsteroid();
}

// One streak crosses from the upper half of the sky to below the far side, then starts the next.
void MainScene::RunAsteroid() {
  const auto [width, height] = engine::windowSize();
  // The start may lie a tenth of the width outside either side, and the end is drawn from the
  // opposite half. At a width of 1000, a start at 200 ends between 500 and 1100.
  const Vec2 from{RandomFloat(-0.1f * width, 1.1f * width), RandomFloat(0.5f * height, height)};
  const Vec2 to{
      from.x < width / 2 ? RandomFloat(0.5f * width, 1.1f * width) : RandomFloat(-0.1f * width, 0.5f * width),
      RandomFloat(-0.3f * height, 0)};
  // The end is never above the bottom edge, so the distance is not zero and the slope is negative.
  // A flight from (200, 600) to (800, 0) gives -45 degrees, turned to 45 below because it starts
  // on the left.
  const float slope = std::asin((to.y - from.y) / from.distanceTo(to)) * 180 / std::numbers::pi_v<float>;
  constexpr float kThickness = 0.25f;

  Sprite* streak = SpriteOrBlank("gfx/particles/blur line1.png");
  streak->setRotation(from.x > width / 2 ? slope : -slope);
  streak->setAnchor({0, 0.5f});
  streak->setScale(0, kThickness);
  streak->setPosition(from);
  streak->setBlend(engine::Blend::Additive);
  // While the backdrop is hidden the streak is made transparent, not skipped, since its actions
  // are what start the next one.
  if (!bgSprite->isVisible()) streak->setOpacity(0);
  addChild(streak, kSkyZ);

  const float flight = RandomFloat(1, 2);
  const float waitBefore = RandomFloat(0, 2);
  const float waitAfter = RandomFloat(1, 3);
  // The streak reaches full length halfway through its flight. A round lasts from 2 to 7 seconds,
  // and the successor is made before this streak removes itself.
  streak->runAction(act::sequence(
      act::delay(waitBefore),
      act::spawn(act::scaleTo(flight / 2, 1, kThickness), act::moveTo(flight, to, Ease::SineOut)),
      act::delay(waitAfter), act::call([this] { RunAsteroid(); }), act::removeSelf()));
}

void MainScene::ShowBg() { SetBgVisible(true); }

void MainScene::HideBg() { SetBgVisible(false); }

void MainScene::SetBgVisible(bool value) {
  bgSprite->setVisible(value);
  fireflies->setVisible(value);
  grassSprite->setVisible(value);
}

// The sky's limit holds for all three layers, which keeps them in proportion: a finger movement of
// 100 shifts them by 2, 3 and 4, or none of them along an axis where the sky is at its limit.
void MainScene::MoveParallax(Vec2 delta) {
  const Size window = engine::windowSize();
  // The offset is taken from the resting place set in MakeDayBg, so the two must change together.
  const Vec2 offset = bgSprite->getPosition() - Vec2(window.width / 2, 0);
  const Vec2 movement{WithinReach(delta.x, offset.x, kParallaxReach * window.width),
                      WithinReach(delta.y, offset.y, kParallaxReach * window.height)};
  bgSprite->setPosition(bgSprite->getPosition() + movement * kSkyParallax);
  fireflies->setPosition(fireflies->getPosition() + movement * kFirefliesParallax);
  grassSprite->setPosition(grassSprite->getPosition() + movement * kGrassParallax);
}
