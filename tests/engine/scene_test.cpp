/*
 * Runs the engine's scene graph frame by frame and checks when nodes are updated, drawn and
 * destroyed, and where actions take them. Witness nodes log to one shared story, Step or RunFor
 * lets frames of a sixtieth of a second pass, and the story is then compared as a whole, so an
 * extra event fails as surely as a missing one.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/base/game_thread.h"
#include "engine/scene/sprite.h"
#include "support/engine_test.h"

namespace {

using engine::create;
using engine::Ease;
using engine::Node;
using engine::Vec2;
using ::testing::ElementsAre;
namespace act = engine::act;

// Tells a story of what happens to it.
class Witness : public Node {
 public:
  Witness(std::string name, std::vector<std::string>& story) : name(std::move(name)), story(story) {}
  ~Witness() override { story.push_back(name + " gone"); }

  void update(float dt) override {
    story.push_back(name + " updated");
    lastDt = dt;
    if (onUpdate) onUpdate();
  }
  void draw(engine::Renderer&, const engine::Transform&) override { story.push_back(name + " drawn"); }

  std::function<void()> onUpdate;
  float lastDt = 0;

 private:
  std::string name;
  std::vector<std::string>& story;
};

class Scene : public EngineTest {
 protected:
  // Witnesses write to the story as they die, so they are removed and a frame is run while that
  // member still exists. Members are gone by the time the base class is destroyed.
  ~Scene() override {
    scene->removeAllChildren();
    Step();
  }

  Witness* Add(const std::string& name, Node* parent, int z = 0) {
    auto* node = create<Witness>(name, story);
    parent->addChild(node, z);
    return node;
  }

  engine::ActionPtr Say(const std::string& line) {
    return act::call([this, line] { story.push_back(line); });
  }

  std::vector<std::string> story;
  engine::Scene* scene = StartScene();
};

TEST_F(Scene, ANodeThatNobodyTakesGoesAtTheEndOfTheFrame) {
  create<Witness>("stray", story);
  Add("kept", scene);
  EXPECT_THAT(story, ElementsAre());
  Step();
  EXPECT_THAT(story, ElementsAre("stray gone"));
}

TEST_F(Scene, AChildsOriginIsTheLowerLeftOfItsTurnedAndScaledParent) {
  auto* parent = create<engine::Sprite>();
  parent->setContentSize({100, 40});
  parent->setPosition(500, 300);
  parent->setScale(2);
  parent->setRotation(90);
  scene->addChild(parent);
  Node* child = Add("child", parent);
  child->setPosition(100, 20);  // the middle of the parent's right edge, which now points down

  // The child sits 50 right of the parent's middle, 100 after scaling. The clockwise quarter turn
  // points that down: 300 - 100 = 200. A point 20 further down is 20 / 2 = 10 along the child's
  // own x.
  EXPECT_TRUE(IsNear(child->toWorld({}), {500, 200}));
  EXPECT_TRUE(IsNear(child->toLocal({500, 180}), {10, 0}));
  EXPECT_TRUE(parent->contains({530, 390}));
  EXPECT_FALSE(parent->contains({590, 330}));
  // A scale of zero cannot be inverted to bring the point into the parent, so even its middle
  // counts as outside.
  parent->setScale(0);
  EXPECT_FALSE(parent->contains({500, 300}));
}

TEST_F(Scene, NegativeZDrawsBeforeTheParentAndEqualZInTheOrderOfAdding) {
  Node* parent = Add("parent", scene);
  Node* first = Add("first", parent, 5);
  Add("second", parent, 0);
  Add("behind", parent, -1);
  Add("hidden", parent)->setVisible(false);
  // This ties with second at z 0. The time of adding breaks the tie, not the time z was set.
  first->setZOrder(0);
  engine::stage().draw();
  EXPECT_THAT(story, ElementsAre("behind drawn", "parent drawn", "first drawn", "second drawn"));
}

TEST_F(Scene, ANodeOutlivesTheActionThatRemovesItsParent) {
  Node* parent = Add("parent", scene);
  Node* child = Add("child", parent);
  // Ends the frame of creation, during which even a node without a parent stays alive. From here
  // the scene graph alone holds the two.
  Step();
  child->runAction(act::sequence(act::call([&] {
                                   parent->removeFromParent();
                                   child->setPosition(1, 1);
                                   story.push_back("still here");
                                 }),
                                 Say("a later step")));
  child->runAction(Say("another action"));
  Step();
  EXPECT_THAT(story, ElementsAre("still here", "parent gone", "child gone"));
}

TEST_F(Scene, ASceneOutlivesTheActionThatReplacesIt) {
  Node* child = Add("child", scene);
  Step();
  child->runAction(act::call([&] {
    // The fixture's pointer must follow, because its destructor clears the scene it points to.
    engine::stage().runScene(scene = create<engine::Scene>());
    story.push_back("still here");
  }));
  Step();
  EXPECT_THAT(story, ElementsAre("still here", "child gone"));
}

TEST_F(Scene, UpdatesRunInTheOrderOfAskingAndMayChangeMeanwhile) {
  Witness* late = Add("late", scene);
  Witness* doomed = Add("doomed", scene);
  Witness* early = Add("early", scene);
  early->scheduleUpdate();
  doomed->scheduleUpdate();
  early->onUpdate = [&] {
    early->removeFromParent();
    doomed->removeFromParent();
    late->scheduleUpdate();
  };
  // Doomed is removed before its turn and never updates. Late asks during the first frame and logs
  // one update in two frames, so it starts with the second.
  Step(2);
  EXPECT_THAT(story, ElementsAre("early updated", "early gone", "doomed gone", "late updated"));
}

TEST_F(Scene, AnActionStartedInAStepFirstAdvancesExactlyOneFrameLater) {
  int steps = 0;
  std::function<void()> next = [&] {
    ++steps;
    scene->runAfter(0.001f, next);
  };
  scene->runAfter(0.001f, next);
  Step(10);
  EXPECT_EQ(steps, 10);
  // The pending call refers to this test's locals, and the fixture's destructor runs another frame
  // after they are gone.
  scene->stopAllActions();
}

TEST_F(Scene, AnActionRunsOnlyWhileItsNodeIsInTheScene) {
  const engine::Ref<Node> node = create<Node>();
  node->runAction(act::moveTo(1, {60, 0}));
  Step(10);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));

  scene->addChild(node);
  Step(10);
  // Detaching only pauses the action: at 60 units a second, two spells of ten frames in the scene
  // give 20. Removal further down ends it for good.
  node->detach();
  Step(10);
  scene->addChild(node);
  Step(10);
  EXPECT_TRUE(IsNear(node->getPosition(), {20, 0}));

  node->removeFromParent();
  scene->addChild(node);
  Step(10);
  EXPECT_TRUE(IsNear(node->getPosition(), {20, 0}));
}

TEST_F(Scene, RelativeMovesAddUp) {
  Node* node = Add("node", scene);
  node->runAction(act::moveBy(0.5f, {100, 0}, Ease::SineOut));
  node->runAction(act::moveBy(0.25f, {10, 40}));
  RunFor(0.5f);
  EXPECT_TRUE(IsNear(node->getPosition(), {110, 40}));
  EXPECT_FALSE(node->hasActions());
}

TEST_F(Scene, ALongFrameRunsEveryStepThatItCoversToItsEnd) {
  Node* node = Add("node", scene);
  node->setRotation(350);
  node->runAction(act::sequence(
      act::spawn(act::scaleTo(0.01f, 2, 3), act::fadeOut(0.02f), act::tintTo(0.01f, {10, 20, 30})),
      Say("one"), act::eased(Ease::QuadIn, act::sequence(act::moveTo(0.01f, {5, 6}), Say("two"))),
      act::hide(), act::rotateTo(0.1f, 10)));
  // The spawn lasts 0.02 s, like its longest part, and the eased move 0.01 s; calls and hide take
  // no time. That leaves 0.05 s of the 0.1 s turn from 350 to 10, so it gets 10 of its 20 degrees.
  engine::stage().step(0.08f);

  EXPECT_THAT(story, ElementsAre("one", "two"));
  EXPECT_EQ(Vec2(node->getScaleX(), node->getScaleY()), Vec2(2, 3));
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getColor(), (engine::Color3{10, 20, 30}));
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  EXPECT_NEAR(node->getRotation(), 0, 0.01f);  // half of the short way round
}

TEST_F(Scene, EasingsKeepTheirShape) {
  const std::pair<Ease, float> atAQuarter[] = {
      {Ease::Linear, 0.25f},   {Ease::SineIn, 0.0761f},  {Ease::SineOut, 0.3827f}, {Ease::SineInOut, 0.1464f},
      {Ease::QuadIn, 0.0625f}, {Ease::QuadOut, 0.4375f}, {Ease::QuadInOut, 0.125f}};
  for (const auto& [ease, expected] : atAQuarter) {
    EXPECT_NEAR(applyEase(ease, 0.25f), expected, 1e-4f);
    EXPECT_NEAR(applyEase(ease, 1), 1, 1e-6f);
  }
}

TEST_F(Scene, AnEndlessAnimationGoesRoundAndAnEmptyOneDoesNotHang) {
  auto* sprite = create<engine::Sprite>();
  scene->addChild(sprite);
  sprite->runAction(act::repeatForever(act::animate({{0, 0, 8, 8}, {8, 0, 8, 8}, {16, 0, 8, 8}}, 0.1f)));
  sprite->runAction(act::repeatForever(Say("again")));
  // A round takes 0.3 s, so 0.75 s is 0.15 s into the third round, on the second picture at x 8.
  // The call takes no time and must run once a frame: 0.75 * 60 = 45.
  RunFor(0.75f);
  EXPECT_EQ(sprite->getTextureRect().x, 8);
  EXPECT_EQ(story.size(), 45u);
}

TEST_F(Scene, AFrameIsCappedAndKeepsItsOrder) {
  Witness* node = Add("node", scene);
  node->scheduleUpdate();
  node->runAction(Say("action"));
  engine::postToGameThread([&] { story.push_back("posted"); });
  engine::stage().addAfterUpdateListener(1, [&] { story.push_back("after update"); });
  engine::stage().step(3600);
  EXPECT_THAT(story, ElementsAre("action", "node updated", "posted", "after update", "node drawn"));
  EXPECT_LE(node->lastDt, 0.25f);
}

TEST_F(Scene, PostedWorkRunsInOrderAlsoWhileFramesAreStopped) {
  Add("node", scene)->scheduleUpdate();
  engine::stage().stopFrames();
  std::thread([&] {
    for (const char* line : {"pause", "save"})
      engine::postToGameThread([this, line] { story.push_back(line); });
  }).join();
  // The thread is joined, so both lines are already queued. The scheduled node logs nothing, as no
  // frame runs.
  Step();
  EXPECT_THAT(story, ElementsAre("pause", "save"));
}

}  // namespace
