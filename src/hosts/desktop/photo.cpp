#include "hosts/desktop/photo.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/files/files.h"
#include "engine/render/image.h"
#include "hosts/desktop/resample.h"

using engine::Image;
using namespace std::string_literals;

namespace {

// Pixels on a large screen, and twice what a small one gets.
constexpr int kPictureHeight = 1536;
constexpr int kThumbnailHeight = 512;

constexpr int kLongestShape = 2;
constexpr uintmax_t kLargestFile = 256 << 20;  // so that a film dropped by mistake is not read whole

// What brings the stored pixels upright: rows and columns change places first, then come the mirrorings.
struct Orientation {
  bool transposed = false;
  bool mirroredX = false;
  bool mirroredY = false;
};

// By their EXIF number, from 1.
constexpr Orientation kOrientations[] = {
    {false, false, false}, {false, true, false}, {false, true, true}, {false, false, true},
    {true, false, false},  {true, true, false},  {true, true, true},  {true, false, true},
};

// A PNG's chunk "eXIf", under the heading that it has in a JPEG.
std::string ExifOfPng(std::string_view file) {
  constexpr size_t kSignature = 8, kChunkHead = 8, kChunkTail = 4;
  for (size_t at = kSignature; at + kChunkHead <= file.size();) {
    const size_t length =
        exif_get_long(reinterpret_cast<const uint8_t*>(&file[at]), EXIF_BYTE_ORDER_MOTOROLA);
    if (file.substr(at + 4, 4) == "eXIf") return "Exif\0\0"s.append(file.substr(at + kChunkHead, length));
    at += kChunkHead + length + kChunkTail;
  }
  return {};
}

Orientation OrientationIn(std::string_view bytes) {
  const std::unique_ptr<ExifData, void (*)(ExifData*)> exif(
      exif_data_new_from_data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), exif_data_unref);
  const ExifEntry* entry =
      exif ? exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION) : nullptr;
  if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->size < sizeof(ExifShort)) return {};
  const size_t number = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
  return number >= 1 && number <= std::size(kOrientations) ? kOrientations[number - 1] : Orientation();
}

Orientation OrientationOf(const std::string& file) {
  return file.starts_with("\x89PNG") ? OrientationIn(ExifOfPng(file)) : OrientationIn(file);
}

// As RGB, with white behind what is transparent: a drawing's dark lines would be lost on black.
Image UprightOnWhite(const Image& stored, Orientation orientation) {
  const bool transposed = orientation.transposed;
  Image upright(transposed ? stored.height : stored.width, transposed ? stored.width : stored.height, 3);
  uint8_t* to = upright.pixels.data();
  for (int y = 0; y < upright.height; ++y) {
    for (int x = 0; x < upright.width; ++x) {
      const int across = orientation.mirroredX ? upright.width - 1 - x : x;
      const int down = orientation.mirroredY ? upright.height - 1 - y : y;
      const engine::Color4 color = transposed ? stored.colorAt(down, across) : stored.colorAt(across, down);
      for (const int channel : {color.r, color.g, color.b}) *to++ = 255 - (255 - channel) * color.a / 255;
    }
  }
  return upright;
}

// Rounds down, as the game does when it makes room for a thumbnail.
Image ScaledToHeight(const Image& image, int height) {
  const int width = image.width * height / image.height;
  return ScaledToFill(image, std::clamp(width, height / kLongestShape, height * kLongestShape), height);
}

}  // namespace

std::optional<Photo> Photo::FromFile(const std::string& path, bool hiRes) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(path, error);
  if (std::filesystem::file_size(file, error) > kLargestFile || error) return std::nullopt;

  const int divisor = hiRes ? 1 : 2;
  const std::string bytes = engine::files::read(file);
  const std::optional<Image> stored = engine::decodeImage(bytes, kPictureHeight / divisor);
  if (!stored) return std::nullopt;

  const Image picture =
      ScaledToHeight(UprightOnWhite(*stored, OrientationOf(bytes)), kPictureHeight / divisor);
  const Image thumbnail = ScaledToHeight(picture, kThumbnailHeight / divisor);
  Photo photo{encodeJpeg(picture), encodeJpeg(thumbnail), picture.width, picture.height};
  if (photo.picture.empty() || photo.thumbnail.empty()) return std::nullopt;
  return photo;
}
