#pragma once

// Things that happen to a node over time. They are put together from the functions of engine::act and
// handed to Node::runAction:
//
//   coin->runAction(act::sequence(act::delay(0.15f), act::fadeOut(0.5f, Ease::SineOut), act::removeSelf()));
//
// An action takes its starting values when it first advances. Durations are in seconds.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Node;
class Texture;

enum class Ease { Linear, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut };

// Maps a fraction of the time, 0 to 1, to a fraction of the way.
float applyEase(Ease ease, float time);

class Action {
 public:
  explicit Action(float duration) : duration(duration) {}
  virtual ~Action() = default;

  virtual void start(Node&) {}
  // Brings the node to where it is `elapsed` seconds after the start, 0 to `duration`. Time only moves
  // forward, and the last call is with `duration` itself.
  virtual void advance(Node& node, float elapsed) = 0;

  const float duration;
};

using ActionPtr = std::unique_ptr<Action>;

namespace act {

ActionPtr moveTo(float duration, Vec2 position, Ease ease = Ease::Linear);
// Relative moves that run together add up.
ActionPtr moveBy(float duration, Vec2 offset, Ease ease = Ease::Linear);
ActionPtr scaleTo(float duration, float scale, Ease ease = Ease::Linear);
ActionPtr scaleTo(float duration, float scaleX, float scaleY, Ease ease = Ease::Linear);
// Takes the shorter way round.
ActionPtr rotateTo(float duration, float degrees, Ease ease = Ease::Linear);
ActionPtr rotateBy(float duration, float degrees, Ease ease = Ease::Linear);
ActionPtr fadeTo(float duration, uint8_t opacity, Ease ease = Ease::Linear);
ActionPtr fadeIn(float duration, Ease ease = Ease::Linear);
ActionPtr fadeOut(float duration, Ease ease = Ease::Linear);
ActionPtr tintTo(float duration, Color3 color, Ease ease = Ease::Linear);
// Shows rectangles of a sprite's texture one after another.
ActionPtr animate(std::vector<Rect> frames, float frameTime);

ActionPtr delay(float duration);
ActionPtr call(std::function<void()> function);
ActionPtr show();
ActionPtr hide();
ActionPtr removeSelf();

ActionPtr sequence(std::vector<ActionPtr> steps);
// Runs its parts side by side and lasts as long as the longest.
ActionPtr spawn(std::vector<ActionPtr> parts);
ActionPtr repeatForever(ActionPtr action);
// Eases the time of a whole sequence or spawn.
ActionPtr eased(Ease ease, ActionPtr action);

template <typename... Rest>
std::vector<ActionPtr> list(Rest... actions) {
  std::vector<ActionPtr> all;
  (all.push_back(std::move(actions)), ...);
  return all;
}

template <typename... Rest>
ActionPtr sequence(ActionPtr first, Rest... rest) {
  return sequence(list(std::move(first), std::move(rest)...));
}

template <typename... Rest>
ActionPtr spawn(ActionPtr first, Rest... rest) {
  return spawn(list(std::move(first), std::move(rest)...));
}

}  // namespace act
}  // namespace engine
