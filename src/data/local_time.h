#pragma once

// Time stamps on the player's own calendar.

#include <cstdint>
#include <ctime>

inline constexpr int64_t kSecondsADay = 86'400;

// All zero for a time stamp beyond the calendar.
inline std::tm LocalTime(int64_t ts) {
  const std::time_t moment = ts;
  std::tm local{};
  return localtime_r(&moment, &local) ? local : std::tm{};
}
