#pragma once

// All JSON of the game is read and written here. Files and replies may hold anything, so every read checks
// the type and the range, and a value that does not fit counts as absent. For .cpp files only.

#include <rapidjson/document.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace json {

using Value = rapidjson::Value;
using Document = rapidjson::Document;

// Reads text of any depth. Unless it is one JSON object, the result is false and the document an empty
// object.
bool Parse(std::string_view text, Document* document);
bool ReadFile(const std::string& path, Document* document);
// For a file of entries that stand alone: a NaN or an infinity reads as null, and so spoils only its entry.
bool SalvageFile(const std::string& path, Document* document);

// Compact text; empty when the value holds a NaN or an infinity.
std::string ToText(const Value& value);
// The old file stays whole when the value has no text or the write fails.
bool WriteFile(const std::string& path, const Value& value);

// Each leaves its output untouched on failure. Whole types take only whole numbers of their width; float
// and double take any number that they can hold.
bool Read(const Value& value, bool* out);
bool Read(const Value& value, int* out);
bool Read(const Value& value, int64_t* out);
bool Read(const Value& value, float* out);
bool Read(const Value& value, double* out);
bool Read(const Value& value, std::string* out);

// Null when `object` is none, or has no such member of that kind.
const Value* Find(const Value& object, std::string_view key);
const Value* FindObject(const Value& object, std::string_view key);
const Value* FindArray(const Value& object, std::string_view key);

// None for anything but an array.
std::span<const Value> Elements(const Value& array);
std::span<const Value> Elements(const Value& object, std::string_view key);

template <typename T>
bool Read(const Value& object, std::string_view key, T* out) {
  const Value* member = Find(object, key);
  return member && Read(*member, out);
}

// Both ends belong to the range.
template <typename T>
bool ReadInRange(const Value& object, std::string_view key, std::type_identity_t<T> least,
                 std::type_identity_t<T> most, T* out) {
  T value{};
  if (!Read(object, key, &value) || value < least || value > most) return false;
  *out = value;
  return true;
}

template <typename T>
T Get(const Value& object, std::string_view key, T fallback = {}) {
  Read(object, key, &fallback);
  return fallback;
}

// Cuts toward zero, for a count that is kept as a double and written as a whole number. A value beyond the
// range gives the nearest end, and a NaN 0.
int64_t Truncate(double value);

// A handle that fills one object or array of a document. The handle of a child is good only until its
// parent is changed again, so finish a child first.
class Builder {
 public:
  // A document that is no object yet becomes an empty one.
  explicit Builder(Document& document);

  // For an object: each appends a member, even if it has one of that name.
  template <typename T>
  Builder& Add(std::string_view key, const T& scalar) {
    AddMember(key, Make(scalar));
    return *this;
  }
  Builder AddObject(std::string_view key);
  Builder AddArray(std::string_view key);
  // The member of that name, made an empty object first if it is missing or something else.
  Builder OpenObject(std::string_view key);
  // False when there was no such member.
  bool Remove(std::string_view key);

  // For an array.
  template <typename T>
  Builder& Append(const T& scalar) {
    AppendElement(Make(scalar));
    return *this;
  }
  template <typename Range>
  Builder& AppendAll(const Range& scalars) {
    for (const auto& scalar : scalars) Append(scalar);
    return *this;
  }
  Builder AppendObject();
  Builder AppendArray();

 private:
  Builder(Value& value, Document::AllocatorType& allocator) : value(&value), allocator(&allocator) {}

  template <typename T>
  Value Make(const T& scalar) {
    if constexpr (std::is_enum_v<T>) {
      return Value(static_cast<int>(scalar));
    } else if constexpr (std::is_floating_point_v<T>) {
      return Value(static_cast<double>(scalar));
    } else if constexpr (std::is_arithmetic_v<T>) {
      return Value(scalar);
    } else {
      return MakeString(scalar);
    }
  }
  Value MakeString(std::string_view text);
  Value& AddMember(std::string_view key, Value member);
  Value& AppendElement(Value element);

  Value* value;
  Document::AllocatorType* allocator;
};

}  // namespace json
