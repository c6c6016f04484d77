/*
 * Turns file bytes into pixels and back, choosing the decoder by the leading bytes and the encoder
 * by the path's ending. Both ways of decoding meet in decode, which logs a failure once and drops
 * a half-filled image. Alpha is multiplied in only on request, and the premultiplied flag keeps
 * that from happening twice.
 */
#include "engine/render/image.h"

#include <cstring>
#include <utility>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/codecs.h"

namespace engine {
namespace {

std::optional<Image> decode(std::string_view bytes, int shrinkTo, const std::string& name,
                            ImageFault* fault) {
  Image image;
  DecodeFailure failure{.message =
                            bytes.empty() ? "it is missing or empty" : "it is neither a JPEG nor a PNG"};
  // A decoder that fails replaces the preset message, which stands only when neither signature
  // matches.
  if (bytes.starts_with("\xFF\xD8") && decodeJpeg(bytes, shrinkTo, image, failure)) return image;
  if (bytes.starts_with("\x89PNG") && decodePng(bytes, image, failure)) return image;
  log("Cannot read the picture %s: %s", name.c_str(), failure.message.c_str());
  if (fault) *fault = failure.fault;
  return std::nullopt;
}

}  // namespace

Image::Image(int width, int height, int channels)
    : width(width),
      height(height),
      channels(channels),
      pixels(static_cast<size_t>(width) * height * channels) {}

Color4 Image::colorAt(int x, int y) const {
  const uint8_t* pixel = at(x, y);
  // An RGB pixel has no fourth byte; for the last one, reading it would run past the buffer.
  return {pixel[0], pixel[1], pixel[2], channels == 4 ? pixel[3] : uint8_t{255}};
}

Image Image::toRgb() const {
  if (channels == 3) return *this;
  Image rgb(width, height, 3);
  rgb.density = density;
  uint8_t* to = rgb.pixels.data();
  for (const uint8_t *from = pixels.data(), *end = from + pixels.size(); from != end; from += 4, to += 3) {
    for (int channel = 0; channel < 3; ++channel) {
      // Premultiplied colours are already dimmed, and a second pass would darken them.
      to[channel] = premultiplied ? from[channel] : timesAlpha(from[channel], from[3]);
    }
  }
  return rgb;
}

void Image::premultiplyAlpha() {
  // The exchange comes first so that RGB is marked too, though its bytes stay as they are.
  if (std::exchange(premultiplied, true) || channels == 3) return;
  for (uint8_t *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; pixel += 4) {
    const uint8_t alpha = pixel[3];
    if (alpha == 0) {
      std::memset(pixel, 0, 3);
    } else if (alpha != 255) {
      for (int channel = 0; channel < 3; ++channel) pixel[channel] = timesAlpha(pixel[channel], alpha);
    }
  }
}

std::optional<Image> decodeImage(std::string_view bytes, int shrinkTo, ImageFault* fault) {
  return decode(bytes, shrinkTo, "in memory", fault);
}

std::optional<Image> loadImage(const std::string& path) {
  return decode(files::read(path), 0, path, nullptr);
}

bool saveImage(const Image& image, const std::string& path) {
  // The ending is case-sensitive, so ".PNG" gives a JPEG. A failed encoding returns false before
  // the file is touched.
  const std::string bytes = path.ends_with(".png") ? encodePng(image) : encodeJpeg(image);
  return !bytes.empty() && files::write(path, bytes);
}

}  // namespace engine
