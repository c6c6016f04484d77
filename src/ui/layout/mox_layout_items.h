#pragma once

// The items of a layout that are an ordinary node and little more: pictures, groups and texts.

#include <string>

#include "engine/scene/sprite.h"
#include "ui/layout/mox_layout_item.h"
#include "ui/text/mox_font.h"
#include "ui/widgets/resizeable_sprite.h"

class MOXLayoutSprite : public engine::Sprite {
 public:
  MOXLayoutItem item;
};

class MOXLayoutResizeableSprite : public ResizeableSprite {
 public:
  MOXLayoutItem item;
};

class MOXLayoutGroup : public engine::Node {
 public:
  MOXLayoutItem item;
};

class MOXLayoutLabel : public MOXFont {
 public:
  // Shows its row in the current language.
  void ShowRow();

  std::string rowKey;  // empty for a label that the screen fills
  std::string text;    // the row as last shown, with "%s" for its placeholders
  MOXLayoutItem item;
};
