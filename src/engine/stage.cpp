#include "engine/stage.h"

#include <algorithm>
#include <utility>

#include "engine/base/game_thread.h"
#include "engine/base/immortal.h"
#include "engine/render/gl.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

// Seconds. After a hitch the game goes on from where it was, instead of leaping.
constexpr float kLongestFrame = 0.1f;

int rounded(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

Stage& stage() { return immortal<Stage>(); }

void Stage::setFrameSize(Size pixels) { frameSize = surfaceSize = designSize = pixels; }

void Stage::setDesignResolution(Size size, ResolutionPolicy policy) {
  designSize = size;
  if (policy == ResolutionPolicy::FixedHeight)
    designSize.width = size.height * frameSize.width / frameSize.height;
}

Viewport Stage::viewport() const {
  const float scale = std::min(surfaceSize.width / designSize.width, surfaceSize.height / designSize.height);
  const int width = std::max(1, rounded(designSize.width * scale));
  const int height = std::max(1, rounded(designSize.height * scale));
  return {(rounded(surfaceSize.width) - width) / 2, (rounded(surfaceSize.height) - height) / 2, width,
          height};
}

Vec2 Stage::toDesign(Vec2 pixel) const {
  const Viewport shown = viewport();
  const auto share = [](float at, int from, int length) {
    return (at - static_cast<float>(from)) / static_cast<float>(length);
  };
  return {share(pixel.x, shown.x, shown.width) * designSize.width,
          share(surfaceSize.height - pixel.y, shown.y, shown.height) * designSize.height};
}

void Stage::runScene(Scene* value) {
  if (scene) {
    scene->setRunning(false);
    // It goes at the end of the frame, as the caller may be one of its own nodes.
    scene->retain();
    scene->autorelease();
  }
  scene = value;
  if (scene) scene->setRunning(true);
}

void Stage::addAfterUpdateListener(int priority, std::function<void()> listener) {
  afterUpdateListeners.emplace(priority, std::move(listener));
}

void Stage::step(float dt, Drawing drawing) {
  if (framesStopped) {
    runPostedWork();
    drainAutoreleasePool();
    return;
  }

  dt = std::clamp(dt, 0.0f, kLongestFrame);
  dispatcher.deliverMoves();
  scheduler().advanceActions(dt);
  scheduler().runUpdates(dt);
  runPostedWork();
  notifyAfterUpdate();
  if (drawing != Drawing::None) buildDrawList();
  if (drawing == Drawing::Full) present();
  drainAutoreleasePool();
}

void Stage::draw() {
  // The listeners prepare a frame's drawing, so every drawing needs them.
  notifyAfterUpdate();
  buildDrawList();
  present();
}

Image Stage::screenshot() {
  draw();
  return gl::readPixels(0, 0, rounded(surfaceSize.width), rounded(surfaceSize.height)).toRgb();
}

void Stage::notifyAfterUpdate() const {
  for (const auto& [priority, listener] : afterUpdateListeners) listener();
}

void Stage::buildDrawList() {
  renderer.begin(designSize);
  if (scene) scene->visit(renderer, {});
}

void Stage::present() {
  // Without swaps a software driver would queue frames as fast as they come, each with its memory.
  if (std::exchange(unswappedFrame, true)) glFinish();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  stats = renderer.flush(viewport());
  // A swap would send the frame on, but not every host swaps (the offscreen one never does), and until
  // something flushes, a software driver keeps adding the frames' commands to one scene that only grows.
  glFlush();
}

}  // namespace engine
