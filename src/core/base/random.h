#pragma once

// Random numbers of the game. They come from the C library's generator, which the cut seeds: a saved puzzle
// keeps only that seed, so the arithmetic here must not change.

#include <algorithm>
#include <cstdlib>

inline constexpr float kInverseRandRange = 0x1p-31f;

inline float RandomFloat(float lo, float hi) {
  return (hi - lo) * (static_cast<float>(std::rand()) * kInverseRandRange) + lo;
}

// From 0 to 1.
inline float RandomFraction() { return static_cast<float>(std::rand() % 2147483647) * kInverseRandRange; }

// Below `count`, which is at least 1. Single precision can round the largest draws up to the count itself.
inline size_t RandomIndex(size_t count) {
  return std::min(static_cast<size_t>(RandomFloat(0, static_cast<float>(count))), count - 1);
}
