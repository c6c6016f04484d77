#pragma once

// The program's command line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// In pixels.
struct FrameSize {
  // From "1280x720"; nothing for another form, or for a size that no screen has.
  static std::optional<FrameSize> Parse(std::string_view text);

  int width = 1280;
  int height = 720;

  bool operator==(const FrameSize&) const = default;
};

struct Options {
  // Throws UsageError. A value follows its option as the next argument or after "=".
  static Options Parse(const std::vector<std::string>& arguments);
  static const char* Help();

  std::string dataDir;  // empty for the default
  std::optional<FrameSize> size;
  std::string server;  // empty for the one in the settings
  bool fullscreen = false;
  bool help = false;
  bool version = false;
};
