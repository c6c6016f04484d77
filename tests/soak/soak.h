#pragma once

// How far the soak tests go. Left alone they run a short slice; ./check --soak sets the two variables.

#include <cstdint>
#include <cstdlib>

namespace soak {

inline uint64_t Seed() {
  const char* seed = std::getenv("TH_SOAK_SEED");
  return seed ? std::strtoull(seed, nullptr, 10) : 1;
}

inline bool IsFull() { return std::getenv("TH_SOAK_FULL") != nullptr; }

}  // namespace soak
