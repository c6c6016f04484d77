#pragma once

#include <string>

#include "core/base/base64.h"

// A daily puzzle as a content server has it. The bytes of one picture file serve as the thumbnail too.
inline std::string MakeDailyFile(const std::string& picture, int offeredPack) {
  const std::string text =
      base64_encode(reinterpret_cast<const unsigned char*>(picture.data()), picture.size());
  return "<daily adv=\"" + std::to_string(offeredPack) + "\">\n  <thumb>" + text + "</thumb>\n  <img>" +
         text + "</img>\n</daily>\n";
}
