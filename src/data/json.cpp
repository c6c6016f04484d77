/*
 * Reads JSON text into rapidjson documents and writes it back, both without recursion, so that
 * deep nesting does not use up the call stack. Parse runs rapidjson's reader with ExactNumbers as
 * its handler, which fills the document and converts the numbers; SalvageFile tries once more with
 * non-finite numbers turned into null. ToText walks a value with its own stack of open objects and
 * arrays. The Read and Find functions report a misfit as false or null, and Builder fills a
 * document with memory from that document's allocator.
 */
#include "data/json.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/files/files.h"

namespace json {
namespace {

using rapidjson::SizeType;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Points at the caller's characters without copying them, so it serves for lookups only. A key
// that is stored goes through MakeString.
Value KeyOf(std::string_view key) { return Value(rapidjson::StringRef(key.data(), key.size())); }

// Builds a document, converting numbers itself: the parser's own conversion can be off in the last digit,
// and a saved number has to come back as it was.
class ExactNumbers : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ExactNumbers> {
 public:
  explicit ExactNumbers(Document& document) : document(document) {}

  // Tries a whole number first and a double second. "12" becomes the integer 12; "12.5" stops the
  // first attempt at the point and becomes a double, as does a whole number too big for 64 bits;
  // "1e400" fits neither and becomes null.
  bool RawNumber(const char* text, SizeType length, bool) {
    const char* end = text + length;
    int64_t whole = 0;
    const auto [stop, error] = std::from_chars(text, end, whole);
    if (error == std::errc() && stop == end) return document.Int64(whole);
    double real = 0;
    return std::from_chars(text, end, real).ec == std::errc() ? document.Double(real) : document.Null();
  }
  bool Null() { return document.Null(); }
  bool Bool(bool value) { return document.Bool(value); }
  // Copied whatever the reader says, because its text does not outlive the parse.
  bool String(const char* text, SizeType length, bool) { return document.String(text, length, true); }
  bool StartObject() { return document.StartObject(); }
  bool EndObject(SizeType count) { return document.EndObject(count); }
  bool StartArray() { return document.StartArray(); }
  bool EndArray(SizeType count) { return document.EndArray(count); }

 private:
  Document& document;
};

// True for words such as NaN and inf, which from_chars accepts in any case, and for numbers out of
// range such as 1e999. The whole word has to match, so "info" is left alone.
bool IsNonFiniteNumber(std::string_view word) {
  double value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  return stop == end && (error == std::errc::result_out_of_range || !std::isfinite(value));
}

// The length of the string, bare word or single mark that the text begins with.
size_t TokenLength(std::string_view text) {
  // The text must not be empty. A mark in front gives 0 and a text without marks gives npos; the
  // clamp makes them 1 and the whole rest, so the caller's loop always moves on.
  if (text.front() != '"') return std::clamp<size_t>(text.find_first_of("{}[]:,\" \t\r\n"), 1, text.size());
  // A backslash skips the character after it, so an escaped quote does not end the string. A
  // string without its closing quote runs to the end of the text.
  size_t end = 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  return std::min(end + 1, text.size());
}

// The parser gives up the whole text at the first such number.
std::string NonFiniteToNull(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    const std::string_view token = text.substr(0, TokenLength(text));
    // {"a":NaN} becomes {"a":null}, while {"a":"NaN"} stays as it is, because a string's token
    // includes its quotes.
    result += IsNonFiniteNumber(token) ? "null" : token;
    text.remove_prefix(token.size());
  }
  return result;
}

// An object or array that is being written, and how far.
struct OpenValue {
  const Value* value;
  SizeType next = 0;
};

// Writes a plain value at once, but only opens an object or array and leaves its children to
// Continue. The result is false when the writer refuses a value, as it does a NaN.
bool Begin(const Value& value, Writer& writer, std::vector<OpenValue>& open) {
  if (!value.IsObject() && !value.IsArray()) return value.Accept(writer);
  open.push_back({&value});
  return value.IsObject() ? writer.StartObject() : writer.StartArray();
}

// Takes one step in the innermost open value: its next child, or the closing bracket after the
// last. For [1,2] the calls write 1, then 2, then the bracket.
bool Continue(Writer& writer, std::vector<OpenValue>& open) {
  // Refers to the value itself and not to the entry in `open`, so it outlives the pop below and
  // any growth of the vector in Begin.
  const Value& parent = *open.back().value;
  const SizeType index = open.back().next++;
  if (index == (parent.IsObject() ? parent.MemberCount() : parent.Size())) {
    open.pop_back();
    return parent.IsObject() ? writer.EndObject() : writer.EndArray();
  }
  if (parent.IsArray()) return Begin(parent[index], writer, open);
  const auto& member = parent.MemberBegin()[index];
  return member.name.Accept(writer) && Begin(member.value, writer, open);
}

}  // namespace

