#pragma once

// A picture in memory, and the JPEG and PNG files it comes from and goes to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

struct Image {
  Image() = default;
  // Transparent black.
  Image(int width, int height, int channels = 4);

  uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
  Color4 colorAt(int x, int y) const;

  // Three channels, as if laid on black.
  Image toRgb() const;
  void premultiplyAlpha();

  int width = 0;
  int height = 0;
  int channels = 4;             // 3 (RGB) or 4 (RGBA), a byte each
  bool premultiplied = false;   // true for what a render target returns, false for what is decoded
  int density = 1;              // pixels a design unit; a PNG states it in the text chunk "Density"
  std::string exif;             // as a JPEG's APP1 block holds it, from "Exif\0\0" on; empty without
  std::vector<uint8_t> pixels;  // rows from the top, without padding
};

// No picture that the game shows has a longer side, and a file that declares one is refused unread.
inline constexpr int kLongestImageSide = 8192;
// Nor a JPEG that would take more memory to read, in bytes. A progressive one holds every coefficient until
// its last scan, which for a camera's photo of 128 million pixels comes near this; one of a single scan
// holds little more than what it is shrunk to.
inline constexpr uint64_t kMostJpegMemory = uint64_t{400} << 20;

// Why a picture gave nothing.
enum class ImageFault {
  Unknown,        // no bytes, neither JPEG nor PNG, damaged, or of a kind that is not read
  CutShort,       // the bytes end before the picture does
  TooLong,        // a side is longer than kLongestImageSide
  TooManyPixels,  // a JPEG that would take more than kMostJpegMemory to read
};

// JPEG gives three channels, also from printers' inks (CMYK and YCCK), and PNG four when it has
// transparency. Anything missing, cut short, corrupt or too large gives nothing, one log line and the
// fault. With `shrinkTo`, a JPEG may be decoded at a half, a quarter or an eighth of its size, as long as
// both sides stay at least that long.
std::optional<Image> decodeImage(std::string_view bytes, int shrinkTo = 0, ImageFault* fault = nullptr);
std::optional<Image> loadImage(const std::string& path);

// Empty on failure.
std::string encodeJpeg(const Image& image, int quality = 90);
std::string encodePng(const Image& image);
// As PNG when the path ends in ".png", otherwise as JPEG. A failed write leaves the old file whole.
bool saveImage(const Image& image, const std::string& path);

}  // namespace engine
