#pragma once

// The two picture formats behind decodeImage. Each fills in the image, or says what is wrong.

#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace engine {

struct DecodeFailure {
  ImageFault fault = ImageFault::Unknown;
  std::string message;  // for the log
};

bool decodeJpeg(std::string_view bytes, int shrinkTo, Image& image, DecodeFailure& failure);
bool decodePng(std::string_view bytes, Image& image, DecodeFailure& failure);

}  // namespace engine
