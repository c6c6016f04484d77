/*
 * Converts between PNG bytes and Image in memory, through libpng's simplified API. That API hands
 * over pixels but neither density nor EXIF, so decoding searches the raw bytes for both, and
 * encoding splices the density in once libpng has written the file. What encodePng stores as
 * density is thus what decodePng reads back. Pixels are written with straight alpha, and EXIF is
 * not written.
 */
#include <png.h>
#include <zlib.h>

#include <algorithm>

#include "engine/render/codecs.h"

namespace engine {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// A text chunk's type and keyword; one digit follows.
constexpr std::string_view kDensityChunk = "tEXtDensity\0"sv;
constexpr size_t kHeaderBytes = 33;  // the signature and the IHDR chunk
// A whole file ends with this chunk: its length, type and checksum.
constexpr std::string_view kEndChunk = "\0\0\0\0IEND\xAE\x42\x60\x82"sv;

// Looks only ahead of the first IDAT, so that compressed pixels cannot match by chance. A missing
// chunk, a missing digit or one outside 1 to 4 gives 1.
int densityOf(std::string_view bytes) {
  const std::string_view beforePixels = bytes.substr(0, bytes.find("IDAT"));
  const size_t found = beforePixels.find(kDensityChunk);
  if (found == std::string_view::npos) return 1;
  const std::string_view digit = beforePixels.substr(found + kDensityChunk.size(), 1);
  return digit >= "1" && digit <= "4" ? digit[0] - '0' : 1;
}

uint32_t bigEndianAt(std::string_view bytes) {
  uint32_t value = 0;
  for (const char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

// The chunk "eXIf", under the heading that it has in a JPEG.
std::string exifOf(std::string_view bytes) {
  constexpr size_t kSignature = 8, kChunkHead = 8, kChunkTail = 4;
  for (size_t at = kSignature; at + kChunkHead <= bytes.size();) {
    const size_t length = bigEndianAt(bytes.substr(at));
    if (bytes.substr(at + 4, 4) == "eXIf") return "Exif\0\0"s.append(bytes.substr(at + kChunkHead, length));
    // On to the next chunk: an IHDR at 8 with 13 bytes of data leads to 8 + 8 + 13 + 4 = 33.
    at += kChunkHead + length + kChunkTail;
  }
  return {};
}

std::string bigEndian(uint32_t value) {
  std::string bytes;
  for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(value >> shift);
  return bytes;
}

std::string densityChunk(int density) {
  constexpr size_t kTypeBytes = 4;
  const std::string chunk = std::string(kDensityChunk) + std::to_string(density);
  const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
  // The length leaves out the type: "Density", a zero byte and the digit make 9. The checksum
  // covers type and data.
  return bigEndian(chunk.size() - kTypeBytes) + chunk + bigEndian(checksum);
}

std::vector<uint8_t> straightPixels(const Image& image) {
  std::vector<uint8_t> pixels = image.pixels;
  if (!image.premultiplied || image.channels == 3) return pixels;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    const int alpha = pixels[i + 3];
    if (alpha == 0) continue;
    // Divides the alpha out, rounded to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 = 128.
    // The limit catches a colour greater than its alpha, which would not fit a byte.
    for (size_t c = i; c < i + 3; ++c) pixels[c] = std::min(255, (pixels[c] * 255 + alpha / 2) / alpha);
  }
  return pixels;
}

}  // namespace

bool decodePng(std::string_view bytes, Image& image, DecodeFailure& failure) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    if (std::max(png.width, png.height) > kLongestImageSide) {
      // png_image_finish_read would release libpng's state, but this path does not reach it.
      png_image_free(&png);
      failure = {ImageFault::TooLong, "it is too large"};
      return false;
    }
    const bool transparent = png.format & PNG_FORMAT_FLAG_ALPHA;
    png.format = transparent ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image = Image(static_cast<int>(png.width), static_cast<int>(png.height), transparent ? 4 : 3);
    image.density = densityOf(bytes);
    image.exif = exifOf(bytes);
    if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return true;
  }
  failure = {bytes.ends_with(kEndChunk) ? ImageFault::Unknown : ImageFault::CutShort, png.message};
  return false;
}

std::string encodePng(const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png.flags = PNG_IMAGE_FLAG_FAST;

  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string bytes(size, '\0');
  // `size` goes in as the room available and comes back as the bytes written, hence the resize
  // below.
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, straightPixels(image).data(), 0, nullptr))
    return {};
  bytes.resize(size);
  // PNG wants IHDR first, and densityOf stops at the pixels, so the chunk goes right between them.
  if (image.density != 1) bytes.insert(kHeaderBytes, densityChunk(image.density));
  return bytes;
}

}  // namespace engine
