#pragma once

// What the fuzz targets share: the launched game, a way to start it afresh within the process, and a server
// that answers every request with the input.

#include <mutex>
#include <string>

#include "fuzz/fuzz_targets.h"
#include "player/patient_player.h"
#include "support/http_server.h"

class MainMenu;

class FuzzBench : public FuzzTarget {
 public:
  explicit FuzzBench(Rig& rig);

 protected:
  // Its picture is a small one, which is cut in no time.
  static constexpr Puzzle kSmallPuzzle{.rows = 2, .cols = 3};

  static void Require(bool promise, const std::string& what);
  static void Write(const std::string& path, const std::string& bytes);
  // A packaged photograph, thinned out to this size.
  static engine::Image SmallPhoto(int width, int height);

  // Closes every screen and removes the player's files.
  void Wipe();
  // Reads the files as a start does.
  void Reload();
  // Long frames, to get through the animations in few.
  void Watch(float seconds);
  // Without an operation, the main tab.
  void LookAtTab(void (MainMenu::*show)() = nullptr);
  // The requests of `ask` are answered with `body`, and the replies have been handled on return.
  void Answer(const std::string& body, const std::function<void()>& ask);
  // Solves the open puzzle and watches the rewards being counted.
  void Win();
  // Leaving the game must write a profile that the next start can read.
  void RequireSave();

  Rig& rig;
  Player player{rig};
  PuzzlePlayer puzzle{rig};

 private:
  std::mutex mutex;
  std::string reply;
  HttpServer server;
};
