#pragma once

// A player's photo made into a puzzle's picture: upright, as high as the packs' pictures, and at most twice
// as long as it is broad, since a panorama would be cut into over a thousand pieces.

#include <optional>
#include <string>

struct Photo {
  // Nothing for a file that is no JPEG or PNG. Slow, and safe on any thread.
  static std::optional<Photo> FromFile(const std::string& path, bool hiRes);

  std::string picture;  // JPEG, like the thumbnail
  std::string thumbnail;
  int width = 0;  // of the picture, in pixels
  int height = 0;
};
