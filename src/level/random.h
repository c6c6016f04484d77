#pragma once

// Random numbers of the level. They come from the C library's generator, which the cut seeds: a saved puzzle
// keeps only that seed, so the arithmetic here must not change.

#include <cstdlib>

inline constexpr float kInverseRandRange = 0x1p-31f;

inline float RandomFloat(float lo, float hi) {
  return (hi - lo) * (static_cast<float>(std::rand()) * kInverseRandRange) + lo;
}

// From 0 to 1.
inline float RandomFraction() { return static_cast<float>(std::rand() % 2147483647) * kInverseRandRange; }
