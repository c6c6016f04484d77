/*
 * Stateless conversions between text, numbers and times. Two of the SplitString forms rest on the
 * appending one, so all three agree on where a piece ends. FillNumber scans its row by hand with
 * PlaceholderLength instead of passing it to a formatting call. Both date functions go through
 * LocalTime and so follow the local time zone.
 */
#include "ui/mox_helpers.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "engine/base/calendar.h"
#include "engine/base/log.h"

namespace {

// Casting a float beyond the range of int is undefined, so SecondsToFullTimeString cuts longer
// durations to this.
constexpr float kLongestDuration = 2e9f;  // seconds; still an int
constexpr size_t kLongestDate = 32;       // characters of a day's date, terminator included

std::tm LocalTime(int64_t timestamp) {
  const std::time_t time = timestamp;
  std::tm local{};
  // A time that cannot be converted gives a zeroed structure, which TimestampToString shows as
  // "00-01-1900, 00:00:00".
  return localtime_r(&time, &local) ? local : std::tm{};
}

// The length of the integer placeholder that the text begins with; 0 when it begins with anything else.
size_t PlaceholderLength(std::string_view text) {
  if (!text.starts_with('%')) return 0;
  // Any number of l's is skipped: "%lld" has its type at 3 and gives 4, while "%5d" stops at the 5
  // and gives 0.
  const size_t type = text.find_first_not_of('l', 1);
  const bool isInteger = type != text.npos && (text[type] == 'd' || text[type] == 'i' || text[type] == 'u');
  return isInteger ? type + 1 : 0;
}

}  // namespace

std::vector<std::string> MOXHelpers::SplitString(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  SplitString(text, separator, &pieces);
  return pieces;
}

void MOXHelpers::SplitString(std::string_view text, char separator, std::vector<std::string>* pieces) {
  // "a,,b," gives "a", "" and "b": after the last comma, start equals the size and the loop ends.
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    pieces->emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

void MOXHelpers::SplitString(std::string_view text, char separator, std::span<float> numbers) {
  const std::vector<std::string> pieces = SplitString(text, separator);
  for (size_t i = 0; i < std::min(pieces.size(), numbers.size()); ++i) {
    // A piece that does not begin with a number sets its element to 0.
    numbers[i] = std::strtof(pieces[i].c_str(), nullptr);
  }
}

std::string MOXHelpers::Trim(std::string_view text, std::string_view characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == text.npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

bool MOXHelpers::ReplaceString(std::string& text, std::string_view search, std::string_view replacement) {
  const size_t at = text.find(search);
  if (at == text.npos) return false;
  // An empty search is found at 0, so the replacement is then inserted at the front.
  text.replace(at, search.size(), replacement);
  return true;
}

std::string MOXHelpers::FillNumber(std::string_view row, int64_t number) {
  std::string text;
  bool filled = false;
  while (!row.empty()) {
    // Once the number is in, later placeholders are copied as text: "%d of %d" with 5 gives "5 of
    // %d".
    if (const size_t length = filled ? 0 : PlaceholderLength(row)) {
      text += std::to_string(number);
      row.remove_prefix(length);
      filled = true;
    } else {
      text += row.front();
      // Both signs of "%%" are consumed together, so the second cannot start a placeholder: "%%d"
      // gives "%d".
      row.remove_prefix(row.starts_with("%%") ? 2 : 1);
    }
  }
  return text;
}

std::string MOXHelpers::GetSDPicName(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == name.npos ? name : std::string(name).insert(dot, "-sd");
}

std::string MOXHelpers::GetDDMMYYYY() {
  const std::tm today = LocalTime(engine::now());
  char text[kLongestDate] = {};
  std::strftime(text, sizeof text, "%d-%m-%Y", &today);
  return text;
}

std::string MOXHelpers::SecondsToFullTimeString(float seconds) {
  // Negative durations and NaN fail the comparison and count as 0; fractions of a second are
  // dropped.
  const int total = seconds > 0 ? static_cast<int>(std::min(seconds, kLongestDuration)) : 0;
  const int hours = total / 3600;
  const int minutes = total / 60 - 60 * hours;
  if (total < 3600) return engine::format("%02d:%02d", minutes, total % 60);
  return engine::format("%d:%02d:%02d", hours, minutes, total % 60);
}

std::string MOXHelpers::TimestampToString(int64_t timestamp) {
  const std::tm time = LocalTime(timestamp);
  // The year in a long: one near the end of the calendar does not fit an int once 1900 is added.
  return engine::format("%02d-%02d-%04ld, %02d:%02d:%02d", time.tm_mday, time.tm_mon + 1,
                        time.tm_year + 1900L, time.tm_hour, time.tm_min, time.tm_sec);
}

std::string Defines::FormatNumber(int64_t number) {
  std::string text = std::to_string(number);
  const size_t firstDigit = number < 0 ? 1 : 0;
  // Goes from the right, so that an insertion does not shift the places still to come: 1234567
  // gets its marks at 4 and then at 1. The bound keeps a mark from following the minus sign, so
  // -123 stays as it is.
  for (size_t end = text.size(); end > firstDigit + 3; end -= 3) text.insert(end - 3, 1, '\'');
  return text;
}
