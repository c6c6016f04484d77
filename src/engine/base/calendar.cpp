/*
 * Answers with the moment that was set, even if it is 0, otherwise with the system's clock.
 */
#include "engine/base/calendar.h"

#include <ctime>

namespace engine {
namespace {

std::optional<int64_t> stoppedAt;

}  // namespace

int64_t now() { return stoppedAt ? *stoppedAt : std::time(nullptr); }

void setCalendar(std::optional<int64_t> moment) { stoppedAt = moment; }

}  // namespace engine
