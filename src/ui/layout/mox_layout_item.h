#pragma once

// The attributes that every item of a layout file may have, as they were read. Each item keeps its own.

#include <cstdint>
#include <string>

#include "engine/base/geometry.h"

struct MOXLayoutItem {
  engine::Vec2 center;  // in the parent's space
  float angle = 0;      // degrees, anticlockwise
  engine::Size size{30, 30};
  bool visible = true;
  bool enabled = true;  // this and the next two are the author's notes; no item acts on them
  bool locked = false;
  bool paused = false;
  std::string name;  // for prefab paths and exclusions
  std::string var;   // the handle by which code finds the item
  engine::Vec2 scale{1, 1};
  engine::Vec2 flip;  // 1 mirrors along that axis
  engine::Color3 color;
  uint8_t alpha = 255;
};
