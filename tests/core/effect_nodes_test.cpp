/*
 * Plays particle effects inside scene nodes and judges them by what comes out: pixel colours,
 * quads in the shared pool, draw statistics and the log. Show creates a node for a named effect
 * and adds it to the scene, after which stepping the stage updates and draws it. Most tests first
 * edit the fixture's layer, so the effect "test" has the size, number or texture that the expected
 * values are worked out from.
 */
#include "core/particle_fixture.h"
#include "core/particles/particles_container.h"

using engine::Color4;
using engine::Vec2;

namespace {

constexpr Color4 kBlack{0, 0, 0, 255};

class EffectNodes : public ParticleTest {
 protected:
  EngParticlesNode* Show(const char* effect, Vec2 at = {500, 400}) {
    EngParticlesNode* node = EngParticlesNode::Create(effect);
    node->setPosition(at);
    scene->addChild(node);
    return node;
  }
};

TEST_F(EffectNodes, AnEffectLoadsShowsUprightFadesAndStops) {
  engine::Image redOverBlue = SolidImage(64, 64, {0, 0, 255, 255});
  std::ranges::copy(SolidImage(64, 32, {255, 0, 0, 255}).pixels, redOverBlue.pixels.begin());
  AddAsset("gfx/particles/dot.png", redOverBlue);
  Set(layer->number.base, 10);
  // Size 136 shows the picture at about its own size, since 136 * 0.0073333 is 0.997. Its 64
  // pixels then reach from 468 to 532 across, which leaves 540 outside.
  Set(layer->size.base, 136);
  ASSERT_TRUE(manager.SaveAll());
  // Once the manager is emptied, Show has to read the effect back from the file just saved.
  manager.UnloadAll();

  EngParticlesNode* node = Show("test");
  RunFor(0.5f);
  EXPECT_TRUE(IsNear(ColorAt({500, 420}), Color4{255, 0, 0, 255}));
  EXPECT_TRUE(IsNear(ColorAt({500, 380}), Color4{0, 0, 255, 255}));
  EXPECT_TRUE(IsNear(ColorAt({540, 400}), kBlack));

  node->instance->Fade(0);
  EXPECT_TRUE(RunUntil([&] { return !node->instance->IsActive(); }, 2));
  EXPECT_TRUE(IsNear(ColorAt({500, 420}), kBlack));
}

TEST_F(EffectNodes, OpacityCountsTwiceInWhatAParticleCoversAndIntenseLayersAdd) {
  layer->singleParticle = true;
  Set(layer->size.base, 136);
  emitter->SetTintColor({100, 100, 100});
  Show("test");
  EngParticlesNode* front = Show("test");
  front->setOpacity(128);
  Step();
  // Opacity 128 halves the colour once, 100 to 50, but the alpha twice, 255 to 128 to 64. The back
  // node's 100 keeps 191/255 of itself, about 75, and 50 + 75 is 125. Intense layers leave the
  // back untouched, so 50 + 100 gives 150.
  EXPECT_TRUE(IsNear(ColorAt({500, 400}), Color4{125, 125, 125, 255}));
  EXPECT_EQ(CParticleAPI::mQuadPool[1].topLeft.color, (Color4{50, 50, 50, 64}));
  layer->intense = true;
  EXPECT_TRUE(IsNear(ColorAt({500, 400}), Color4{150, 150, 150, 255}));
}

TEST_F(EffectNodes, EveryFrameDrawsAtMost4096QuadsInOneCall) {
  Set(layer->number.base, 1e6f);
  Set(layer->size.base, 2);
  Show("test");
  RunFor(0.1f);
  EXPECT_TRUE(manager.IsPoolFull());
  drawing = engine::Stage::Drawing::Full;
  Step(2);
  // A quad is two triangles. The full pool holds more particles than 4096, so the surplus must be
  // left undrawn.
  EXPECT_EQ(engine::stage().lastDrawStats().triangles, 2 * 4096);
  EXPECT_EQ(engine::stage().lastDrawStats().drawCalls, 1);
}

TEST_F(EffectNodes, AMissingFileOrPictureShowsNothing) {
  EngParticlesNode* node = Show("missing");
  EXPECT_EQ(node->instance, nullptr);
  node->Start();
  node->setOpacity(9);
  Show("missing");
  // One message for each Show: a failed load is tried again, and Start on a node without an
  // instance adds nothing.
  EXPECT_EQ(CountLogged("engParticleManager::LoadEmitter() Can't load emitter 'gfx/particles/missing.xml'"),
            2);

  layer->texture = "missing";
  layer->singleParticle = true;
  EXPECT_EQ(Show("test")->instance->GetParticleCount(), 1);
  drawing = engine::Stage::Drawing::ListOnly;
  Step();
  EXPECT_EQ(CParticleAPI::poolPointer, 0);
}

TEST_F(EffectNodes, AContainerDragsItsEmitterAndTakesItAway) {
  Set(layer->number.base, 10);
  auto* container = engine::create<ParticlesContainer>();
  container->Init("test");
  scene->addChild(container);
  scene->addChild(container->node);
  RunFor(0.2f);
  container->setPosition(300, 200);
  RunFor(0.2f);
  const auto& particles = ParticlesOf(*container->node->instance);
  // Particles already emitted stay where they were born; those emitted after the move start at the
  // new place.
  EXPECT_TRUE(IsAt(particles.front()->position, {0, 0}));
  EXPECT_TRUE(IsAt(particles.back()->position, {300, 200}));

  container->KillMe();
  Step();
  EXPECT_TRUE(scene->getChildren().empty());
  EXPECT_EQ(manager.UsedCount(), 0);
}

// The game takes a burst's node away after a fixed time; nothing may be left to vanish with it.
TEST_F(EffectNodes, ShippedEffectsAreSeenAndBurstsEndInTime) {
  constexpr float kEndless = 0;
  constexpr int kSlowestStepsASecond = 20;  // every third frame
  const std::pair<const char*, float> effects[] = {
      {"THPieceConnected", 3}, {"coin_pick up", 1},           {"finish_firework1", 4},
      {"coins", 2.4f},         {"coin_trail", 2.7f},          {"level_up", 3},
      {"confetti", 12},        {"firefly", kEndless},         {"offer", kEndless},
      {"new_daily", kEndless}, {"awarding_contin", kEndless}, {"awarding_contin2", kEndless}};
  for (const auto& [name, seconds] : effects) {
    SCOPED_TRACE(name);
    EngParticlesNode* node = Show(name);
    ASSERT_NE(node->instance, nullptr);
    engParticleEmitterRef& effect = *node->instance;
    for (const auto& each : effect.GetLayers()) EXPECT_TRUE(each.texture->Valid()) << each.system->texture;

    constexpr int kStepsToShow = 8;
    Advance(effect, kStepsToShow);
    // Advance goes round the stage, so the fixture's listener has not reset the pointer since the
    // last screenshot.
    CParticleAPI::poolPointer = 0;
    EXPECT_GT(std::ranges::max(Screenshot().pixels), 100);
    // The steps already taken are subtracted: confetti gets 12 * 20 - 8 = 232 more, after which no
    // particle may be left.
    Advance(effect,
            seconds == kEndless ? 600 : static_cast<int>(seconds * kSlowestStepsASecond) - kStepsToShow);
    EXPECT_EQ(effect.GetParticleCount() > 0, seconds == kEndless);
    node->removeFromParent();
  }
}

}  // namespace
