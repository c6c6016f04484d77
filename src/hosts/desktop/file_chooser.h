#pragma once

// The system's dialog for choosing a picture: zenity or kdialog, in a process of its own while the game
// goes on.

#include <sys/types.h>

#include <functional>
#include <string>
#include <thread>

class FileChooser {
 public:
  // Both are called on the game thread, and neither when the player cancels.
  struct Handlers {
    std::function<void(const std::string& path)> chosen;
    std::function<void()> unavailable;  // there is no such dialog, or it failed
  };

  explicit FileChooser(Handlers handlers) : handlers(std::move(handlers)) {}
  ~FileChooser() { Dismiss(); }

  // Does nothing while the dialog is open.
  void Open(const std::string& title);
  bool IsOpen() const { return process > 0; }
  void Dismiss();

 private:
  void Finish(std::string output);

  Handlers handlers;
  pid_t process = -1;
  std::jthread listener;
};
