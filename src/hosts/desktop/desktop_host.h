#pragma once

// Stands in for the device: it opens the window, launches the game in it, and makes minimising a pause and
// closing a pause from which there is no return. A close whose save fails is refused once, with a word.

#include <memory>

#include "engine/platform/window.h"
#include "frontend/app/game_app.h"
#include "hosts/desktop/data_directory.h"
#include "hosts/desktop/desktop_activity.h"
#include "hosts/desktop/options.h"

class DesktopHost {
 public:
  // Throws StartError.
  explicit DesktopHost(const Options& options);

  // Plays until the player leaves, saves, and ends the process.
  [[noreturn]] void Run();

 private:
  void OpenWindow(const Options& options);
  void Close();
  void Pause(bool justSaved = false);
  void Resume();

  DataDirectory data;
  DesktopActivity activity;
  GameApp app;
  std::unique_ptr<engine::Window> window;
  bool paused = false;
  bool closed = false;  // by the player, after the save
};
