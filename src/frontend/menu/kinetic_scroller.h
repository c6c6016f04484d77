#pragma once

// Drag-and-inertia scrolling for every list, row and strip. A finger drags the items, a move past either
// end meets resistance, a released drag coasts, and what is left past an end springs back; a turn of the
// mouse wheel sets them coasting too. The widget that owns the scroller decides which touches and turns are
// its own and calls update() once a frame.

#include <functional>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

class KineticScroller {
 public:
  enum class Axis { Horizontal, Vertical };

  // A touch that travels less than this, in design units, is a tap.
  static constexpr float kTapTravel = 10;

  // `onMove` runs after every move of the items.
  explicit KineticScroller(Axis axis, std::function<void()> onMove = {})
      : axis(axis), onMove(std::move(onMove)) {}

  // The items move together. They belong to the scene graph, so remove one here before it goes.
  void AddItem(engine::Node* item) { items.push_back(item); }
  void RemoveItem(const engine::Node* item);
  // Forgets the items, and with them the touch and the fling.
  void Clear();
  void ClearItems();
  // The item that the bounds are about; null stands for the first.
  void SetReference(const engine::Node* item) { reference = item; }
  // The range of the reference item's position along the axis. An empty range is the single point `lower`.
  void SetBounds(float lower, float upper);
  float GetUpperBound() const { return upperBound; }
  // The bounds leave room to scroll: not everything fits.
  bool CanScroll() const { return upperBound > lowerBound; }

  // Moves every item; unless forced, by half when the move would pass an end. `sample`, if given, receives
  // the move's share in a fling. False when there are no items.
  bool MoveBy(float delta, float* sample, bool force);

  void OnTouchBegan();
  // `delta` is the finger's move since its last event. Without `follow` it only counts as travel.
  void OnTouchMoved(engine::Vec2 delta, bool follow = true);
  void OnTouchEnded();
  // A turn of the wheel by `notches` towards the end (down a column, along a row to the right) flings the
  // items that way. A turn during a touch or towards an end that they have reached does nothing; a turn
  // back turns a fling round at once.
  void OnWheel(float notches);
  // For items that only scroll sideways: the wheel over `owner`, rolled or tilted, turns them either way
  // while `takesTurns` says so. The scroller must live as long as the owner.
  void FollowWheelOver(engine::Node& owner, std::function<bool()> takesTurns);
  // Forgets the touch and the fling.
  void Stop();
  // Forgets the fling so far; a touch goes on.
  void ForgetFling();

  bool IsActive() const { return active; }  // a touch has begun and not ended
  float GetTravel() const { return travel; }
  bool IsTap() const { return travel < kTapTravel; }

  // Holds update() while the owner slides the items by itself.
  void SetUpdatePaused(bool value) { updatePaused = value; }
  // One frame of coasting or springing back.
  void update();

 private:
  float Along(engine::Vec2 point) const { return axis == Axis::Horizontal ? point.x : point.y; }
  float GetPosition() const;
  void Coast();
  void SpringBack();

  Axis axis;
  std::function<void()> onMove;
  std::vector<engine::Node*> items;
  const engine::Node* reference = nullptr;
  float lowerBound = 0;
  float upperBound = 0;
  float velocity = 0;  // units a frame; during a drag, the sum of the samples
  unsigned sampleCount = 0;
  float travel = 0;
  bool active = false;
  bool dragging = false;
  bool updatePaused = false;
};
