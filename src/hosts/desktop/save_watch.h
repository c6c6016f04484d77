#pragma once

// Tells the player when the game can no longer be saved, as on a full disk: at the first save that fails,
// not at every one after it, and again when the window is closed while the last save failed, so that
// nobody leaves unaware of what will be lost. Each time it says why, as the system gave it.

#include "engine/files/files.h"

class SaveWatch {
 public:
  void Ended(bool written);
  // Asked after the save of a close. While that failed, the player is told once and the window stays.
  bool MayClose();

 private:
  bool failing = false;
  bool toldAtClose = false;
  engine::files::WriteFailure failure;  // of the latest save that failed
};
