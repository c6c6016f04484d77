/*
 * Loads pictures, works out their scale for a box, and keeps a slider's fill as wide as its knob's
 * position.
 */
#include "frontend/scene/pictures.h"

#include <algorithm>

#include "ui/widgets/resizeable_sprite.h"

engine::Sprite* SpriteOrBlank(const std::string& path) {
  auto* sprite = engine::create<engine::Sprite>();
  // The size of 1 x 1 keeps the scale functions below from dividing by zero.
  if (!sprite->initWithFile(path)) sprite->setContentSize({1, 1});
  return sprite;
}

float ScaleToCover(engine::Size picture, engine::Size box) {
  // A 100 x 50 picture in a 200 x 200 box gives ratios 2 and 4: covering takes 4, fitting takes 2.
  return std::max(box.width / picture.width, box.height / picture.height);
}

float ScaleToFit(engine::Size picture, engine::Size box) {
  return std::min(box.width / picture.width, box.height / picture.height);
}

ResizeableSprite* AddSliderFill(engine::Node* bar) {
  ResizeableSprite* fill = ResizeableSprite::normalSpriteWithFile("gfx/ui/SliderFill.png");
  if (!fill) return nullptr;
  fill->setAnchor({0, 0});
  bar->addChild(fill);
  return fill;
}

void ShowSliderLevel(ResizeableSprite* fill, const engine::Node* knob) {
  if (fill) fill->SetWidth(knob->getPositionX());
}
