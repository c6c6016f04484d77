/*
 * Implements the narrow and wide text helpers and two separate random generators. Copies of both
 * widths share templates, integers are written as narrow digits and then widened, and wide numbers
 * are narrowed before they are parsed. Comparison and formatting treat the two widths differently.
 * The generator behind rand_float keeps its own state, so its draws do not disturb the sequence of
 * rand_int.
 */
#include "core/base/platform.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Characters of a wide number after the 31st are dropped before parsing.
constexpr size_t kLongestWideNumber = 31;

// Shared by all callers of rand_float, so the order of their calls decides which value each one
// gets.
uint32_t randomState = 0x12345678;

// Going through unsigned char makes bytes above 127 sort after ASCII instead of as negative
// numbers.
int LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c); }

template <typename To, typename From>
bool CopyPadded(To* destination, int size, const From* source) {
  int i = 0;
  // Stopping at size - 1 leaves the fill at least one cell to terminate: "abcdef" copied into 4
  // cells becomes "abc".
  for (; i < size - 1 && source[i]; ++i) destination[i] = source[i];
  std::fill(destination + i, destination + size, To{});
  return true;
}

template <typename CharT>
bool CopyCounted(CharT* destination, int size, const CharT* source, int count) {
  // With a size of 8, a count of 3 and the source "abcdef", cells 0 to 2 and cell 7 are written,
  // while 3 to 6 keep their old content.
  for (int i = 0; i < std::min(count, size - 1); ++i) {
    destination[i] = source[i];
    if (!source[i]) break;
  }
  destination[size - 1] = CharT{};
  return true;
}

// No number holds anything but ASCII, so the first other character ends it.
std::string NarrowNumber(const wchar_t* text) {
  std::string narrow;
  for (; narrow.size() < kLongestWideNumber && *text > 0 && *text < 0x80; ++text) {
    narrow += static_cast<char>(*text);
  }
  return narrow;
}

template <typename CharT>
bool WriteInt(int value, CharT* destination, int size, int radix) {
  char digits[34] = {};  // a sign, 32 binary digits and the terminator
  // to_chars writes no terminator, so the last cell is held back from it. The lowest int in radix
  // 2 takes all the other 33.
  if (radix >= 2 && radix <= 16) std::to_chars(digits, std::end(digits) - 1, value, radix);
  return CopyCounted(destination, size, std::basic_string<CharT>(digits, std::strchr(digits, 0)).c_str(),
                     size);
}

}  // namespace

int Platform::string_compare(const char* left, const char* right, bool caseSensitive) {
  if (caseSensitive) return std::strcmp(left, right);
  // The end of `right` needs no check of its own: its terminator differs from every character that
  // `left` can still hold, which stops the loop.
  for (; *left && LowerAscii(*left) == LowerAscii(*right); ++left) ++right;
  return LowerAscii(*left) - LowerAscii(*right);
}

int Platform::string_compare(const wchar_t* left, const wchar_t* right, bool caseSensitive) {
  if (caseSensitive) return std::wcscmp(left, right);
  const size_t length = std::wcslen(left);
  const size_t otherLength = std::wcslen(right);
  // Length decides before any character is looked at, so L"b" comes before L"aa".
  if (length != otherLength) return length > otherLength ? 1 : -1;
  // Equal lengths keep this within both texts. Without a difference, a and b end on the two
  // terminators, which compare as equal.
  const auto [a, b] = std::mismatch(left, left + length, right);
  if (*a == *b) return 0;
  return static_cast<uint32_t>(*a) > static_cast<uint32_t>(*b) ? 1 : -1;
}

bool Platform::string_copy(char* destination, int size, const char* source) {
  return CopyPadded(destination, size, source);
}

bool Platform::string_copy(wchar_t* destination, int size, const wchar_t* source) {
  return CopyPadded(destination, size, source);
}

bool Platform::string_ncopy(char* destination, int size, const char* source, int count) {
  return CopyCounted(destination, size, source, count);
}

bool Platform::string_ncopy(wchar_t* destination, int size, const wchar_t* source, int count) {
  return CopyCounted(destination, size, source, count);
}

// Not atoi, which is undefined for a number that does not fit.
int Platform::string_atoi(const char* text) { return static_cast<int>(std::strtoll(text, nullptr, 10)); }

int Platform::string_atoi(const wchar_t* text) { return string_atoi(NarrowNumber(text).c_str()); }

float Platform::string_atof(const char* text) { return std::strtof(text, nullptr); }

float Platform::string_atof(const wchar_t* text) { return string_atof(NarrowNumber(text).c_str()); }

bool Platform::string_itoa(int value, char* destination, int size, int radix) {
  return WriteInt(value, destination, size, radix);
}

bool Platform::string_itoa(int value, wchar_t* destination, int size, int radix) {
  return WriteInt(value, destination, size, radix);
}

bool Platform::string_ftoa(float value, char* destination, int size) {
  string_format(destination, size, "%f", value);
  return true;
}

bool Platform::string_ftoa(float value, wchar_t* destination, int size) {
  // to_string gives six decimals, as "%f" does in the narrow version: 1.5 becomes "1.500000".
  return CopyPadded(destination, size, std::to_string(value).c_str());
}

int Platform::string_vformat(char* destination, int size, const char* format, va_list arguments) {
  const int wanted = std::vsnprintf(destination, size, format, arguments);
  if (wanted < 0) destination[0] = '\0';
  // vsnprintf reports the length that the whole text needs, so 20 characters cut to fit 8 cells
  // return 7. An error returns 0.
  return std::clamp(wanted, 0, size - 1);
}

int Platform::string_vformat(wchar_t* destination, int size, const wchar_t* format, va_list arguments) {
  // vswprintf neither terminates nor counts a text that it had to cut.
  std::fill_n(destination, size, L'\0');
  std::vswprintf(destination, size, format, arguments);
  destination[size - 1] = L'\0';
  return static_cast<int>(std::wcslen(destination));
}

int Platform::string_format(char* destination, int size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = string_vformat(destination, size, format, arguments);
  va_end(arguments);
  return written;
}

int Platform::string_format(wchar_t* destination, int size, const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = string_vformat(destination, size, format, arguments);
  va_end(arguments);
  return written;
}

void Platform::rand_seed(unsigned seed) { std::srand(seed); }

int Platform::rand_int() { return std::rand(); }

float Platform::rand_float() {
  constexpr uint32_t kMantissa = (1u << 23) - 1;
  // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
  randomState = randomState * 1664525u + 1013904223u;
  // The low 23 bits become the mantissa of a float with the exponent of 1.0, which lies in [1, 2).
  // Mantissa bits of 0x400000 make 1.5, and so return 0.5.
  return std::bit_cast<float>(std::bit_cast<uint32_t>(1.0f) | (randomState & kMantissa)) - 1.0f;
}
