#pragma once

// The debug log, one line an event, and printf-style text.

#include <functional>
#include <string>

namespace engine {

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

// Any thread may log.
[[gnu::format(printf, 1, 2)]] void log(const char* pattern, ...);

// Lines go to standard error until a sink takes them; an empty sink restores that.
void setLogSink(std::function<void(const std::string& line)> sink);

}  // namespace engine
