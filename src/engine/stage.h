#pragma once

// The running scene, how it is fitted to the screen, and the order of one frame: held-back finger moves,
// actions, updates, posted work, the after-update event, drawing, and last the autorelease pool.

#include <functional>
#include <map>

#include "engine/input/input_dispatcher.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

enum class ResolutionPolicy {
  FixedHeight,  // the design height fills the frame, and the design width follows from its shape
  ShowAll,      // the whole design size shows, with black bars where the shapes differ
};

class Stage {
 public:
  // The device's screen in pixels.
  Size getFrameSize() const { return frameSize; }
  void setFrameSize(Size pixels);
  // The surface that the frame is shown on, if it has another size.
  void setSurfaceSize(Size pixels) { surfaceSize = pixels; }
  void setDesignResolution(Size size, ResolutionPolicy policy);
  Size getDesignSize() const { return designSize; }
  // From a pixel of the surface, y down, to design units.
  Vec2 toDesign(Vec2 pixel) const;

  void runScene(Scene* value);
  Scene* getScene() const { return scene; }
  InputDispatcher& input() { return dispatcher; }

  float getFrameInterval() const { return frameInterval; }
  void setFrameInterval(float seconds) { frameInterval = seconds; }
  void stopFrames() { framesStopped = true; }
  void startFrames() { framesStopped = false; }
  bool areFramesStopped() const { return framesStopped; }

  // Called after every frame's updates, lowest priority first.
  void addAfterUpdateListener(int priority, std::function<void()> listener);

  enum class Drawing {
    None,
    ListOnly,  // the nodes draw, but nothing goes to GL
    Full,
  };
  // One frame of dt seconds, capped. While frames are stopped only posted work runs.
  void step(float dt, Drawing drawing = Drawing::Full);
  // Draws the scene as it stands, without advancing it.
  void draw();
  const DrawStats& lastDrawStats() const { return stats; }
  // Draws, and reads the surface back as RGB.
  Image screenshot();
  // For a frame loop that swaps each frame onto a display, which keeps the driver from running ahead of
  // it. Where nothing swaps, a frame waits for the one before it to be drawn.
  void frameSwapped() { unswappedFrame = false; }

 private:
  Viewport viewport() const;
  void notifyAfterUpdate() const;
  void buildDrawList();
  void present();

  Ref<Scene> scene;
  InputDispatcher dispatcher;
  Renderer renderer{Renderer::Destination::Window};
  std::multimap<int, std::function<void()>> afterUpdateListeners;
  Size frameSize;
  Size surfaceSize;
  Size designSize;
  DrawStats stats;
  float frameInterval = 1.0f / 60;
  bool framesStopped = false;
  bool unswappedFrame = false;  // drawn and sent to GL, and not swapped since
};

// The one stage; it lives until the process ends.
Stage& stage();

}  // namespace engine
