#include "frontend/menu/kinetic_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

using engine::Vec2;

namespace {

constexpr float kResistance = 0.5f;  // the part of a move that is left past an end
constexpr float kSampleFactor = 1.5f;
constexpr float kSampleWeight = 2;
constexpr float kFrictionFrames = 12;  // a fling loses one part in this many a frame
constexpr float kEndFriction = 0.25f;  // and this part more while it is past an end
constexpr float kSlowestFling = 1;
constexpr float kSpringRate = 0.25f;
constexpr float kLongestSpringStep = 30;
constexpr double kSpringTolerance = 0.1;
// A notch starts a fling that coasts about 110 units, and a quick spin adds up to no more than this speed.
constexpr float kWheelFling = 10;    // units a frame, a notch
constexpr float kFastestWheel = 50;  // units a frame

}  // namespace

void KineticScroller::RemoveItem(const engine::Node* item) {
  std::erase(items, item);
  if (reference == item) reference = nullptr;
}

void KineticScroller::Clear() {
  ClearItems();
  Stop();
}

void KineticScroller::ClearItems() {
  items.clear();
  reference = nullptr;
}

void KineticScroller::SetBounds(float lower, float upper) {
  lowerBound = lower;
  upperBound = std::max(lower, upper);
}

bool KineticScroller::MoveBy(float delta, float* sample, bool force) {
  if (items.empty()) return false;

  const float target = GetPosition() + delta;
  const bool blocked = !force && (target < lowerBound || target > upperBound);
  if (blocked) delta *= kResistance;
  if (sample) *sample = blocked ? 0 : kSampleFactor * delta;

  const Vec2 step = axis == Axis::Horizontal ? Vec2(delta, 0) : Vec2(0, delta);
  for (engine::Node* item : items) item->setPosition(item->getPosition() + step);
  if (onMove) onMove();
  return true;
}

void KineticScroller::OnTouchBegan() {
  Stop();
  active = true;
  travel = 0;
  sampleCount = 1;
}

void KineticScroller::OnTouchMoved(Vec2 delta, bool follow) {
  if (!active) return;
  dragging = true;
  travel += std::abs(Along(delta));

  float sample = 0;
  if (follow && MoveBy(Along(delta), &sample, false)) {
    velocity += kSampleWeight * sample;
    ++sampleCount;
  }
}

void KineticScroller::OnTouchEnded() {
  if (!active) return;
  active = dragging = false;
  // No sample since the fling was last forgotten: nothing to fling.
  velocity = sampleCount > 0 ? velocity / static_cast<float>(sampleCount) : 0;
}

void KineticScroller::OnWheel(float notches) {
  if (notches == 0 || items.empty() || active || updatePaused || !CanScroll()) return;
  // Rolled towards the player, a column shows what lies below and a row what lies to the right.
  const float kick = (axis == Axis::Vertical ? notches : -notches) * kWheelFling;
  const float position = GetPosition();
  // The spring-back leaves the items within its tolerance of the end they passed.
  const double room = kick > 0 ? upperBound - position : position - lowerBound;
  if (room <= kSpringTolerance) return;

  if (velocity * kick < 0) velocity = 0;
  // A finger's fling may be faster, and the wheel does not brake it.
  const float fastest = std::max(std::abs(velocity), kFastestWheel);
  velocity = std::clamp(velocity + kick, -fastest, fastest);
}

void KineticScroller::FollowWheelOver(engine::Node& owner, std::function<bool()> takesTurns) {
  owner.addWheelListener([this, &owner, takesTurns = std::move(takesTurns)](const engine::Wheel& turn) {
    if (takesTurns() && owner.contains(turn.cursor)) OnWheel(turn.scroll + turn.sideways);
  });
}

void KineticScroller::Stop() {
  active = dragging = false;
  ForgetFling();
}

void KineticScroller::ForgetFling() {
  velocity = 0;
  sampleCount = 0;
}

void KineticScroller::update() {
  if (updatePaused || items.empty()) return;

  if (dragging) {
    // A finger that rests before it lifts waters its fling down.
    if (velocity != 0) ++sampleCount;
  } else if (velocity != 0) {
    Coast();
  } else {
    SpringBack();
  }
}

float KineticScroller::GetPosition() const {
  return Along((reference ? reference : items.front())->getPosition());
}

void KineticScroller::Coast() {
  float sample = 0;
  MoveBy(velocity, &sample, false);
  velocity -= velocity / kFrictionFrames;
  if (sample == 0) velocity -= velocity * kEndFriction;
  if (std::abs(velocity) < kSlowestFling) velocity = 0;
}

void KineticScroller::SpringBack() {
  const float position = GetPosition();
  const float way = std::clamp(position, lowerBound, upperBound) - position;
  if (std::abs(way) <= kSpringTolerance) return;
  MoveBy(std::clamp(way * kSpringRate, -kLongestSpringStep, kLongestSpringStep), nullptr, true);
}
