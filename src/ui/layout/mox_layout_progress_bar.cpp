/*
 * Builds the bar as a small tree, with the fill and the marker as children of the background, and
 * animates it by changing the fill's width. Callers set targetValue; update moves shownValue
 * towards it and hands the result to ShowFraction, which sizes the fill first and then puts the
 * marker on its end. Colorize works from the target, not from the shown value, and update does not
 * call it.
 */
#include "ui/layout/mox_layout_progress_bar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStepsPerSecond = 60;
constexpr float kYellowAt = 0.4f;

}  // namespace

bool MOXLayoutProgressBar::initWithFileNames(const std::string& backgroundName, const std::string& fillName,
                                             const std::string& animName, bool resize, float width,
                                             float height, int mode) {
  const auto load = [&](const std::string& name) {
    auto* plain = resize || name.empty() ? nullptr : ResizeableSprite::normalSpriteWithFile(name + ".png");
    // Without a picture this is an empty sprite of the bar's size.
    return plain ? plain : ResizeableSprite::resizeableSpriteWithFile(name, width, height, mode);
  };
  background = load(backgroundName);
  fill = load(fillName);
  anim = animName.empty() ? nullptr : Sprite::fromFile(animName + ".png");

  setContentSize(background->getContentSize());
  background->setPosition(getContentSize().center());
  addChild(background);
  fill->setAnchor({0, 0});
  background->addChild(fill);
  if (anim) background->addChild(anim);

  // Uses the inset as it is now; one that is set later shows only with the next ShowFraction.
  ShowFraction(0);
  scheduleUpdate();
  return true;
}

void MOXLayoutProgressBar::ShowFraction(float fraction) {
  // On a background 200 wide with an inset of 10, a half gives 10 + 0.5 * 180 = 100.
  fill->SetWidth(std::max(0.0f, inset + fraction * (background->getContentSize().width - 2 * inset)));
  if (anim) anim->setPosition(fill->getContentSize().width, anim->getContentSize().height / 2);
}

void MOXLayoutProgressBar::Colorize() {
  constexpr double kFullRed = 100;
  // Stretches the part above kYellowAt to a full range, so red falls from 255 there to 100 at a
  // full bar: 0.7 gives 0.5 * 155 + 100, cut to 177.
  constexpr double kRedSlope = 1 / (1 - kYellowAt);
  const double value = std::clamp(targetValue, 0.0f, 1.0f);
  if (value > kYellowAt) {
    fill->setColor({static_cast<uint8_t>((1 - value) * kRedSlope * (255 - kFullRed) + kFullRed), 255, 0});
  } else {
    fill->setColor({255, static_cast<uint8_t>(value / kYellowAt * 255), 0});
  }
}

void MOXLayoutProgressBar::update(float dt) {
  if (shownValue == targetValue) return;
  const float move = std::abs(dt * kStepsPerSecond * step);
  const float left = targetValue - shownValue;
  // A move that would pass the target lands exactly on it, which lets the equality test above end
  // the work.
  shownValue = move > std::abs(left) ? targetValue : shownValue + std::copysign(move, left);
  ShowFraction(shownValue);
}

void MOXLayoutProgressBar::setOpacity(uint8_t value) {
  background->setOpacity(value);
  fill->setOpacity(value);
}
