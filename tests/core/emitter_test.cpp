/*
 * Checks the data behind an effect: curves and gradients, reading and writing emitter files, the
 * manager's list of emitters and the particle pool. Curves and gradients are tested alone, as an
 * emitter's channels and layers are built from them. The emitter tests then edit the fixture's
 * emitter or load one from XML and look at the result through the manager. Running instances refer
 * to an emitter without keeping it alive, so edits and unloading are tested with one running.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/particle_fixture.h"
#include "core/xml/eng_xml.h"
#include "engine/files/files.h"

using particles::Curve;
using testing::ElementsAre;
using Point = vec2<float>;

namespace {

TEST(Curve, InterpolatesAndHoldsItsLastValueOutside) {
  EXPECT_EQ(Curve().GetValueOnCurve(3), 0);
  const Curve curve{{0, 5}, {0, 0}, {10, 100}};
  // Of two points at one x the first gives the value there, and the second starts the next
  // stretch: x = 5 lies halfway from 0 to 100. Before the first point the curve also holds its
  // last value, hence 100 at -1.
  const Point cases[] = {{0, 5}, {5, 50}, {20, 100}, {-1, 100}};
  for (const auto [x, y] : cases) EXPECT_EQ(curve.GetValueOnCurve(x), y) << x;
}

TEST(Curve, TheSelectionFollowsItsPointThroughEdits) {
  Curve curve{{0, 0}, {2, 2}};
  curve.Select(1);
  // A linked point takes its height from the curve, so 9 is ignored and (1, 1) is inserted. That
  // moves the selected (2, 2) from index 1 to 2.
  EXPECT_EQ(curve.AddPointLinked({1, 9}), 1);
  // The next point is placed one unit after the last: x is 3.
  EXPECT_EQ(curve.AddNextPoint(7), 3);
  EXPECT_EQ(curve.GetSelected(), 2);
  curve.MoveSelectedPoint({0.5f, 4});
  EXPECT_THAT(curve.GetPoints(), ElementsAre(Point(0, 0), Point(0.5f, 4), Point(1, 1), Point(3, 7)));
  curve.DeleteSelectedPoint();
  // The first delete leaves the point at 0 selected. It cannot be deleted, and moving it changes
  // only its height, so (8, 8) turns it into (0, 8).
  curve.DeleteSelectedPoint();
  curve.MoveSelectedPoint({8, 8});
  EXPECT_THAT(curve.GetPoints(), ElementsAre(Point(0, 8), Point(1, 1), Point(3, 7)));

  curve.ZoomInPt({10, 10}, 0.5f, {8, 8});
  const int added = curve.AddPoint({4, 6});
  // AddPoint takes view coordinates and stores curve coordinates: 4 * 0.5 + 8 is 10 and 6 * 0.5 +
  // 8 is 11. GetPt converts back.
  EXPECT_EQ(curve.GetPoints()[added], Point(10, 11));
  EXPECT_EQ(curve.GetPt(added), Point(4, 6));
}

TEST(Gradient, SamplesItsKeysWhateverTheirTimes) {
  const struct {
    std::vector<particles::AlphaGradient::Point> keys;
    int first, middle, last;
  } cases[] = {
      {{}, 9, 9, 9},
      {{{40, 3}}, 40, 40, 40},
      {{{255, 0}, {0, 1}}, 255, 127, 0},
      {{{200, 5}, {200, 10}}, 9, 200, 200},
      {{{10, 0}, {20, 0}}, 20, 20, 20},
      {{{0, -1}, {201, 1}}, 100, 150, 201},
      {{{1, 5}, {50, 0}, {50, 1}}, 50, 50, 50},
      {{{7, -INFINITY}, {7, NAN}, {7, 1e30f}, {7, 1}}, 7, 7, 7},
  };
  // The table has 500 entries, and 9 is the value used where no key applies. Of keys at the same
  // time the last one wins, unlike in a curve. A key before the start still shapes the slope: from
  // 0 at -1 to 201 at 1, time 0 gives 100 and the middle 150.
  for (const auto& [keys, first, middle, last] : cases) {
    particles::AlphaGradient gradient(9);
    gradient.keys = keys;
    gradient.MakeGradient();
    EXPECT_EQ(gradient.Get(0), first);
    EXPECT_EQ(gradient.Get(250), middle);
    EXPECT_NEAR(gradient.Get(499), last, 1);
  }
}

using Emitter = ParticleTest;

TEST_F(Emitter, ReadsOlderAndIncompleteFiles) {
  AddAsset("gfx/particles/old.xml", R"(<any Name="spark"><TintColor g="7"/><Shape Type="CIRCLE" In="256"/>
    <X><Point y="5"/><Point x="1" y="10"/><Point x="1" y="20"/></X>
    <ParticleSystem Texture="a.png.png" RandomStartFrmae="1"><RefPoint y="3"/><ParticleAngle/>
      <Colors><Color r="10" g="20"/><Color Time="1" g="30"/><Alpha a="9"/><Alpha Time="1"/></Colors>
      <Size><Point y="5"/></Size><SizeVariation/>
    </ParticleSystem></any>)");
  // The name works with or without its extension and must lead to the same emitter, not to a
  // second copy.
  const engParticleEmitter* old = manager.GetEmitter("old.xml");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(manager.GetEmitter("old"), old);
  EXPECT_EQ(old->GetName(), "spark");
  // Missing tint components become 255, while the missing coordinates of points become 0.
  EXPECT_EQ(old->GetTintColor(), TBaseColor3<int>(255, 7, 255));
  EXPECT_EQ(old->GetShapeType(), ShapeType::Circle);
  EXPECT_FALSE(old->GetOptions().In);
  EXPECT_EQ(old->GetChannel(Channel::Zoom)->Get(0), 0);
  // A second point at the same x gets the height the curve already has there, so its 20 is read as
  // 10.
  EXPECT_THAT(old->GetChannel(Channel::X)->base.GetPoints(),
              ElementsAre(Point(0, 5), Point(1, 10), Point(1, 10)));

  const engParticleSystem& system = *old->GetPS(0);
  // Just one extension is taken off the texture name.
  EXPECT_EQ(system.texture, "a.png");
  EXPECT_TRUE(system.randomStartFrame);
  EXPECT_EQ(system.referencePoint, vec2<int>(0, 3));
  EXPECT_EQ(system.angleType, engParticleSystem::AngleType::Align);
  // A key inherits the components it does not give from the key before it: red stays 10, green
  // becomes 30. The second alpha key keeps 9 in the same way.
  EXPECT_EQ(system.colorGradient.keys[1].value, TBaseColor3<int>(10, 30, 0));
  EXPECT_EQ(system.alphaGradient.Get(400), 9);
  EXPECT_FALSE(system.uniformSize);
  EXPECT_EQ(system.size.GetValue(0), 0);
}

TEST_F(Emitter, IsTheSameAfterSavingAndLoading) {
  emitter->SetGroup("g");
  emitter->SetTintColor({1, 2, 3});
  emitter->SetFramesToPreload(4);
  emitter->SetShapeType(ShapeType::AreaHollow);
  // Nearly every number in this test is different, so two attributes swapped in the file would
  // show up.
  emitter->GetOptions() = {false, true, true, 5, 6};
  emitter->GetChannel(Channel::Y)->base.AddPoint({2.5f, -7});
  layer->drawOffset = {1, 2};
  layer->referencePoint = {3, 4};
  layer->intense = layer->singleParticle = layer->keepAlign = layer->animated = layer->randomStartFrame =
      true;
  layer->animationSpeed = 5;
  layer->angleType = engParticleSystem::AngleType::Random;
  layer->range = 6;
  layer->offset = 7;
  layer->specify = 8.5f;
  layer->repeat = 9;
  layer->alphaRepeat = 10;
  layer->colorType = engParticleSystem::ColorType::RandomKey;
  layer->alphaType = engParticleSystem::AlphaType::FromColor;
  layer->colorGradient.keys.push_back({{4, 5, 6}, 0.5f});
  layer->alphaGradient.keys.push_back({200, 2});
  layer->uniformSize = false;
  Set(layer->sizeY.variation, 11);
  Set(layer->motionRand.overLife, 12);
  // Index 0 puts the new layer in front of the existing one, and the order has to survive the
  // file.
  emitter->CreatePS("behind", 0);

  const std::string folder = engine::files::writablePath();
  manager.SetSearchPath(folder.c_str());
  ASSERT_TRUE(manager.SaveAll());
  const std::string saved = engine::files::read(folder + "test.xml");
  for (const char* text :
       {R"(<emitter Name="test" Group="g" FramesToPreload="4" color="1|2|3">)",
        R"(<Shape Type="areahollow" In="0" Out="1" EmitAtPoints="1" Points="5" PointsBy="6")",
        R"(<Point x="2.500000" y="-7")",
        R"(Name="layer" Texture="dot" drawOffset="1|2" Intense="1" SingleParticle="1" )"
        R"(KeepAlign="1" Animated="1" RandomStartFrame="1" AnimSpeed="5" ref="3|4">)",
        R"(<ParticleAngle Type="random" Specify="8.500000" Range="6" Offset="7")",
        R"(<Colors ColorType="2" AlphaType="2" Repeat="9" AlphaRepeat="10">)",
        R"(<Color Time="0.500000" color="4|5|6")", R"(<Alpha Time="2" a="200")", "<SizeYVariation>",
        R"(y="11")", R"(y="12")"}) {
    EXPECT_THAT(saved, testing::HasSubstr(text));
  }

  manager.UnloadAll();
  manager.PreloadAll();
  ASSERT_EQ(manager.GetEmitterCount(), 1);
  EXPECT_EQ(manager.GetEmitter(0)->GetPS(0)->name, "behind");
  // Without removing the file, a second save that wrote nothing would still compare equal.
  engine::files::removeFile(folder + "test.xml");
  ASSERT_TRUE(manager.SaveAll());
  EXPECT_EQ(engine::files::read(folder + "test.xml"), saved);
}

TEST_F(Emitter, IsSavedIntoItsFolderAndNowhereElse) {
  ASSERT_TRUE(manager.SaveAll());
  EXPECT_TRUE(engine::files::fileExists("gfx/particles/test.xml"));
  // A name that leads out of the folder makes the save fail before anything is written there.
  emitter->SetName("../escaped");
  EXPECT_FALSE(manager.SaveAll());
  EXPECT_FALSE(engine::files::fileExists("gfx/escaped.xml"));
}

TEST_F(Emitter, InstancesFollowEditsAndOutliveIt) {
  Set(layer->number.base, 100);
  const auto effect = Started();
  Advance(*effect, 1);
  engParticleEmitter* other = manager.GetEmitter(manager.CreateEmitter("other"));
  other->Copy(emitter);
  EXPECT_EQ(other->GetPS(0)->number.GetValue(0), 100);

  emitter->CreatePS("second");
  emitter->SwapPS(0, 1);
  // The layer belongs to another emitter, so this must remove nothing. The swap has put the
  // fixture's layer at index 1, where number 100 yields 10 particles in one step.
  emitter->RemovePS(other->GetPS(0));
  EXPECT_FALSE(effect->IsActive());
  effect->Start();
  Advance(*effect, 1);
  EXPECT_EQ(effect->GetParticleCount(1), 10);

  manager.CreateEmitter("last");
  // The extension is not part of the name, so this one is already taken.
  EXPECT_EQ(manager.CreateEmitter("last.xml"), -1);
  manager.UnloadEmitter("other");
  // Unloading shifts the emitters behind the removed one, so an index does not stay valid.
  EXPECT_EQ(manager.FindEmitter("last"), 1);
  // Only the emitter that the running effect uses is kept.
  manager.ClearUnused();
  EXPECT_EQ(manager.GetEmitterCount(), 1);

  manager.UnloadAll();
  EXPECT_EQ(manager.AllocCount(), 0);
  // The instance has lost its emitter, and these calls must do nothing instead of reaching for it.
  effect->Start();
  effect->NextFrame();
  effect->Draw();
  EXPECT_FALSE(effect->IsActive());
  EXPECT_EQ(effect->GetEmitter(), nullptr);
}

TEST(ParticlePool, HandsOutTheFirstFreeRecordUntilItIsFull) {
  ParticlePool pool;
  std::vector<engParticle*> taken;
  while (engParticle* particle = pool.Allocate()) {
    ASSERT_EQ(particle->poolIndex, taken.size());
    taken.push_back(particle);
  }
  ASSERT_EQ(taken.size(), 10'240u);
  // Record 2 is freed twice but counted once: 10,240 - 2 is 10,238. The lowest free index is
  // handed out first, whatever the order of freeing.
  for (const int index : {7000, 2, 2}) pool.Free(taken[index]);
  EXPECT_EQ(pool.UsedCount(), 10'238);
  EXPECT_EQ(pool.Allocate(), taken[2]);
  EXPECT_EQ(pool.Allocate(), taken[7000]);
}

}  // namespace
