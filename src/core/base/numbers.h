#pragma once

// Conversions from float to int that are defined for every value, for numbers that come out of files: one
// beyond the range becomes the nearest bound, and not-a-number becomes 0.

#include <cmath>
#include <limits>

inline int TruncateToInt(float value) {
  constexpr float kBeyondInt = 2147483648.0f;
  if (std::abs(value) < kBeyondInt) return static_cast<int>(value);
  if (std::isnan(value)) return 0;
  return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int FloorToInt(float value) { return TruncateToInt(std::floor(value)); }
