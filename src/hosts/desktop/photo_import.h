#pragma once

// Brings the player's photos into the photo pack, from the file chooser or dropped on the window. They are
// prepared one at a time on another thread while the game goes on.

#include <deque>
#include <string>
#include <thread>
#include <variant>

#include "hosts/desktop/file_chooser.h"
#include "hosts/desktop/photo.h"

class PhotoImport {
 public:
  PhotoImport();

  // Opens the file chooser; where there is none, asks the player to drop a file.
  void Choose();
  void DismissChooser() { chooser.Dismiss(); }
  void Import(const std::string& path);
  bool IsBusy() const { return chooser.IsOpen() || !waiting.empty(); }

 private:
  void PrepareNext(bool first);
  void Finish(const std::variant<Photo, Photo::Refusal>& outcome);

  FileChooser chooser;
  std::deque<std::string> waiting;  // the first is with the worker
  std::jthread worker;
};
