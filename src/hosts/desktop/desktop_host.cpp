#include "hosts/desktop/desktop_host.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <thread>

#include "engine/base/game_thread.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/net/http.h"
#include "engine/platform/audio.h"
#include "engine/stage.h"
#include "frontend/app/native_entries.h"
#include "hosts/desktop/desktop_words.h"
#include "hosts/desktop/settings.h"
#include "hosts/desktop/signals.h"
#include "hosts/desktop/start_error.h"

using engine::stage;

namespace {

constexpr std::chrono::milliseconds kLastRequestsTime{600};
constexpr std::chrono::milliseconds kLongestExit{1000};

// A sound server can take seconds to answer, and the game does not wait for it.
void OpenSoundAside() {
  std::thread([] {
    engine::audio::Output* output = engine::audio::openDevice().release();  // lives as long as the process
    engine::postToGameThread([output] { engine::audio::setOutput(output); });
  }).detach();
}

// The pause's requests get a moment to leave. Dropping the rest clears away half-done downloads, but can
// itself hang on a name lookup.
[[noreturn]] void ExitWhateverTheNetworkDoes() {
  const std::future<void> network = std::async(std::launch::async, [] {
    engine::http::waitUntilIdle(kLastRequestsTime);
    engine::http::shutDown();
  });
  network.wait_for(kLongestExit);
  // Not exit(): other threads are still using what static destructors would take away.
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace

DesktopHost::DesktopHost(const Options& options)
    : data(options.dataDir.empty() ? DefaultDataDir() : options.dataDir), activity(data.GetInstallationId()) {
  engine::files::setPackageRoot(FindPackageRoot());
  UseDesktopWords();
  ServerSettings::Get() = ReadServerSettings(options.server);
  std::signal(SIGPIPE, SIG_IGN);  // a server that hangs up, or a log that nobody reads, must not end the game
  PostOnQuitSignal([this] { window->quit(); });

  OpenWindow(options);
  engine::java::setActivity(&activity);
  if (!app.didLaunch()) throw StartError("the game could not be launched");
}

void DesktopHost::OpenWindow(const Options& options) {
  FrameSize size = options.size.value_or(data.GetFrame().value_or(FrameSize()));
  std::string error;
  window = engine::Window::open({.title = "Tumbleharvest",
                                 .width = size.width,
                                 .height = size.height,
                                 .fullscreen = options.fullscreen,
                                 .format = app.surfaceFormat()},
                                error);
  if (!window) throw StartError(error);

  if (options.fullscreen && !options.size) {
    const engine::Size screen = stage().getFrameSize();
    size = {static_cast<int>(screen.width), static_cast<int>(screen.height)};
  }
  const FrameSize frame = data.SettleFrame(size);
  stage().setFrameSize({static_cast<float>(frame.width), static_cast<float>(frame.height)});
}

void DesktopHost::Run() {
  window->run({
      .firstFrameShown =
          [] {
            engine::log("First frame shown");
            OpenSoundAside();
          },
      .closeRequested = [this] { Close(); },
      .minimised = [this] { Pause(); },
      .restored = [this] { Resume(); },
      .fileDropped = [this](const std::string& path) { activity.photos.Import(path); },
  });

  if (!closed) Pause();  // a quit signal
  engine::runPostedWork();
  activity.photos.DismissChooser();
  ExitWhateverTheNetworkDoes();
}

// The save comes first, while the window is still there to say that it failed, and alone: a close that is
// refused leaves the game as it was, a held piece held. A minimised window draws nothing, so it comes back
// to say it.
void DesktopHost::Close() {
  app.SaveGame();
  engine::runPostedWork();
  if (!activity.saves.MayClose()) {
    if (!paused) return;
    window->bringBack();
    return Resume();
  }
  if (!paused) Pause(true);
  engine::runPostedWork();
  closed = true;
  window->quit();
}

void DesktopHost::Pause(bool justSaved) {
  paused = true;
  if (justSaved) {
    app.AppToBackground(true);
  } else {
    native::NativeRealPause();
  }
  app.didEnterBackground();
}

void DesktopHost::Resume() {
  paused = false;
  app.willEnterForeground();
  native::NativeRealForeground();
}
