#pragma once

// The arrow that pulses at the edge of a pack row while more packs lie beyond it.

#include "engine/scene/sprite.h"

class RowArrow : public engine::Sprite {
 public:
  bool init() override;

  // Show starts the pulse, which goes on until Hide fades the arrow out.
  void Show();
  void Hide();
};
