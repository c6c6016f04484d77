#pragma once

// A standard string with the few text operations that the library and the game need on top, and the arrays
// that a string is split into. Where an operation takes another string, it uses that one's text up to its
// first NUL.

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "core/base/eng_array.h"

template <typename CharT>
class BaseString : public std::basic_string<CharT> {
  using Base = std::basic_string<CharT>;
  using View = std::basic_string_view<CharT>;

 public:
  using Base::Base;
  BaseString() = default;
  BaseString(Base text) : Base(std::move(text)) {}

  // Appends the parts to `target`, with room for `reserve` more, and returns how many there were.
  int Split(CharT separator, engArray<BaseString>& target, int reserve = 5, bool keepEmpty = false) const;

  BaseString& Trim(CharT unwanted);
  // Cuts the string where `text` last occurs; false when it does not.
  bool TrimRightAtFind(const BaseString& text);

  // -1 when the text does not occur at or after `start`.
  int Find(const BaseString& text, int start = 0) const;
  // Replaces every occurrence, never inside a replacement, and returns how many there were.
  int Replace(const BaseString& from, const BaseString& to);

  // Fills every occurrence of the lowest of "%1" to "%8" that is present, and returns how many there were.
  int ReplaceArg(const BaseString& value) requires std::same_as<CharT, char>;
  BaseString& arg(int value) requires std::same_as<CharT, char>;

  // A whole value as an int, any other with six decimals.
  static BaseString FromFloat(float value) requires std::same_as<CharT, char>;

  // A template, so that it is a better match than the standard string's for any kind of text.
  template <std::convertible_to<View> Text>
  BaseString operator+(Text&& text) const {
    const View tail = text;
    BaseString sum = *this;
    sum.append(tail.substr(0, tail.find(CharT{})));
    return sum;
  }

  friend BaseString operator+(const CharT* head, const BaseString& tail) { return BaseString(head) + tail; }

 private:
  // Scratch space of the number conversions, which therefore belong to the game thread.
  static inline CharT m_buffer[512];
};

extern template class BaseString<char>;
extern template class BaseString<wchar_t>;

class StringArray : public engArray<BaseString<char>> {
 public:
  using engArray::engArray;

  StringArray& operator<<(const char* text) {
    emplace_back(text);
    return *this;
  }
};

using StringuArray = engArray<BaseString<wchar_t>>;
