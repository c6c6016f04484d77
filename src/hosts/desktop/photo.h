#pragma once

// A player's photo made into a puzzle's picture: upright, as high as the packs' pictures, and at most twice
// as long as it is broad, since a panorama would be cut into over a thousand pieces.

#include <cstdint>
#include <string>
#include <variant>

struct Photo {
  // Why a file gives no photo.
  enum class Refusal {
    Missing,
    Folder,
    Unreadable,
    Empty,
    TooLargeAFile,  // longer than kLargestFile
    NoPicture,      // nor a JPEG or PNG that can be read
    CutShort,
    TooLong,        // a PNG with a side longer than engine::kLongestImageSide; a JPEG is shrunk
    TooManyPixels,  // a JPEG that would take more than engine::kMostJpegMemory to read
  };

  static constexpr uintmax_t kLargestFile = 256 << 20;  // so that a film dropped by mistake is not read whole

  // Slow, and safe on any thread.
  static std::variant<Photo, Refusal> FromFile(const std::string& path, bool hiRes);

  std::string picture;  // JPEG, like the thumbnail
  std::string thumbnail;
  int width = 0;  // of the picture, in pixels
  int height = 0;
};
