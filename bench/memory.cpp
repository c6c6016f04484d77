// What the game takes of the machine's memory at 1280x720, as the kernel counts it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "frontend/scene/main_scene.h"
#include "player/puzzle_player.h"

namespace {

const Device kDevice{.width = 1280, .height = 720};
constexpr int kPackagedPacks = 6;
constexpr int kPicturesOfEveryPack = 4;
constexpr int kPieceOptions = 5;

// "VmRSS:" is the memory in use, and "VmHWM:" the most that it has been.
double Megabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != field;) {
  }
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes / 1024;
}

// Pictures reach GL when they are first drawn, so every screen is looked at.
void Look(Rig& rig) {
  rig.drawing = engine::Stage::Drawing::Full;
  rig.Step(3);
  rig.drawing = engine::Stage::Drawing::None;
}

// From the menu into a puzzle of 216 pieces and through to the win.
void MemoryOfTheLargestPuzzle(benchmark::State& state) {
  Rig rig;
  Player player(rig);
  PuzzlePlayer solver(rig);
  rig.drawing = engine::Stage::Drawing::Full;
  player.Launch(kDevice);
  for (auto _ : state) {
    solver.Open({.rows = 12, .cols = 18});
    rig.drawing = engine::Stage::Drawing::None;
    solver.Solve();
    rig.drawing = engine::Stage::Drawing::Full;
    rig.RunFor(5);
  }
  state.counters["peak_rss_mb"] = Megabytes("VmHWM:");
}
BENCHMARK(MemoryOfTheLargestPuzzle)->Iterations(1)->Unit(benchmark::kSecond);

// An evening of fifty puzzles of all sizes and pictures, each solved and left for the menu.
void MemoryAfterFiftyPuzzles(benchmark::State& state) {
  Rig rig;
  Player player(rig);
  PuzzlePlayer solver(rig);
  player.Launch(kDevice);
  int played = 0;
  double afterFifth = 0;
  for (auto _ : state) {
    Look(rig);
    rig.drawing = engine::Stage::Drawing::Full;
    player.StartPuzzle(1 + played % kPackagedPacks, 1 + played / kPackagedPacks % kPicturesOfEveryPack,
                       1 + played % kPieceOptions);
    rig.drawing = engine::Stage::Drawing::None;
    solver.Solve();
    player.WaitFor("BUTTON_CLOSE");
    Look(rig);
    player.Tap("BUTTON_CLOSE");
    player.WaitForMenu();
    Look(rig);
    if (++played == 5) afterFifth = Megabytes("VmRSS:");
  }
  state.counters["rss_growth_percent"] = 100 * (Megabytes("VmRSS:") / afterFifth - 1);
}
BENCHMARK(MemoryAfterFiftyPuzzles)->Iterations(50)->Unit(benchmark::kSecond);

}  // namespace
