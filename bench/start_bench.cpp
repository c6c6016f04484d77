// The real program, from the start of its process to its first frame.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/files/files.h"
#include "support/rig.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program, which is built beside this one's folder, with its log going to `output`.
pid_t Spawn(const std::string& dataDir, int output) {
  std::string words[] = {engine::files::programFolder() + "/../tumbleharvest", "--size=1280x720",
                         "--data-dir=" + dataDir};
  char* const arguments[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
  setenv("SDL_VIDEODRIVER", "offscreen", 1);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  pid_t game = -1;
  posix_spawn(&game, arguments[0], &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  return game;
}

bool ReadUpToLine(FILE* log, std::string_view wanted) {
  for (char line[1024]; std::fgets(line, sizeof line, log);) {
    if (line == wanted) return true;
  }
  return false;
}

// Nothing when the program ends without a frame.
std::optional<double> SecondsToFirstFrame(const std::string& dataDir) {
  int ends[2];
  if (pipe(ends) != 0) return std::nullopt;
  const Clock::time_point start = Clock::now();
  const pid_t game = Spawn(dataDir, ends[1]);
  close(ends[1]);
  FILE* log = fdopen(ends[0], "r");
  const bool shown = ReadUpToLine(log, "First frame shown\n");
  const std::chrono::duration<double> taken = Clock::now() - start;

  if (game > 0) {
    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
  }
  std::fclose(log);
  return shown ? std::optional(taken.count()) : std::nullopt;
}

// The first of the starts is a new player's.
void ProcessStartToFirstFrame(benchmark::State& state) {
  Rig rig;
  double seconds = 0;
  for (auto _ : state) {
    const std::optional<double> taken = SecondsToFirstFrame(engine::files::writablePath());
    if (!taken) return state.SkipWithError("the program showed no frame");
    state.SetIterationTime(*taken);
    seconds += *taken;
  }
  state.counters["start_ms"] = benchmark::Counter(1000 * seconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProcessStartToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
