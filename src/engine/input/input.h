#pragma once

// What a node can listen to. Listeners are asked topmost node first, visible or not, as long as the node
// is in the running scene and its input is not paused. None swallows: every listener sees every event,
// except a touch that a listener claims for itself alone.

#include <functional>
#include <span>

#include "engine/base/geometry.h"

namespace engine {

// One finger at one moment, in design units. It is a value: a copy does not follow the finger.
struct Touch {
  int id = 0;  // the lowest number that was free when the finger came down
  Vec2 location;
  Vec2 previous;  // the location in this finger's event before
  Vec2 start;

  Vec2 delta() const { return location - previous; }
};

// Gets the moves and the end only of the touches that it claimed by returning true from `began`. Every
// handler is optional. A claimed touch that ends while the node's input is paused is cancelled instead.
struct TouchListener {
  std::function<bool(const Touch&)> began{};
  std::function<void(const Touch&)> moved{};
  std::function<void(const Touch&)> ended{};
  std::function<void(const Touch&)> cancelled{};
  // A touch that it claims is heard by no listener below it, nor by the multi-touch listeners: for them
  // that finger never came down. For what lies over all screens and must not let a press through.
  bool alone = false;
};

// Gets all touches, after the single-touch listeners. `moved` has the fingers that moved in this frame.
struct MultiTouchListener {
  std::function<void(std::span<const Touch>)> began{};
  std::function<void(std::span<const Touch>)> moved{};
  std::function<void(std::span<const Touch>)> ended{};
  std::function<void(std::span<const Touch>)> cancelled{};
};

// A turn of the wheel, in notches. `scroll` is positive when the wheel is rolled towards the player,
// `sideways` when it is tilted to the right or two fingers on a touchpad swipe that way.
struct Wheel {
  float scroll = 0;
  float sideways = 0;
  Vec2 cursor;
};
using WheelListener = std::function<void(const Wheel&)>;

enum class Key { Back, Other };
using KeyListener = std::function<void(Key)>;

}  // namespace engine
