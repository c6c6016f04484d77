/*
 * Converts between bytes and Base64 text by pushing the input through a 32-bit accumulator, of
 * which the lowest `pending` bits are still unused. Spent bits stay above them until they are
 * masked off or shifted out.
 */
#include "core/base/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// By character; -1 outside the alphabet.
constexpr auto kValues = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) values[kAlphabet[i]] = static_cast<int8_t>(i);
  return values;
}();

}  // namespace

std::string base64_encode(const unsigned char* bytes, unsigned int length) {
  std::string text;
  uint32_t bits = 0;
  int pending = 0;
  for (unsigned int i = 0; i < length; ++i) {
    bits = bits << 8 | bytes[i];
    for (pending += 8; pending >= 6; pending -= 6) text += kAlphabet[bits >> (pending - 6) & 63];
  }
  // One or two bytes left over leave 2 or 4 bits, filled up with zeros: a lone "M", 77, gives T,
  // then 77 << 4 & 63 = 16, Q, and so "TQ==".
  if (pending > 0) text += kAlphabet[bits << (6 - pending) & 63];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

std::string base64_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  uint32_t bits = 0;
  int pending = 0;
  for (const unsigned char c : text) {
    if (kValues[c] < 0) break;
    bits = bits << 6 | kValues[c];
    pending += 6;
    if (pending >= 8) {
      pending -= 8;
      bytes += static_cast<char>(bits >> pending);
    }
  }
  return bytes;
}
