/*
 * Formats printf-style text and passes each finished line to one shared sink, or to standard
 * error. A line is formatted before the lock is taken, so threads wait for each other only while
 * it is handed over.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/immortal.h"

namespace engine {
namespace {

struct Log {
  std::mutex mutex;
  std::function<void(const std::string&)> sink;
};

[[gnu::format(printf, 1, 0), gnu::nonnull(1)]] std::string formatList(const char* pattern,
                                                                      va_list arguments) {
  va_list measured;
  // Measuring uses up an argument list, so it works on a copy and leaves the original for the
  // second pass.
  va_copy(measured, arguments);
  // A formatting error gives a negative length, which becomes empty text.
  std::string text(std::max(0, std::vsnprintf(nullptr, 0, pattern, measured)), '\0');
  va_end(measured);
  std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
  return text;
}

}  // namespace

std::string format(const char* pattern, ...) {
  va_list arguments;
  va_start(arguments, pattern);
  std::string text = formatList(pattern, arguments);
  va_end(arguments);
  return text;
}

void log(const char* pattern, ...) {
  va_list arguments;
  va_start(arguments, pattern);
  const std::string line = formatList(pattern, arguments);
  va_end(arguments);

  Log& state = immortal<Log>();
  const std::lock_guard lock(state.mutex);
  if (state.sink) {
    // Runs under the lock, which is not recursive: a sink must not call log() or setLogSink()
    // itself.
    state.sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void setLogSink(std::function<void(const std::string&)> sink) {
  Log& state = immortal<Log>();
  const std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

}  // namespace engine
