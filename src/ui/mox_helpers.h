#pragma once

// Small text operations that the readers and the screens share, and the fixed forms of dates, durations
// and amounts.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class MOXHelpers {
 public:
  // Empty pieces are kept, but none follows a separator at the very end. Nothing is trimmed.
  static std::vector<std::string> SplitString(std::string_view text, char separator);
  // Appends to the list.
  static void SplitString(std::string_view text, char separator, std::vector<std::string>* pieces);
  // Elements after the last piece keep their values; pieces beyond the last element are dropped.
  static void SplitString(std::string_view text, char separator, std::span<float> numbers);

  // Without any of the characters at either end.
  static std::string Trim(std::string_view text, std::string_view characters);

  // Replaces the first occurrence only; false when there is none.
  static bool ReplaceString(std::string& text, std::string_view search, std::string_view replacement);
  // Puts the number in place of the first "%d" (or "%i", "%ld", ...) of a language row, and "%" in place of
  // "%%". All else is text, so no translation can act as a format.
  static std::string FillNumber(std::string_view row, int64_t number);

  // "image.png" gives "image-sd.png".
  static std::string GetSDPicName(const std::string& name);

  // Today's local date: "05-03-2024".
  static std::string GetDDMMYYYY();
  // "59:59", and "1:00:00" from an hour on.
  static std::string SecondsToFullTimeString(float seconds);
  // Local time: "05-03-2024, 17:04:09".
  static std::string TimestampToString(int64_t timestamp);
};

class Defines {
 public:
  // "1'234'567", in every language.
  static std::string FormatNumber(int64_t number);
};
