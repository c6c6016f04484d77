#pragma once

// The arrow that pulses at the edge of a pack row while more packs lie beyond it.

#include "engine/scene/sprite.h"

class RowArrow : public engine::Sprite {
 public:
  bool init() override;

  void SetShown(bool value);
  bool IsShown() const { return shown; }

 private:
  bool shown = false;
};
