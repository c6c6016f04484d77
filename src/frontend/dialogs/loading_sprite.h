#pragma once

// The turning wheel of the loading screen. It also stands in for a cover or a thumbnail that is still
// being downloaded.

#include "engine/scene/sprite.h"

class LoadingSprite : public engine::Sprite {
 public:
  void Init();
};
