#pragma once

// The time of day as the game sees it. Tests set it, to be on the day they need.

#include <cstdint>
#include <optional>

namespace engine {

// Seconds since the epoch.
int64_t now();

// Stops the calendar at a moment; without one it follows the system's clock again.
void setCalendar(std::optional<int64_t> moment);

}  // namespace engine
