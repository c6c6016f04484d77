/*
 * Splits, trims, searches and fills in strings, for narrow and wide characters alike. The
 * templates are defined here and instantiated at the end for char and wchar_t, so another
 * character type would not link. The number conversions write to one shared buffer and copy the
 * text out of it before they return.
 */
#include "core/base/base_string.h"

#include <algorithm>
#include <cmath>

#include "core/base/numbers.h"
#include "core/base/platform.h"

template <typename CharT>
int BaseString<CharT>::Split(CharT separator, engArray<BaseString>& target, int reserve,
                             bool keepEmpty) const {
  const Base text = *this;  // this string may itself be an element of the target
  const size_t before = target.size();
  target.reserve(before + std::max(reserve, 0));
  // The bound is inclusive so that an empty part at the end is seen: with keepEmpty "a," gives "a"
  // and "", without it just "a".
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    if (end > start || keepEmpty) target.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return static_cast<int>(target.size() - before);
}

template <typename CharT>
BaseString<CharT>& BaseString<CharT>::Trim(CharT unwanted) {
  // When every character is unwanted the search gives npos, and npos + 1 wraps to 0, which erases
  // the whole string.
  this->erase(this->find_last_not_of(unwanted) + 1);
  this->erase(0, this->find_first_not_of(unwanted));
  return *this;
}

template <typename CharT>
bool BaseString<CharT>::TrimRightAtFind(const BaseString& text) {
  // An empty text is found at the very end, so nothing is cut and the answer is true.
  const size_t at = this->rfind(text.c_str());
  if (at == Base::npos) return false;
  this->erase(at);
  return true;
}

template <typename CharT>
int BaseString<CharT>::Find(const BaseString& text, int start) const {
  if (start < 0) return -1;
  const size_t at = this->find(text.c_str(), start);
  return at == Base::npos ? -1 : static_cast<int>(at);
}

template <typename CharT>
int BaseString<CharT>::Replace(const BaseString& from, const BaseString& to) {
  // Copies, since either argument may be this very string, which the loop changes.
  const Base wanted = from.c_str();
  const Base replacement = to.c_str();
  if (wanted.empty()) return 0;
  int count = 0;
  for (size_t at = this->find(wanted); at != Base::npos; at = this->find(wanted, at + replacement.size())) {
    this->replace(at, wanted.size(), replacement);
    ++count;
  }
  return count;
}

template <typename CharT>
int BaseString<CharT>::ReplaceArg(const BaseString& value) requires std::same_as<CharT, char> {
  for (char digit = '1'; digit <= '8'; ++digit) {
    // Stopping at the first digit found lets successive calls fill successive places: "%2 of %1"
    // with 3 and then 9 becomes "9 of 3".
    if (const int count = Replace({'%', digit}, value)) return count;
  }
  return 0;
}

template <typename CharT>
BaseString<CharT>& BaseString<CharT>::arg(int value) requires std::same_as<CharT, char> {
  Platform::string_itoa(value, m_buffer, std::ssize(m_buffer), 10);
  // Clang 14 instantiates this for wide strings too, whatever the constraint says.
  if constexpr (std::same_as<CharT, char>) ReplaceArg(m_buffer);
  return *this;
}

template <typename CharT>
BaseString<CharT> BaseString<CharT>::FromFloat(float value) requires std::same_as<CharT, char> {
  if (std::ceil(value) == std::floor(value)) {
    Platform::string_itoa(TruncateToInt(value), m_buffer, std::ssize(m_buffer), 10);
  } else {
    Platform::string_ftoa(value, m_buffer, std::ssize(m_buffer));
  }
  return m_buffer;
}

template class BaseString<char>;
template class BaseString<wchar_t>;
