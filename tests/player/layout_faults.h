#pragma once

// What a careful eye would object to in a screen that has come to rest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"

class MOXFont;
class Rig;

// One line a fault: a text or an enabled button that leaves the window or overlaps another, a text that
// is wider than its wrap width or than the button it is on, a button's words that take more lines there
// than the English, an enabled button that is hidden. Not for scrolling lists, which leave the window by
// design.
std::vector<std::string> FindLayoutFaults(engine::Node* screen);

// In the world.
engine::Rect BoxOf(const engine::Node* node);
engine::Rect TextBoxOf(const MOXFont* label);

// Whether a volume slider shows its level: with the knob dragged to the middle, its groove looks otherwise
// beyond the knob than before it; dragged to the right end, it looks lit there too.
::testing::AssertionResult ShowsItsLevel(Rig& rig, const engine::Node* knob);
