#include "engine/platform/window.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/base/game_thread.h"
#include "engine/base/memory.h"
#include "engine/stage.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

constexpr std::chrono::milliseconds kStoppedPoll{30};  // between looks at the events while frames are stopped
constexpr int kSlowestSyncedRate = 59;                 // Hz; waiting for a slower display would cost frames

void askForSurface(const SurfaceFormat& format) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);  // SDL's default of 1 fails under X
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencil);
}

bool startVideo(bool offscreen) {
  if (offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // whoever embeds the game owns the signals
  }
  // Fingers and the mouse are each handled as what they are.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;

  // Without a display SDL falls back to drawing where nobody can see it.
  const bool unseen = SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
  if (unseen && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_SetError("there is no display");
    return false;
  }
  return true;
}

void syncToDisplay(SDL_Window* window) {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
  SDL_GL_SetSwapInterval(mode.refresh_rate >= kSlowestSyncedRate ? 1 : 0);
}

// A window manager makes a window fullscreen when asked. Without one, in a bare X session or a kiosk, nobody
// answers, and SDL would report the screen's size for a window that kept its own; so a fullscreen window
// covers the screen from the start.
SDL_Rect placeOf(const WindowOptions& options) {
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  if (options.fullscreen) SDL_GetDisplayBounds(0, &place);
  return place;
}

Size drawableSize(SDL_Window* window) {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

void showMessageWindow(const std::string& title, const std::string& text) {
  // SDL would look for an X display even where the offscreen driver was asked for, and wait for a click.
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  keepLargeBlocksApart();
  SDL_Window* window = nullptr;
  if (startVideo(options.offscreen)) {
    askForSurface(options.format);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const SDL_Rect place = placeOf(options);
    window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
  }
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    error = std::string("Cannot open a window with OpenGL ES 2.0: ") + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    return nullptr;
  }

  syncToDisplay(window);
  stage().setFrameSize(drawableSize(window));
  return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
}

void Window::bringBack() {
  SDL_ShowWindow(window);  // X hides a window that is minimised
  SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
  // SDL may map it again without a word, so it counts as restored now.
  minimised = false;
}

void Window::run(const WindowEvents& events) {
  measure();
  Clock::time_point lastFrame = Clock::now();
  Clock::time_point due = lastFrame;
  while (!quitting) {
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event, events);
    if (quitting) break;

    if (stage().areFramesStopped()) {
      waitForPostedWork(kStoppedPoll);
      stage().step(0);
      lastFrame = due = Clock::now();  // time in the background is no frame's time
      continue;
    }

    const Clock::time_point now = Clock::now();
    stage().step(Seconds(now - std::exchange(lastFrame, now)).count());
    SDL_GL_SwapWindow(window);
    stage().frameSwapped();
    if (!std::exchange(anyFrameShown, true) && events.firstFrameShown) events.firstFrameShown();

    // Scrolling counts frames, so a fast display must not get more of them. A late frame is not made up for.
    const auto interval = std::chrono::duration_cast<Clock::duration>(Seconds(stage().getFrameInterval()));
    due = std::max(due + interval, Clock::now() - interval / 2);
    std::this_thread::sleep_until(due);
  }
}

void Window::handle(const SDL_Event& event, const WindowEvents& events) {
  switch (event.type) {
    case SDL_QUIT:
      events.closeRequested ? events.closeRequested() : quit();
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event, events);
      break;
    case SDL_DROPFILE:
      if (events.fileDropped) events.fileDropped(event.drop.file);
      SDL_free(event.drop.file);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      stage().input().key(key == SDLK_ESCAPE || key == SDLK_AC_BACK ? Key::Back : Key::Other);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(event);
      break;
    default:
      handleMouse(event);
  }
}

void Window::handleWindowEvent(const SDL_Event& event, const WindowEvents& events) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      measure();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      stage().input().pointerAt(std::nullopt);
      break;
    // SDL may say either or both, and after a restore of its own only the first.
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      if (std::exchange(minimised, true)) break;
      mouse = {};
      stage().input().pointerAt(std::nullopt);
      stage().input().cancelAllTouches();
      if (events.minimised) events.minimised();
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (std::exchange(minimised, false) && events.restored) events.restored();
      break;
  }
}

void Window::handleMouse(const SDL_Event& event) {
  InputDispatcher& input = stage().input();
  if (event.type == SDL_MOUSEMOTION) {
    const Vec2 point = toDesign(event.motion.x, event.motion.y);
    input.pointerAt(point);
    mouse.move(point);
  } else if (event.type == SDL_MOUSEWHEEL) {
    const Vec2 cursor = toDesign(event.wheel.mouseX, event.wheel.mouseY);
    input.pointerAt(cursor);
    input.wheel(-event.wheel.preciseY, cursor, event.wheel.preciseX);
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const Vec2 point = toDesign(event.button.x, event.button.y);
    input.pointerAt(point);
    if (event.button.button == SDL_BUTTON_LEFT) down ? mouse.pressLeft(point) : mouse.releaseLeft(point);
    if (event.button.button == SDL_BUTTON_RIGHT) down ? mouse.pressRight(point) : mouse.releaseRight(point);
  }
}

void Window::handleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  // A touchpad reports fingers too, but they are not on the screen.
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;

  const Size surface = drawableSize(window);
  const Vec2 point = stage().toDesign({finger.x * surface.width, finger.y * surface.height});
  InputDispatcher& input = stage().input();
  if (event.type == SDL_FINGERDOWN) input.touchDown(finger.fingerId, point);
  if (event.type == SDL_FINGERMOTION) input.touchMove(finger.fingerId, point);
  if (event.type == SDL_FINGERUP) input.touchUp(finger.fingerId, point);
}

void Window::measure() { stage().setSurfaceSize(drawableSize(window)); }

Vec2 Window::toDesign(int windowX, int windowY) const {
  return stage().toDesign({static_cast<float>(windowX), static_cast<float>(windowY)});
}

}  // namespace engine
