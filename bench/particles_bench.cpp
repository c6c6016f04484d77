// The particle system at its limit: the pool full, and every particle moving, turning and changing colour.

#include <benchmark/benchmark.h>

#include <chrono>

#include "allocations.h"
#include "core/particles/emitter/eng_particle_emitter.h"
#include "core/particles/eng_particle_emitter_ref.h"
#include "core/particles/eng_particle_manager.h"
#include "core/particles/particle_api.h"
#include "support/rig.h"

namespace {

// One step and one draw, with the births and deaths of a steady effect and the rebuilding of every quad.
void ParticleStepWithThePoolFull(benchmark::State& state) {
  Rig rig;
  rig.StartScene();
  CParticleAPI api;
  engParticleManager manager(&api);
  engParticleEmitter* emitter = manager.GetEmitter(manager.CreateEmitter("storm"));
  engParticleSystem* layer = emitter->CreatePS("sparks");
  layer->texture = "spark";
  layer->number.base = {{0, 5000}};
  layer->life.variation = {{0, 40}};
  layer->size.overLife = {{0, 0}, {0.2f, 100}, {1, 0}};
  layer->velocity.base = {{0, 200}};
  layer->weight.base = {{0, 20}};
  layer->spin.variation = {{0, 30}};
  layer->motionRand.base = {{0, 30}};

  const auto effect = emitter->GetRef();
  CParticleAPI::InitPool();
  engine::Renderer renderer(engine::Renderer::Destination::Image);
  CParticleAPI::renderer = &renderer;
  engine::DrawStats drawn;
  std::chrono::duration<double, std::milli> stepping{};
  // Only the update goes into `stepping`; the drawing shows up in the benchmark's own time.
  const auto frame = [&] {
    const auto start = std::chrono::steady_clock::now();
    effect->Update(1);
    stepping += std::chrono::steady_clock::now() - start;
    renderer.begin({1280, 720});
    // Each frame fills the pool from its start again. Without this the pointer would carry on from
    // the frame before, and the quads reported at the end would not be those of one frame.
    CParticleAPI::poolPointer = 0;
    effect->Draw();
    drawn = renderer.flush({.width = 1280, .height = 720});
  };

  effect->Start();
  // Lets births and deaths settle and the lists grow before anything is counted; the allocation
  // count is therefore taken after these frames, and their stepping time is thrown away.
  for (int i = 0; i < 200; ++i) frame();
  const size_t before = AllocationsSoFar();
  stepping = {};
  for (auto _ : state) frame();
  // A total over all iterations, not a mean. The right side is evaluated before the counter's
  // entry is made, so that entry's own memory is not counted.
  state.counters["particle_allocations"] = static_cast<double>(AllocationsSoFar() - before);
  state.counters["particle_step_ms"] = stepping.count() / static_cast<double>(state.iterations());
  state.counters["particles"] = effect->GetParticleCount();
  state.counters["particle_draw_calls"] = drawn.drawCalls;
  state.counters["particle_quads"] = CParticleAPI::poolPointer;
  // The renderer is a local of this function, so the static pointer must not outlive it.
  CParticleAPI::renderer = nullptr;
}
BENCHMARK(ParticleStepWithThePoolFull)->Unit(benchmark::kMillisecond);

}  // namespace
