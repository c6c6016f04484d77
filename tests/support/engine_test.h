#pragma once

// The fixture under every test that needs the engine: real GL without a display, frames stepped by hand, a
// temporary writable directory, fingers, screenshots, and a Java side, sound output and log that record.
// The game's managers live for the process, so ctest gives each test a process of its own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "support/rig.h"

class EngineTest : public ::testing::Test, public Rig {
 protected:
  // Runs `life` in a process of its own, on this test's writable directory, and returns what it returned.
  // That is how a test restarts the game: every life but the last is spent here, before this process opens
  // its window. A failure or a crash inside fails the test.
  std::string InOwnProcess(const std::function<std::string()>& life);
};

namespace engine {

void PrintTo(Vec2 point, std::ostream* out);
void PrintTo(Size size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(Color4 color, std::ostream* out);

}  // namespace engine

// For EXPECT_TRUE.
::testing::AssertionResult IsNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.01f);
::testing::AssertionResult IsNear(engine::Color4 actual, engine::Color4 expected, int tolerance = 2);
