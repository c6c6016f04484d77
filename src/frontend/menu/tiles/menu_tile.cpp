/*
 * Builds a tile's content no more than once, whether right away, after a delay or when another
 * caller asks for it, and helps with centring, fading and the loading spinner.
 */
#include "frontend/menu/tiles/menu_tile.h"

#include "frontend/dialogs/loading_sprite.h"

namespace act = engine::act;

namespace {

constexpr float kFadeTime = 0.3f;
constexpr float kTrail = 10;  // what a tile draws beyond its box, such as a frame

}  // namespace

void MenuTile::RealInit() {
  if (built) return;
  // Set before Build, so that a call of RealInit from inside it does nothing.
  built = true;
  Build();
}

void MenuTile::BuildAfter(float delay) {
  if (delay == 0) {
    RealInit();
  } else if (delay != kBuildWhenInView) {
    runAfter(delay, [this] {
      // A tile that is hidden when its time comes stays unbuilt until RealInit is called again.
      if (isVisible()) RealInit();
    });
  }
}

bool MenuTile::IsInView(float stripWidth, float shift) const {
  const float left = getPositionX() + shift;
  return left - GetLead() < stripWidth && left + getContentSize().width * getScaleX() + kTrail > 0;
}

float MenuTile::GetLead() const { return getContentSize().width * getScaleX() / 2; }

void MenuTile::AddCentered(engine::Node* child, int z) {
  child->setPosition(getContentSize().center());
  addChild(child, z);
}

void MenuTile::ShowSpinner() {
  spinner = engine::create<LoadingSprite>();
  spinner->Init();
  AddCentered(spinner);
  Fade(spinner);
}

void MenuTile::RemoveSpinner() {
  // The member is cleared as the spinner goes, so a second call does nothing.
  if (spinner) std::exchange(spinner, nullptr)->removeFromParent();
}

void MenuTile::Fade(engine::Node* picture, bool instant) {
  picture->setOpacity(instant ? 255 : 0);
  if (!instant) picture->runAction(act::fadeIn(kFadeTime));
}
