#pragma once

// The GL surface with its fingers, mouse and keys, and the loop that holds the frame rate on it. A window of
// another size than the stage's frame shows that frame scaled.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/mouse_fingers.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title{};
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool offscreen = false;  // the same GL without a display
  SurfaceFormat format{};
};

// What a host may want to hear of. All are optional.
struct WindowEvents {
  std::function<void()> firstFrameShown{};
  std::function<void()> closeRequested{};  // also by SIGINT and SIGTERM; without a handler the loop ends
  std::function<void()> minimised{};
  std::function<void()> restored{};
  std::function<void(const std::string& path)> fileDropped{};
};

// A message in a window of its own, for when the game's window cannot be had. Returns when the player has
// closed it, and at once without a display.
void showMessageWindow(const std::string& title, const std::string& text);

class Window {
 public:
  // Also tells the stage its frame size. Null, with the reason in `error`, when there is no GL to be had.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();

  // Runs frames, or only posted work while they are stopped, until quit.
  void run(const WindowEvents& events = {});
  // Any thread may ask.
  void quit() { quitting = true; }
  // A minimised window is restored, and the window raised, so that the player sees what it says. It then
  // counts as restored, and no event says so again.
  void bringBack();

 private:
  Window(SDL_Window* window, void* context) : window(window), context(context) {}

  void handle(const SDL_Event& event, const WindowEvents& events);
  void handleWindowEvent(const SDL_Event& event, const WindowEvents& events);
  void handleMouse(const SDL_Event& event);
  void handleFinger(const SDL_Event& event);
  void measure();
  Vec2 toDesign(int windowX, int windowY) const;

  SDL_Window* window;
  void* context;
  MouseFingers mouse;
  bool minimised = false;
  bool anyFrameShown = false;
  std::atomic<bool> quitting = false;
};

}  // namespace engine
