#pragma once

// What the engine asks of the game's application object. Every call comes on the game thread.

#include <string>

namespace engine {

// Bits a pixel.
struct SurfaceFormat {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 0, stencil = 0;
};

class Application {
 public:
  virtual ~Application() = default;

  virtual SurfaceFormat surfaceFormat() const { return {}; }
  // Once, when the GL surface exists; false gives up.
  virtual bool didLaunch() = 0;
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
};

// The device's language as two lower-case letters: what the host has set, or else the locale's.
std::string deviceLanguage();
void setDeviceLanguage(const std::string& code);

}  // namespace engine
