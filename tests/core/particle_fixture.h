/*
 * Gives the particle tests a scene, a manager and one emitter "test" with a single layer, which
 * they edit before starting an instance or showing a node. Instances can be run through the stage
 * or stepped by hand with Advance.
 */
#pragma once

// The particle system on the test bench, set up as the game sets it up.

#include "core/particles/emitter/eng_particle_emitter.h"
#include "core/particles/eng_particle_manager.h"
#include "core/particles/eng_particles_node.h"
#include "core/particles/particle_api.h"
#include "support/engine_test.h"

class ParticleTest : public EngineTest {
 protected:
  using Channel = engParticleEmitter::Channel;
  using ShapeType = engParticleEmitter::ShapeType;
  using State = engParticleEmitterRef::State;

  ParticleTest() {
    CParticleAPI::InitPool();
    CParticleAPI::g_manager = &manager;
    // Drawing appends quads from poolPointer on, so each frame has to begin at 0 again.
    engine::stage().addAfterUpdateListener(1, [] { CParticleAPI::poolPointer = 0; });
    AddAsset("gfx/particles/dot.png", SolidImage(64, 32, {255, 255, 255, 255}));
    layer->texture = "dot";
  }
  ~ParticleTest() override { CParticleAPI::g_manager = nullptr; }

  static void Set(particles::Curve& curve, float value) { curve = {{0, value}}; }
  void Set(Channel channel, float value) { Set(emitter->GetChannel(channel)->base, value); }

  // A running instance of the emitter "test" as it now stands.
  std::unique_ptr<engParticleEmitterRef> Started(vec2<float> at = {}) {
    auto effect = emitter->GetRef();
    effect->StartAt(at);
    return effect;
  }

  static void Advance(engParticleEmitterRef& effect, int steps) {
    // An update takes at most one step however long it is, so a whole second gives exactly one
    // unless the effect is paused.
    for (int i = 0; i < steps; ++i) effect.Update(1);
  }

  static const std::vector<engParticle*>& ParticlesOf(const engParticleEmitterRef& effect) {
    return effect.GetLayers()[0].particles;
  }

  // Members are initialised in this order and each needs the ones above it: the manager takes api,
  // the emitter comes from the manager and the layer from the emitter. The constructor's body
  // already uses the layer.
  engine::Scene* scene = StartScene();
  CParticleAPI api;
  engParticleManager manager{&api};
  engParticleEmitter* emitter = manager.GetEmitter(manager.CreateEmitter("test"));
  engParticleSystem* layer = emitter->CreatePS("layer");
};

inline ::testing::AssertionResult IsAt(vec2<float> actual, vec2<float> expected) {
  return IsNear(engine::Vec2(actual.x, actual.y), engine::Vec2(expected.x, expected.y));
}
