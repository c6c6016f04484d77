// The overlay that announces coins from outside a puzzle. It removes itself, and several may overlap.

#include "core/particles/eng_particles_node.h"
#include "engine/base/log.h"
#include "frontend/scene/main_scene.h"
#include "level/coin_sprite.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

using engine::Ease;
using engine::Node;
namespace act = engine::act;

namespace {

constexpr int kOverlayZ = 200;
constexpr int kPrizeZ = 100;
constexpr uint8_t kDimmerOpacity = 220;
constexpr int kAmountHeight = 90;

// The rise outlasts the growth, so the whole takes 0.15 + 1.5 + 0.5 = 2.15 seconds. That must stay
// below the 2.7 seconds after which the dimmer's sequence removes the overlay.
void PopUpAndFade(Node* node) {
  node->setScale(0);
  node->runAction(act::sequence(
      act::delay(0.15f),
      act::spawn(act::scaleTo(0.1f, 1, Ease::SineOut), act::moveBy(1.5f, {0, 100}, Ease::SineOut)),
      act::fadeOut(0.5f, Ease::SineOut)));
}

// The dimmer's actions time the whole overlay.
void DimAndSparkle(MOXLayout* overlay) {
  auto* sparkles = overlay->Get<EngParticlesNode>("EFF_1");
  // The sparkles are halted and marked as not started, so that they wait for the Start call once
  // the dimmer has darkened.
  if (sparkles->instance) sparkles->instance->Stop();
  sparkles->started = false;

  Node* dimmer = overlay->GetLayoutItem("PIC_BG");
  dimmer->setOpacity(0);
  // The removal comes last because it takes the dimmer and the sparkles away with the overlay.
  dimmer->runAction(act::sequence(act::fadeTo(0.25f, kDimmerOpacity, Ease::SineOut),
                                  act::call([sparkles] { sparkles->Start(); }), act::delay(1),
                                  act::fadeOut(0.25f, Ease::SineOut), act::delay(1.2f),
                                  act::call([overlay] { overlay->removeFromParent(); })));
}

void AddCoin(Node* center) {
  auto* coin = engine::create<CoinSprite>();
  coin->Init();
  coin->setPosition(-coin->getContentSize().width / 2, 0);
  // The trail is added beside the coin and not under it, so it has to be given the coin's position
  // separately.
  if (coin->trail->instance) coin->trail->instance->TransposeTo(coin->getPositionX(), coin->getPositionY());
  center->addChild(coin->trail, kPrizeZ);
  center->addChild(coin, kPrizeZ);
  PopUpAndFade(coin);
}

void AddAmount(Node* center, float amount) {
  // The amount is rounded to a whole number: 24.6 shows as 25.
  MOXFont* label = MOXFont::Create("gold", kAmountHeight, engine::format("%.0f", amount), MOXFont::kLeft);
  label->MatchContentSizeToRealSize();
  label->setPosition(0, 10);
  center->addChild(label, kPrizeZ);
  PopUpAndFade(label);
}

}  // namespace

// Only displays the amount; no balance or coin counter is changed here. The layout is scaled and
// centred before the prize is added to its central group.
void MainScene::ShowMoneyEffect(float amount) {
  MOXLayout* overlay = MOXLayout::Create("CoinsEffect");
  addChild(overlay, kOverlayZ);
  overlay->RescaleForResolution("PIC_BG", MOXSharedSettings::posScale);
  overlay->SnapToCenter("GROUP_CENTER");

  DimAndSparkle(overlay);
  Node* center = overlay->GetLayoutItem("GROUP_CENTER");
  AddCoin(center);
  AddAmount(center, amount);
}
