/*
 * Steps effect instances by hand and compares their particles with values worked out on paper:
 * timing and states, motion, emission shapes, random numbers, colours and animation frames. An
 * instance comes from Started, after the emitter and layer have been set, and then runs through
 * Advance. Where timing would get in the way, EmitOnce triggers a single emission directly. The
 * order in which random numbers are drawn counts as behaviour here, so an extra or missing draw
 * fails a test.
 */
#include <cmath>

#include "core/base/platform.h"
#include "core/particle_fixture.h"

namespace {

class Simulation : public ParticleTest {
 protected:
  // With EmissionAngle and EmissionRange at 0, a particle's direction is its angle offset and a full turn.
  Simulation() { Set(Channel::EmissionRange, 0); }

  // Emits from the first layer at the effect's position without passing any time, so the particles
  // can be examined before they move. The cast is needed because GetLayers gives read-only access.
  static void EmitOnce(engParticleEmitterRef& effect) {
    effect.EmittShape(const_cast<engParticleEmitterRef::PSInfo*>(&effect.GetLayers()[0]), effect.GetPos());
  }
};

TEST_F(Simulation, TakesAtMostOneStepAnUpdateAndNoneWhilePaused) {
  const auto effect = Started();
  // Two updates of 0.02 are needed for a step and what is left over is dropped, so 16 updates make
  // 8 steps. The update of 5 adds only one more, which gives 9.
  for (int i = 0; i < 16; ++i) effect->Update(0.02f);
  effect->Update(5);
  EXPECT_EQ(effect->GetFrameCount(), 9);
  effect->SetPaused(true);
  Advance(*effect, 3);
  effect->SetPaused(false);
  // A new layer emits on its tenth step. The three paused updates must not count, or the particle
  // would be here already.
  EXPECT_EQ(effect->GetParticleCount(), 0);
  Advance(*effect, 1);
  EXPECT_EQ(effect->GetParticleCount(), 1);

  effect->Fade(0);
  // Resuming has to return to the fade. If it made the effect active again, new particles would
  // appear and it would never stop.
  effect->SetPaused(true);
  effect->SetPaused(false);
  Advance(*effect, 19);
  EXPECT_EQ(effect->GetParticleCount(), 1);
  Advance(*effect, 1);
  EXPECT_EQ(effect->GetState(), State::Fading);
  Advance(*effect, 1);
  EXPECT_EQ(effect->GetState(), State::Stopped);
  EXPECT_EQ(manager.UsedCount(), 0);
}

TEST_F(Simulation, AParticleFliesFallsSpinsAndShrinks) {
  Set(Channel::EmissionAngle, 90);
  Set(Channel::Zoom, 200);
  // No emissions of its own, so the particle from EmitOnce is the only one.
  Set(layer->number.base, 0);
  Set(layer->velocity.base, 300);
  Set(layer->weight.base, 150);
  Set(layer->spin.base, 30);
  layer->size.overLife = {{0, 100}, {1, 0}};
  const auto effect = Started({7, 0});
  EmitOnce(*effect);
  Advance(*effect, 4);
  const engParticle& particle = *ParticlesOf(*effect)[0];
  // Velocity 300 is 10 a step, and weight 150 takes away 1 more with each step: 9 + 8 + 7 + 6 is
  // 30.
  EXPECT_TRUE(IsAt(particle.position, {7, 4 * 10 - (1 + 2 + 3 + 4)}));
  EXPECT_NEAR(particle.rotation, 360 + 4 * 10, 0.01);
  // After 4 of its 20 steps the particle has 0.8 of its size; 50 is the size of a new layer and 2
  // the zoom of 200 percent.
  EXPECT_NEAR(particle.size.y, 0.8 * 50 * 2 * 0.0073333, 1e-4);
}

TEST_F(Simulation, ANewParticleDrawsItsRandomNumbersInAFixedOrder) {
  // The generator's first numbers.
  const float r[] = {0.524642f, 0.377881f, 0.718590f, 0.723302f, 0.734821f,
                     0.331642f, 0.121140f, 0.629063f, 0.378601f};
  layer->uniformSize = false;
  layer->angleType = engParticleSystem::AngleType::Random;
  layer->range = 100;
  Set(Channel::EmissionRange, 100);
  // With base and variation both 100, life and size run upwards from the base, and life is doubled
  // into steps: 200 + 200 * 0.524642 gives 304. Weight, spin and velocity vary to both sides, 100
  // - 100 to 100 + 100, hence 200 * r.
  for (particles::Channel2* channel :
       std::initializer_list<particles::Channel2*>{&layer->life, &layer->size, &layer->sizeY, &layer->weight,
                                                   &layer->spin, &layer->motionRand, &layer->velocity}) {
    Set(channel->base, 100);
    Set(channel->variation, 100);
  }
  const auto effect = Started();
  EmitOnce(*effect);
  const engParticle& particle = *ParticlesOf(*effect)[0];
  EXPECT_EQ(particle.life, static_cast<int>(200 + 200 * r[0]));
  EXPECT_TRUE(IsAt(particle.baseSize, {100 + 100 * r[1], 100 + 100 * r[2]}));
  EXPECT_NEAR(particle.weight, 200 * r[3], 0.01);
  EXPECT_NEAR(particle.spin, 200 * r[4], 0.01);
  EXPECT_NEAR(particle.motionRandomness, 200 * r[5], 0.01);
  // The emission range is centred on the angle, so the direction starts at 360 - 50. The random
  // rotation below starts at 360 itself.
  EXPECT_NEAR(particle.direction, 310 + 100 * r[6], 0.01);
  EXPECT_NEAR(std::hypot(particle.velocity.x, particle.velocity.y), 200 * r[7], 0.01);
  EXPECT_NEAR(particle.rotation, 360 + 100 * r[8], 0.01);
}

TEST_F(Simulation, ShapesEmitAtTheirPoints) {
  struct Start {
    vec2<float> at;
    float angleOffset;
  };
  // Options are in, out, emit at points, points and points by. With both in and out, a line emits
  // twice at each point, in opposite directions.
  const struct {
    ShapeType shape;
    engParticleEmitter::ShapeOptions options;
    std::vector<Start> starts;
  } cases[] = {
      {ShapeType::Point, {false, false, true, 3, 3}, {{{0, 0}, 0}}},
      {ShapeType::Image, {}, {}},
      {ShapeType::Line,
       {true, true, true, 2, 1},
       {{{-80, 0}, 0}, {{-80, 0}, -180}, {{0, 0}, 0}, {{0, 0}, -180}}},
      {ShapeType::Circle, {true, false, true, 2, 1}, {{{40, 0}, -90}, {{-40, 0}, 90}}},
      {ShapeType::Ellipse,
       {false, true, true, 4, 1},
       {{{80, 0}, -270}, {{0, 20}, -180}, {{-80, 0}, -90}, {{0, -20}, 0}}},
      {ShapeType::Area,
       {false, false, true, 2, 2},
       {{{-80, -20}, 0}, {{0, -20}, 0}, {{-80, 0}, 0}, {{0, 0}, 0}}},
      {ShapeType::AreaHollow,
       {true, false, true, 1, 3},
       {{{0, -20}, -180},
        {{0, 20}, 0},
        {{80, -10}, -90},
        {{80, 0}, -90},
        {{80, 10}, -90},
        {{-80, 10}, -270},
        {{-80, 0}, -270},
        {{-80, -10}, -270}}},
  };
  for (const auto& [shape, options, starts] : cases) {
    SCOPED_TRACE(engParticleEmitter::ms_shapeName[static_cast<int>(shape)]);
    emitter->SetShapeType(shape);
    emitter->GetOptions() = options;
    const auto effect = Started();
    effect->SetInheritSize(false);
    effect->SetSize(80, 40);
    // The width of 80 is doubled, so shapes reach from -80 to 80 across and from -20 to 20 in
    // height, while the circle keeps radius 40. Two points on the line lie 160 / 2 = 80 apart, at
    // -80 and 0, without the far end. The hollow area leaves out its corners instead: three points
    // on a side of 40 lie 40 / 4 = 10 apart.
    effect->SetScale(2, 1);
    EmitOnce(*effect);
    ASSERT_EQ(ParticlesOf(*effect).size(), starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
      EXPECT_TRUE(IsAt(ParticlesOf(*effect)[i]->position, starts[i].at)) << i;
      EXPECT_EQ(ParticlesOf(*effect)[i]->direction, starts[i].angleOffset + 360) << i;
    }
  }
}

TEST_F(Simulation, LargerShapesEmitMoreAtRandom) {
  const struct {
    ShapeType shape;
    float size;
    int count;
  } cases[] = {{ShapeType::Line, 50, 4},   {ShapeType::Line, -50, 0},       {ShapeType::Circle, 50, 6},
               {ShapeType::Circle, -1, 0}, {ShapeType::Ellipse, -1, 2},     {ShapeType::Area, 50, 7},
               {ShapeType::Area, 0, 0},    {ShapeType::AreaHollow, 90, 16}, {ShapeType::AreaHollow, -90, 0}};
  // The size comes from the X and Y channels here. Lines, circles and areas of negative size emit
  // nothing, but an ellipse still emits two.
  for (const auto& [shape, size, count] : cases) {
    emitter->SetShapeType(shape);
    Set(Channel::X, size);
    Set(Channel::Y, size);
    const auto effect = Started();
    EmitOnce(*effect);
    EXPECT_EQ(effect->GetParticleCount(), count) << static_cast<int>(shape) << " of " << size;
  }
}

TEST_F(Simulation, APositionThatAddsNoParticleStillDrawsItsNumbers) {
  // The generator's first numbers.
  const float r[] = {0.524642f, 0.377881f, 0.718590f, 0.723302f, 0.734821f, 0.331642f, 0.121140f, 0.629063f,
                     0.378601f, 0.621439f, 0.982011f, 0.660960f, 0.845753f, 0.001790f, 0.047418f, 0.707299f};
  const auto shaped = [this](ShapeType shape, bool in) {
    emitter->SetShapeType(shape);
    emitter->GetOptions() = {in, false, false, 1, 1};
    auto effect = Started();
    effect->SetInheritSize(false);
    effect->SetSize(80, 40);  // three random positions for the line and the circle
    return effect;
  };

  EmitOnce(*shaped(ShapeType::Line, false));
  // Three positions have used up r[0] to r[2], although no particle was made. Reading the next
  // number to check this consumes it as well, so the circle below begins at r[4].
  EXPECT_NEAR(Platform::rand_float(), r[3], 1e-6) << "a line that emits to neither side";

  // Empties the pool so that later emissions find no free record.
  std::vector<engParticle*> taken;
  while (engParticle* particle = manager.AllocateParticle()) taken.push_back(particle);
  EmitOnce(*shaped(ShapeType::Circle, true));
  EXPECT_NEAR(Platform::rand_float(), r[7], 1e-6) << "a circle with the pool full";

  Set(layer->number.base, 20);  // two emissions are due in the first step, after the number's own draw
  const auto line = shaped(ShapeType::Line, true);
  Advance(*line, 1);
  // The number channel takes r[8] and two emissions of three positions take r[9] to r[14], so
  // r[15] is next.
  EXPECT_NEAR(Platform::rand_float(), r[15], 1e-6) << "a line with the pool full, twice";
  EXPECT_EQ(line->GetParticleCount(), 0);
  for (engParticle* particle : taken) manager.FreeParticle(particle);
}

TEST_F(Simulation, MovingSpreadsTheEmissionsAndTransposingTakesParticlesAlong) {
  Set(layer->number.base, 30);
  const auto effect = Started();
  effect->MoveTo(30, 0);
  Advance(*effect, 1);
  effect->TransposeTo(30, 100);
  Advance(*effect, 1);
  effect->SetScale(2);
  // The first step's three emissions are spread over the way from 0 to 30, at 0, 10 and 20.
  // Scaling by 2 doubles their distance from the emitter at 30, which gives -30, -10 and 10. The
  // second step's particles sit on the emitter and stay at 30.
  const float expected[] = {-30, -10, 10, 30, 30, 30};
  ASSERT_EQ(effect->GetParticleCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(IsAt(ParticlesOf(*effect)[i]->position, {expected[i], 100}));
}

TEST_F(Simulation, ASingleParticleFollowsTheEmitterAndFadesButStays) {
  layer->singleParticle = true;
  const auto effect = Started();
  effect->MoveTo(5, 6);
  // 50 steps are more than the 20 an ordinary particle of a new layer lives.
  Advance(*effect, 50);
  ASSERT_EQ(effect->GetParticleCount(), 1);
  const engParticle& particle = *ParticlesOf(*effect)[0];
  EXPECT_TRUE(IsAt(particle.quad.GetCenter(), {5, 6}));
  effect->Fade(3);
  // Fade(3) takes four steps to reach zero: 3/4, 2/4 and 1/4 of 255, rounded down. The particle
  // remains afterwards, so the state never becomes Stopped.
  for (const int alpha : {191, 127, 63, 0, 0}) {
    Advance(*effect, 1);
    EXPECT_EQ(particle.drawAlpha, alpha);
  }
  EXPECT_EQ(effect->GetState(), State::Fading);
}

TEST_F(Simulation, ColoursRepeatTintAndStayInsideTheirTables) {
  layer->colorGradient.keys = {{{0, 0, 0}, 0}, {{499, 0, 0}, 1}};
  // Keys changed directly have no effect until the table is built again.
  layer->colorGradient.MakeGradient();
  layer->alphaGradient.keys = {{255, 0}, {0, 1}};
  layer->alphaGradient.MakeGradient();
  Set(Channel::TintStrength, 0);
  const auto effect = Started();
  const struct {
    int repeat;
    float t;
    // At 0.25 the red is 0.25 * 499 = 124. Repeat 1 runs through the table twice, so 0.75 lands at
    // its middle, 249. Times before the start and NAN read the first entry; a time past the end
    // reads the last, whose 499 is limited to 255.
    int red, alpha;
  } cases[] = {{0, 0.25f, 124, 191}, {1, 0.75f, 249, 127}, {0, -3, 0, 255},
               {0, 7, 255, 0},       {-2, 0.75f, 125, 63}, {2, NAN, 0, 255}};
  for (const auto& [repeat, t, red, alpha] : cases) {
    layer->repeat = repeat;
    EXPECT_EQ(effect->GetColor(t, layer).r, red) << t;
    EXPECT_EQ(effect->GetAlpha(t, layer), alpha) << t;
  }
  Set(Channel::TintStrength, 50);
  Set(layer->visibility.base, 50);
  effect->SetTintColor(100, 200, 0);
  // Half strength mixes black evenly with the tint, and visibility 50 halves the alpha from 255 to
  // 127.
  EXPECT_EQ(effect->GetColor(0, layer), TBaseColor<int>(50, 100, 0, 127));
}

TEST_F(Simulation, FramesAreCutFromThePictureAndPlayedInALoop) {
  // Frames of 32 by 16 in a picture of 64 by 32 make two columns and two rows, of which three
  // frames are used.
  AddAsset("gfx/particles/dot.txt", "32 16 3\n");
  layer->singleParticle = layer->animated = true;
  layer->animationSpeed = 18;
  layer->referencePoint = {10, 2};
  Set(layer->size.base, 1 / 0.0073333336f);
  const auto effect = Started();
  // A single particle exists as soon as the effect has started, before the first step.
  const engQuad& quad = ParticlesOf(*effect)[0]->quad;
  // The size makes the scale 1, so the frame would reach from (-16, -8) to (16, 8). The reference
  // point shifts it by -10 across and +2 in height.
  EXPECT_TRUE(IsAt(quad.p[0].ToVec(), {-26, -6}));
  EXPECT_TRUE(IsAt(quad.p[2].ToVec(), {6, 10}));
  // Every two steps show the next frame: the second in the top row, the first of the second row,
  // then the first frame again.
  for (const vec2<float> corner : {vec2<float>(0.5f, 0), {0, 0.5f}, {0, 0}}) {
    Advance(*effect, 2);
    EXPECT_TRUE(IsAt({quad.p[0].u, quad.p[0].v}, corner));
    EXPECT_TRUE(IsAt({quad.p[2].u, quad.p[2].v}, corner + vec2<float>(0.5f, 0.5f)));
  }
}

// The sanitizers and the test's end are what this checks, besides the pool's books.
TEST_F(Simulation, AbsurdNumbersNeitherHangNorOverflow) {
  AddAsset("gfx/particles/dot.txt", "2147483647 2147483647 2147483647");
  layer->animated = layer->randomStartFrame = true;
  for (const float number : {1e30f, -1e30f, INFINITY, NAN}) {
    // NAN is not greater than 0, so it is paired with INT32_MIN.
    const int whole = number > 0 ? INT32_MAX : INT32_MIN;
    layer->repeat = layer->animationSpeed = layer->range = whole;
    Set(layer->number.base, 1e30f);
    for (particles::Channel1* channel : std::initializer_list<particles::Channel1*>{
             &layer->life, &layer->size, &layer->velocity, &layer->visibility,
             emitter->GetChannel(Channel::X), emitter->GetChannel(Channel::Y),
             emitter->GetChannel(Channel::TintStrength)}) {
      Set(channel->base, number);
    }
    // Each shape runs with three sets of options: random positions, fixed points, and fixed points
    // with both sides switched off.
    for (int variant = 0; variant < 7 * 3; ++variant) {
      emitter->SetShapeType(static_cast<ShapeType>(variant / 3));
      emitter->GetOptions() = {variant % 3 != 2, false, variant % 3 != 0, whole, INT32_MAX};
      const auto effect = Started();
      Advance(*effect, 1);
      effect->Fade(whole);
      Advance(*effect, 1);
      // The previous instance is gone by now, so a record it had failed to give back would make
      // the two counts differ.
      EXPECT_EQ(effect->GetParticleCount(), manager.UsedCount());
    }
  }
  emitter->SetShapeType(ShapeType::Image);
  emitter->SetFramesToPreload(INT32_MAX);
  // The preload has to stop early by itself, or starting would run through INT32_MAX steps.
  EXPECT_LT(Started()->GetFrameCount(), 1000);
}

}  // namespace
