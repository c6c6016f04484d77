#pragma once

// Lets a mouse stand in for fingers. The left button is one finger. While it is down, the right button pins
// that finger and sets a second one beside it, which circles the first as the mouse moves sideways: that
// is how two fingers turn a piece.

#include "engine/base/geometry.h"

namespace engine {

class MouseFingers {
 public:
  void pressLeft(Vec2 point);
  void releaseLeft(Vec2 point);
  void pressRight(Vec2 point);
  void releaseRight(Vec2 point);
  void move(Vec2 point);

 private:
  Vec2 secondFinger(Vec2 point) const;

  bool leftDown = false;
  bool turning = false;
  Vec2 first;  // where the first finger is
  Vec2 lag;    // of the first finger behind the cursor, which moved on while it was pinned
  float turnStartX = 0;
};

}  // namespace engine
