#pragma once

// How the game fits the window. Start-up writes both settings once, before any screen is built.

#include "engine/base/geometry.h"

struct MOXSharedSettings {
  // How far layouts drawn for 1024 x 768 are spread: x is above 1 on screens wider than 4:3, y is 1.
  static inline engine::Vec2 posScale{1, 1};
  // False selects the "-sd" variants of pictures and shaders.
  static inline bool hiRes = true;
};
