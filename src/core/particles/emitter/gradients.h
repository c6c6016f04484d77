#pragma once

// Colour and alpha over a particle's life. The keys are sampled into a table once, so that a step of a
// particle costs a lookup.

#include <array>
#include <vector>

#include "core/base/value_types.h"

namespace particles {

inline constexpr int kGradientEntries = 500;
inline constexpr int kLastGradientEntry = kGradientEntries - 1;

template <typename T>
class Gradient {
 public:
  struct Point {
    T value;
    float time;  // in any unit: the last key's is the table's end
  };

  explicit Gradient(T value) : keys{{value, 0}} { table.fill(value); }

  T Get(int index) const { return table[index]; }
  // Entries that no pair of keys spans keep what they held.
  void MakeGradient();

  std::vector<Point> keys;

 private:
  std::array<T, kGradientEntries> table;
};

using ColorGradient = Gradient<TBaseColor3<int>>;
using AlphaGradient = Gradient<unsigned char>;

}  // namespace particles
