/*
 * Times batches of a hundred labels, each with a text of its own. The autorelease pool is drained
 * inside the timed loop, so freeing counts too and no batch piles up on the next.
 */
#include <benchmark/benchmark.h>

#include "support/rig.h"
#include "ui/text/mox_font.h"
#include "ui/text/mox_font_manager.h"

namespace {

// A crowded screen's labels: made, laid out and freed again.
void MakeHundredLabels(benchmark::State& state) {
  Rig rig;
  rig.StartScene();
  MOXFontManager::GetInstance()->LoadReplacementRules();
  MOXFontManager::GetInstance()->Load("Fonts/font_007.fnt", "main");
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      benchmark::DoNotOptimize(MOXFont::Create("main", 40, "Wiesen im Abendlicht: " + std::to_string(i)));
    }
    engine::drainAutoreleasePool();
  }
}
BENCHMARK(MakeHundredLabels)->Unit(benchmark::kMillisecond);

}  // namespace
