#include "frontend/scene/pictures.h"

#include <algorithm>

engine::Sprite* SpriteOrBlank(const std::string& path) {
  auto* sprite = engine::create<engine::Sprite>();
  if (!sprite->initWithFile(path)) sprite->setContentSize({1, 1});
  return sprite;
}

float ScaleToCover(engine::Size picture, engine::Size box) {
  return std::max(box.width / picture.width, box.height / picture.height);
}

float ScaleToFit(engine::Size picture, engine::Size box) {
  return std::min(box.width / picture.width, box.height / picture.height);
}
