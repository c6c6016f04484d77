/*
 * Loads a button's pictures and keeps visible the one that suits its state. The state is three
 * flags, `enabled`, `pressed` and `checked`, and each setter stores its flag and then switches the
 * pictures. SetEnabled chooses among them all afresh, while SetPressed and SetChecked only swap
 * the normal and the pressed one. initWithFileNames comes first, since it adds the pictures as
 * children, and size, colour and opacity reach only pictures that exist. A touch is tested with
 * IsHit, and Fire runs the callback.
 */
#include "ui/layout/mox_layout_button.h"

namespace {

void Show(engine::Node* picture, bool visible) {
  if (picture) picture->setVisible(visible);
}

}  // namespace

bool MOXLayoutButton::initWithFileNames(const std::string& normalName, const std::string& pressedName,
                                        const std::string& disabledName, const std::string& /*effect*/,
                                        bool resize, float width, float height, int mode) {
  const auto load = [&](const std::string& name) -> ResizeableSprite* {
    if (name.empty()) return nullptr;
    // Only the plain sprite has the extension added here; the resizeable one is given the bare
    // name.
    return resize ? ResizeableSprite::resizeableSpriteWithFile(name, width, height, mode)
                  : ResizeableSprite::normalSpriteWithFile(name + ".png");
  };
  normalSprite = load(normalName);
  pressedSprite = load(pressedName);
  disabledSprite = load(disabledName);

  // The given size counts only when there is no normal picture.
  setContentSize(normalSprite ? normalSprite->getContentSize() : engine::Size(width, height));
  setAnchor({0.5f, 0.5f});
  for (ResizeableSprite* picture : GetPictures()) {
    if (!picture) continue;
    picture->setPosition(getContentSize().center());
    picture->setVisible(picture == normalSprite);
    addChild(picture);
  }
  return true;
}

void MOXLayoutButton::SetSize(float width, float height) {
  for (ResizeableSprite* picture : GetPictures()) {
    if (!picture) continue;
    picture->ResizeSprite(width, height);
    picture->setPosition(picture->getContentSize().center());
  }
  setContentSize({width, height});
}

void MOXLayoutButton::SetEnabled(bool value) {
  enabled = value;
  // A disabled button forgets the finger, so it does not come back pressed when enabled again.
  if (!enabled) pressed = false;

  // Later choices override earlier ones: disabled, then pressed or checked, then normal. A missing
  // picture leaves the choice before it.
  const ResizeableSprite* shown = normalSprite;
  if (pressedSprite && (pressed || checked)) shown = pressedSprite;
  if (disabledSprite && !enabled) shown = disabledSprite;
  for (ResizeableSprite* picture : GetPictures()) Show(picture, picture == shown);
}

void MOXLayoutButton::SetAvailable(bool value) {
  setVisible(value);
  SetEnabled(value);
}

void MOXLayoutButton::SetChecked(bool value) {
  checked = value;
  // The disabled picture stays up. The flag is stored already, and SetEnabled shows it once the
  // button is enabled.
  if (!enabled && disabledSprite && disabledSprite->isVisible()) return;
  Show(normalSprite, !checked);
  Show(pressedSprite, checked);
}

void MOXLayoutButton::SetPressed(bool value) {
  if (pressed == value) return;
  pressed = value;
  // Without a pressed picture the normal one stays, so the button does not vanish under the
  // finger. A checked button keeps its pressed picture after release.
  Show(normalSprite, !(pressed || checked) || !pressedSprite);
  Show(pressedSprite, pressed || checked);
}

// A layout still holds a button that was taken out of the scene; the parent check keeps such a
// button from being hit.
bool MOXLayoutButton::IsHit(engine::Vec2 world) const { return enabled && getParent() && contains(world); }

void MOXLayoutButton::Fire() {
  // A copy, as the callback may bind another.
  if (const Callback call = callback; call && enabled) call(this);
}

std::array<ResizeableSprite*, 4> MOXLayoutButton::GetPictures() const {
  return {normalSprite, secondSprite, pressedSprite, disabledSprite};
}

void MOXLayoutButton::setOpacity(uint8_t value) {
  Node::setOpacity(value);
  for (ResizeableSprite* picture : GetPictures()) {
    if (picture) picture->setOpacity(value);
  }
}

void MOXLayoutButton::setColor(engine::Color3 value) {
  Node::setColor(value);
  for (ResizeableSprite* picture : GetPictures()) {
    if (picture) picture->setColor(value);
  }
}
