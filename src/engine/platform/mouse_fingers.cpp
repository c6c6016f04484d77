#include "engine/platform/mouse_fingers.h"

#include "engine/stage.h"

namespace engine {
namespace {

// A touch screen's fingers are never negative.
constexpr InputDispatcher::Finger kFirstFinger = -1;
constexpr InputDispatcher::Finger kSecondFinger = -2;

// Design units. A shorter lever turns a large piece sluggishly, and a longer one lands on other pieces.
constexpr float kFingerGap = 44;
constexpr float kRadiansPerUnit = 0.015f;  // of sideways movement

}  // namespace

void MouseFingers::pressLeft(Vec2 point) {
  leftDown = true;
  first = point;
  lag = {};
  stage().input().touchDown(kFirstFinger, first);
}

void MouseFingers::releaseLeft(Vec2 point) {
  releaseRight(point);
  move(point);
  leftDown = false;
  stage().input().touchUp(kFirstFinger, first);
}

void MouseFingers::pressRight(Vec2 point) {
  if (!leftDown || turning) return;
  turning = true;
  turnStartX = point.x;
  stage().input().touchDown(kSecondFinger, secondFinger(point));
}

void MouseFingers::releaseRight(Vec2 point) {
  if (!turning) return;
  turning = false;
  lag = first - point;
  stage().input().touchUp(kSecondFinger, secondFinger(point));
}

void MouseFingers::move(Vec2 point) {
  if (turning) {
    stage().input().touchMove(kSecondFinger, secondFinger(point));
  } else if (leftDown) {
    first = point + lag;
    stage().input().touchMove(kFirstFinger, first);
  }
}

// It starts above the first finger, so moving right turns clockwise.
Vec2 MouseFingers::secondFinger(Vec2 point) const {
  const float angle = (point.x - turnStartX) * kRadiansPerUnit;
  return first + Vec2(std::sin(angle), std::cos(angle)) * kFingerGap;
}

}  // namespace engine
