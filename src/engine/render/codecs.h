#pragma once

// The two picture formats behind decodeImage. Each fills in the image, or says what is wrong.

#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace engine {

bool decodeJpeg(std::string_view bytes, int shrinkTo, Image& image, std::string& error);
bool decodePng(std::string_view bytes, Image& image, std::string& error);

}  // namespace engine
