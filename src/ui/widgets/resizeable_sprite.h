#pragma once

// A picture that takes any size without distorting its border: the corners keep their size, and the edges
// and the centre are tiled or stretched between them. A side file, "frame.txt" beside "frame.png", says
// where the centre is. The class also serves as a plain sprite that can be cropped to a width.

#include <cstdint>
#include <string>

#include "engine/scene/sprite.h"

class ResizeableSprite : public engine::Sprite {
 public:
  // Any other resize type draws the corners only.
  static constexpr int kTile = 1;
  static constexpr int kStretch = 2;

  // `name` has no extension. Never null: without its picture the sprite has the size and draws nothing.
  static ResizeableSprite* resizeableSpriteWithFile(const std::string& name, float width, float height,
                                                    int resizeType);
  // A plain sprite; null when the picture cannot be loaded.
  static ResizeableSprite* normalSpriteWithFile(const std::string& fileName);

  bool initWithFile(const std::string& name, float width, float height, int type);

  // Draws a nine-slice: false for a plain sprite, and for one whose picture is missing.
  bool isResizeable() const { return sliceBatch != nullptr; }
  // In the picture's units, with y from its top edge.
  const engine::Rect& GetCenterRect() const { return centerRect; }

  // Does nothing to a plain sprite. A size too small for the corners shrinks them in proportion.
  void ResizeSprite(float width, float height);
  // Crops a plain sprite to this width from its left edge, and resizes a nine-slice to it.
  void SetWidth(float width);

  void setFlippedX(bool value);
  void setFlippedY(bool value);
  void setOpacity(uint8_t value) override;
  void setColor(engine::Color3 value) override;

  // Slices are drawn straight from the picture, so there is nothing to prepare.
  void InitResizeable(engine::Texture*, float /*width*/, float /*height*/, int /*type*/) {}
  void MakeRenderTexture() {}

 private:
  void resize(float width, float height);

  engine::SpriteBatch* sliceBatch = nullptr;  // null for a plain or empty sprite
  engine::Rect centerRect;
  int resizeType = kTile;
};

// 0 gives 0.
uint64_t NextPowerOfTwo(uint64_t n);