bool Parse(std::string_view text, Document* document) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  bool parsed = false;
  auto parse = [&](Document& target) {
    // The first flag keeps nesting off the call stack, and the second hands every number to
    // RawNumber as text.
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::MemoryStream stream(text.data(), text.size());
    ExactNumbers handler(target);
    parsed = !rapidjson::Reader().Parse<kFlags>(stream, handler).IsError();
    // Populate takes over the built value only when this is true; after an error there are just
    // pieces of one.
    return parsed;
  };
  if (!text.empty()) document->Populate(parse);
  if (parsed && document->IsObject()) return true;
  // Also reached by valid text that is no object, such as [1], so callers can look for members
  // without testing the result.
  document->SetObject();
  return false;
}

bool ReadFile(const std::string& path, Document* document) {
  return Parse(engine::files::read(path), document);
}

bool SalvageFile(const std::string& path, Document* document) {
  const std::string text = engine::files::read(path);
  return Parse(text, document) || Parse(NonFiniteToNull(text), document);
}

// Without recursion, because whatever was read may be written back.
std::string ToText(const Value& value) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  std::vector<OpenValue> open;
  bool written = Begin(value, writer, open);
  while (written && !open.empty()) written = Continue(writer, open);
  // After a refused value the buffer holds half a text, which is dropped.
  return written ? std::string(buffer.GetString(), buffer.GetSize()) : std::string();
}

bool WriteFile(const std::string& path, const Value& value) {
  const std::string text = ToText(value);
  return !text.empty() && engine::files::write(path, text);
}

bool Read(const Value& value, bool* out) {
  if (!value.IsBool()) return false;
  *out = value.GetBool();
  return true;
}

bool Read(const Value& value, int* out) {
  // 5 is taken but 5.0 is not, since RawNumber stored it as a double.
  if (!value.IsInt()) return false;
  *out = value.GetInt();
  return true;
}

bool Read(const Value& value, int64_t* out) {
  if (!value.IsInt64()) return false;
  *out = value.GetInt64();
  return true;
}

bool Read(const Value& value, float* out) {
  // Tested before the cast, which is undefined for a value beyond float's range, such as 1e39.
  if (!value.IsNumber() || std::abs(value.GetDouble()) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(value.GetDouble());
  return true;
}

bool Read(const Value& value, double* out) {
  if (!value.IsNumber()) return false;
  *out = value.GetDouble();
  return true;
}

bool Read(const Value& value, std::string* out) {
  if (!value.IsString()) return false;
  // The length is passed along because a JSON string may contain a zero character.
  out->assign(value.GetString(), value.GetStringLength());
  return true;
}

const Value* Find(const Value& object, std::string_view key) {
  if (!object.IsObject()) return nullptr;
  const auto member = object.FindMember(KeyOf(key));
  return member == object.MemberEnd() ? nullptr : &member->value;
}

const Value* FindObject(const Value& object, std::string_view key) {
  const Value* member = Find(object, key);
  return member && member->IsObject() ? member : nullptr;
}

const Value* FindArray(const Value& object, std::string_view key) {
  const Value* member = Find(object, key);
  return member && member->IsArray() ? member : nullptr;
}

std::span<const Value> Elements(const Value& array) {
  if (!array.IsArray()) return {};
  return {array.Begin(), array.Size()};
}

std::span<const Value> Elements(const Value& object, std::string_view key) {
  const Value* member = Find(object, key);
  return member ? Elements(*member) : std::span<const Value>();
}

int64_t Truncate(double value) {
  // 2 to the 63rd, one more than the largest int64_t, which a double cannot hold exactly. The
  // bounds are tested first because casting a double from beyond them is undefined.
  constexpr double kBeyond = 0x1p63;
  if (std::isnan(value)) return 0;
  if (value >= kBeyond) return std::numeric_limits<int64_t>::max();
  if (value <= -kBeyond) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

Builder::Builder(Document& document) : Builder(document, document.GetAllocator()) {
  if (!document.IsObject()) document.SetObject();
}

Builder Builder::AddObject(std::string_view key) {
  return {AddMember(key, Value(rapidjson::kObjectType)), *allocator};
}

Builder Builder::AddArray(std::string_view key) {
  return {AddMember(key, Value(rapidjson::kArrayType)), *allocator};
}

Builder Builder::OpenObject(std::string_view key) {
  if (!Find(*value, key)) return AddObject(key);
  Value& member = (*value)[KeyOf(key)];
  if (!member.IsObject()) member.SetObject();
  return {member, *allocator};
}

// rapidjson fills the gap with the last member, so the order of the members may change.
bool Builder::Remove(std::string_view key) { return value->RemoveMember(KeyOf(key)); }

Builder Builder::AppendObject() { return {AppendElement(Value(rapidjson::kObjectType)), *allocator}; }

Builder Builder::AppendArray() { return {AppendElement(Value(rapidjson::kArrayType)), *allocator}; }

// Copies the characters into the document, so the caller's text may go away afterwards.
Value Builder::MakeString(std::string_view text) {
  return Value(text.data(), static_cast<SizeType>(text.size()), *allocator);
}

Value& Builder::AddMember(std::string_view key, Value member) {
  value->AddMember(MakeString(key), member, *allocator);
  // AddMember empties the value passed to it, so the stored one is fetched from the end of the
  // object.
  return (value->MemberEnd() - 1)->value;
}

Value& Builder::AppendElement(Value element) {
  value->PushBack(element, *allocator);
  return *(value->End() - 1);
}

}  // namespace json
