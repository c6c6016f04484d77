#pragma once

// A data directory is one device: it has one installation id, one screen size and one game running on it.
// The size is kept because the game stores photos, daily puzzles and packs for the screen it finds.

#include <optional>
#include <string>

#include "hosts/desktop/options.h"

class DataDirectory {
 public:
  // Makes the folder the game's writable directory, for this process alone. Throws StartError.
  explicit DataDirectory(const std::string& folder);
  DataDirectory(const DataDirectory&) = delete;
  DataDirectory& operator=(const DataDirectory&) = delete;
  ~DataDirectory();

  const std::string& GetInstallationId() const { return installationId; }
  // Nothing before the first start.
  std::optional<FrameSize> GetFrame() const { return frame; }
  // The frame of this device, which on its first start becomes the one offered. Throws StartError.
  FrameSize SettleFrame(FrameSize offered);

 private:
  std::string installationId;
  std::optional<FrameSize> frame;
  bool stored = false;  // whether both of them are on the disk
  int lock = -1;
};
