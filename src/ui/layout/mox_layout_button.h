#pragma once

// A layout's button: a picture for each of its states, and a callback. A plain button fires when the
// finger is lifted over it; a checkable one toggles and fires as the finger comes down. Hiding a button
// does not disable it.

#include <array>
#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "ui/layout/mox_layout_item.h"
#include "ui/widgets/resizeable_sprite.h"

class MOXLayoutButton : public engine::Node {
 public:
  using Callback = std::function<void(MOXLayoutButton* sender)>;

  // Names have no extension, and an empty one is no picture. The normal picture gives the button its size.
  bool initWithFileNames(const std::string& normalName, const std::string& pressedName,
                         const std::string& disabledName, const std::string& effect, bool resize, float width,
                         float height, int mode);
  void SetSize(float width, float height);

  // Sets the flag and shows the picture that goes with it. A button without a disabled picture keeps its
  // usual look.
  void SetEnabled(bool value);
  // Shown and enabled, or hidden and disabled.
  void SetAvailable(bool value);
  // Sets the flag and shows the pressed picture in place of the normal one, or the reverse. Does not fire.
  void SetChecked(bool value);
  void SetPressed(bool value);

  bool IsHit(engine::Vec2 world) const;
  void Fire();

  // Any of them may be null.
  std::array<ResizeableSprite*, 4> GetPictures() const;
  void setOpacity(uint8_t value) override;
  void setColor(engine::Color3 value) override;

  ResizeableSprite* normalSprite = nullptr;
  ResizeableSprite* secondSprite = nullptr;  // layout files never fill it
  ResizeableSprite* pressedSprite = nullptr;
  ResizeableSprite* disabledSprite = nullptr;
  Callback callback;
  bool enabled = true;
  bool pressed = false;  // a finger holds it down
  bool checkable = false;
  bool checked = false;
  MOXLayoutItem item;
};
