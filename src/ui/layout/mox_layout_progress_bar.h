#pragma once

// A layout's progress bar: a fill over a background, and perhaps a marker that rides on the fill's end.
// Every frame the shown value moves towards the target.

#include <string>

#include "engine/scene/sprite.h"
#include "ui/layout/mox_layout_item.h"
#include "ui/widgets/resizeable_sprite.h"

class MOXLayoutProgressBar : public engine::Sprite {
 public:
  // Names have no extension. The bar starts empty.
  bool initWithFileNames(const std::string& backgroundName, const std::string& fillName,
                         const std::string& animName, bool resize, float width, float height, int mode);

  // Sets the fill's width and the marker for a fraction, and leaves the values as they are.
  void ShowFraction(float fraction);
  // Tints the fill for the target: red when empty, through yellow, to green when full.
  void Colorize();

  void update(float dt) override;
  // Of the background and the fill only.
  void setOpacity(uint8_t value) override;

  ResizeableSprite* background = nullptr;  // this and the fill exist even when their pictures are missing
  ResizeableSprite* fill = nullptr;
  engine::Sprite* anim = nullptr;  // the marker; may be null
  float targetValue = 0;           // 0 to 1
  float shownValue = 0;
  float step = 0;   // of the shown value, in 1/60 s
  float inset = 0;  // left free at each end of the background
  MOXLayoutItem item;
};
