/*
 * Makes a photo file into two JPEGs, a picture and a smaller thumbnail. The file is read whole,
 * decoded, turned upright on white and then scaled, each step handing its result to the next; the
 * first that fails ends the work with a Refusal. The turning has to come before the scaling, since
 * the fixed height is that of the upright picture.
 */
#include "hosts/desktop/photo.h"

#include <fcntl.h>
#include <libexif/exif-data.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "engine/render/image.h"
#include "hosts/desktop/resample.h"

using engine::Image;
using engine::ImageFault;
using Refusal = Photo::Refusal;
namespace fs = std::filesystem;

namespace {

// Pixels on a large screen, and twice what a small one gets.
constexpr int kPictureHeight = 1536;
constexpr int kThumbnailHeight = 512;

// Limits the shape both ways: a picture 1536 high is from 768 to 3072 wide.
constexpr int kLongestShape = 2;
constexpr size_t kReadStep = 1 << 20;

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

// Whatever gives no usable number, such as a missing block or entry, leaves the pixels as they are
// stored.
Orientation OrientationIn(std::string_view block) {
  const std::unique_ptr<ExifData, void (*)(ExifData*)> exif(
      exif_data_new_from_data(reinterpret_cast<const uint8_t*>(block.data()), block.size()), exif_data_unref);
  const ExifEntry* entry =
      exif ? exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION) : nullptr;
  // exif_get_short reads two bytes without asking how many there are, so the format and the size
  // are checked first.
  if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->size < sizeof(ExifShort)) return {};
  // The block says which byte order it uses; read in the wrong one, 6 would become 1536.
  const size_t number = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
  return number >= 1 && number <= std::size(kOrientations) ? kOrientations[number - 1] : Orientation();
}

// As RGB, with white behind what is transparent: a drawing's dark lines would be lost on black.
Image UprightOnWhite(const Image& stored, Orientation orientation) {
  const bool transposed = orientation.transposed;
  Image upright(transposed ? stored.height : stored.width, transposed ? stored.width : stored.height, 3);
  uint8_t* to = upright.pixels.data();
  for (int y = 0; y < upright.height; ++y) {
    for (int x = 0; x < upright.width; ++x) {
      // Goes from each new pixel back to its stored one. With number 6, transposed and mirroredX,
      // a stored 4x3 picture becomes 3x4, and its new top left pixel (0, 0) has across 2 and down
      // 0, so it comes from column 0, row 2: the stored bottom left.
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
  // 4032x3024 at height 1536 gives 2048. 5000x1000 would give 7680 and is held to 3072, for which
  // ScaledToFill cuts off the sides; a very tall picture loses its top and bottom instead.
  const int width = image.width * height / image.height;
  return ScaledToFill(image, std::clamp(width, height / kLongestShape, height * kLongestShape), height);
}

// To its end rather than by its size, which a file that is still being written may not keep.
std::variant<std::string, Refusal> Read(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  // Asked before `error`, which may be set for a missing file too.
  if (status.type() == fs::file_type::not_found) return Refusal::Missing;
  if (fs::is_directory(status)) return Refusal::Folder;
  if (error) return Refusal::Unreadable;
  // A device or a pipe might never end.
  if (!fs::is_regular_file(status)) return Refusal::NoPicture;
  // Spares the reading of a file that is already too long; the loop below keeps the same limit for
  // one that grows meanwhile.
  if (fs::file_size(file, error) > Photo::kLargestFile) return Refusal::TooLargeAFile;

  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return errno == ENOENT ? Refusal::Missing : Refusal::Unreadable;
  std::string bytes;
  bool failed = false;
  // May go past the limit by up to one step, which is how the check after the loop knows a file
  // that is too long. One of just the limit's length gets one more read, which finds the end.
  while (bytes.size() <= Photo::kLargestFile) {
    const size_t before = bytes.size();
    bytes.resize(before + kReadStep);
    const ssize_t got = read(descriptor, bytes.data() + before, kReadStep);
    // Cuts the string back to what was read; a failed read, -1, adds nothing.
    bytes.resize(before + std::max<ssize_t>(got, 0));
    // A signal broke in before anything was read, so the same read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      failed = got < 0;
      break;
    }
  }
  close(descriptor);
  if (failed) return Refusal::Unreadable;
  if (bytes.size() > Photo::kLargestFile) return Refusal::TooLargeAFile;
  return bytes;
}

// Has no default, so that a compiler can warn when a new ImageFault is not handled.
Refusal RefusalOf(ImageFault fault) {
  switch (fault) {
    case ImageFault::CutShort:
      return Refusal::CutShort;
    case ImageFault::TooLong:
      return Refusal::TooLong;
    case ImageFault::TooManyPixels:
      return Refusal::TooManyPixels;
    case ImageFault::Unknown:
      break;
  }
  return Refusal::NoPicture;
}

}  // namespace

std::variant<Photo, Refusal> Photo::FromFile(const std::string& path, bool hiRes) {
  std::error_code error;
  const fs::path file = fs::absolute(path, error);
  if (error) return Refusal::Unreadable;
  std::variant<std::string, Refusal> contents = Read(file);
  if (const Refusal* refusal = std::get_if<Refusal>(&contents)) return *refusal;
  const std::string bytes = std::move(std::get<std::string>(contents));
  if (bytes.empty()) return Refusal::Empty;

  // Without `hiRes` the picture is 768 high and the thumbnail 256.
  const int divisor = hiRes ? 1 : 2;
  // Stays Unknown if the decoder names no fault, and then becomes NoPicture.
  ImageFault fault = ImageFault::Unknown;
  const std::optional<Image> stored = engine::decodeImage(bytes, kPictureHeight / divisor, &fault);
  if (!stored) return RefusalOf(fault);

  const Image picture =
      ScaledToHeight(UprightOnWhite(*stored, OrientationIn(stored->exif)), kPictureHeight / divisor);
  const Image thumbnail = ScaledToHeight(picture, kThumbnailHeight / divisor);
  Photo photo{encodeJpeg(picture), encodeJpeg(thumbnail), picture.width, picture.height};
  if (photo.picture.empty() || photo.thumbnail.empty()) return Refusal::NoPicture;
  return photo;
}
