/*
 * Runs an earlier life of the game in a forked child, and prints and compares engine values for
 * gtest. The child hands over its answer in a file and its verdict in its exit status. Both IsNear
 * overloads take their message from one helper, which prints through the PrintTo functions.
 */
#include "support/engine_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/files/files.h"

std::string EngineTest::InOwnProcess(const std::function<std::string()>& life) {
  // Made before the fork, so that its folder exists and no earlier answer is left in the file.
  const std::string answerPath = AddAsset("answer-of-an-earlier-life", "");
  // Output still buffered here would be copied by the fork and printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const bool answered = engine::files::write(answerPath, life());
    std::fflush(nullptr);
    // The game has no shutdown step, and the folder is the parent's to remove.
    std::_Exit(answered && !HasFailure() ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0) << "the earlier life failed";
  return engine::files::read(answerPath);
}

namespace engine {

void PrintTo(Vec2 point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }

void PrintTo(Size size, std::ostream* out) { *out << size.width << " x " << size.height; }

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ')';
}

void PrintTo(Color4 color, std::ostream* out) {
  *out << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}

}  // namespace engine

namespace {

template <typename T>
::testing::AssertionResult Verdict(bool near, T actual, T expected) {
  return ::testing::AssertionResult(near) << ::testing::PrintToString(actual) << (near ? " is" : " is not")
                                          << " near " << ::testing::PrintToString(expected);
}

}  // namespace

::testing::AssertionResult IsNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance) {
  return Verdict(actual.distanceTo(expected) <= tolerance, actual, expected);
}

::testing::AssertionResult IsNear(engine::Color4 actual, engine::Color4 expected, int tolerance) {
  // The channel that is furthest off decides: 10 against 12 passes at a tolerance of 2, 10 against
  // 13 does not.
  const int difference = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                                   std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
  return Verdict(difference <= tolerance, actual, expected);
}
