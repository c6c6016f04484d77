#pragma once

// Random choices that a seed repeats, whichever standard library is used.

#include <cstdint>
#include <iterator>
#include <random>

class Dice {
 public:
  explicit Dice(uint64_t seed) : bits(seed) {}

  // From 0 to count - 1.
  size_t Below(size_t count) { return bits() % count; }
  // Both ends belong to the range.
  int Roll(int least, int most) { return least + static_cast<int>(Below(most - least + 1)); }
  float Between(float least, float most) {
    return least + (most - least) * static_cast<float>(Below(1 << 20)) * 0x1p-20f;
  }
  bool OneIn(size_t count) { return Below(count) == 0; }
  // The list must not be empty.
  template <typename List>
  auto Pick(const List& list) {
    return list[Below(std::size(list))];
  }

 private:
  std::mt19937_64 bits;
};
