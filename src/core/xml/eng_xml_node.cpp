/*
 * Reads, changes and walks TinyXML elements through small handles. A handle without an element
 * reads as null or false, ignores writes and reaches only further empty handles, so calls can be
 * chained without a check after each. The typed Get methods parse an attribute's text and leave
 * the target alone when they fail, and the typed Set methods write the text that Get reads back.
 * Wide text is converted by the platform interface and fails without one. A handle does not own
 * its element, except for the copy that CopyTo gives an empty target.
 */
#include "core/xml/eng_xml_node.h"

#include <tinyxml.h>

#include <optional>

#include "core/base/particle_api_interface.h"

namespace {

constexpr char kSeparator = '|';
constexpr size_t kLongestNarrowText = 1023;
constexpr size_t kLongestWideText = 511;

// No value means no interface, no text or a text that did not convert. An empty text is a good
// result, so an empty conversion counts as a failure only when there was something to convert.
std::optional<BaseString<wchar_t>> Widen(IParticleAPI* api, const char* text) {
  if (!api || !text) return std::nullopt;
  const BaseString<wchar_t> wide = api->MbsToWcs(std::string(text).substr(0, kLongestNarrowText));
  if (wide.empty() && *text) return std::nullopt;
  return wide.substr(0, kLongestWideText);
}

std::optional<BaseString<char>> Narrow(IParticleAPI* api, const wchar_t* text) {
  if (!api || !text) return std::nullopt;
  const BaseString<char> narrow = api->WcsToMbs(std::wstring(text).substr(0, kLongestWideText));
  if (narrow.empty() && *text) return std::nullopt;
  return narrow.substr(0, kLongestNarrowText);
}

// ValueU and GetU share this one buffer across all nodes, so a caller has to copy the text before
// the next call of either. A null result leaves the buffer as it was.
const wchar_t* KeepUntilNext(const std::optional<BaseString<wchar_t>>& text) {
  static wchar_t buffer[kLongestWideText + 1];
  if (!text) return nullptr;
  Platform::string_copy(buffer, std::ssize(buffer), text->c_str());
  return buffer;
}

template <typename T>
bool Store(const std::optional<T>& read, T* value) {
  if (read) *value = *read;
  return read.has_value();
}

// All integer types are read as int and then cast: "300" gives 44 as an unsigned char, and "2"
// gives true as a bool.
template <typename T>
T ParseNumber(const char* text) {
  if constexpr (std::is_floating_point_v<T>) {
    return Platform::string_atof(text);
  } else {
    return static_cast<T>(Platform::string_atoi(text));
  }
}

// True means that the attribute exists, whatever its text says.
template <typename T>
bool ReadNumber(const char* text, T* value) {
  if (text) *value = ParseNumber<T>(text);
  return text != nullptr;
}

template <typename T>
std::vector<T> ParseParts(const char* text) {
  // A missing text gives no parts, so the callers' checks of the size reject it without a test for
  // null.
  StringArray parts;
  if (text) BaseString<char>(text).Split(kSeparator, parts);
  std::vector<T> numbers;
  for (const auto& part : parts) numbers.push_back(ParseNumber<T>(part.c_str()));
  return numbers;
}

template <typename T>
bool ReadVector(const char* text, vec2<T>* value) {
  const std::vector<T> parts = ParseParts<T>(text);
  // "3|4" is accepted, while "3" and "3|4|5" leave the value untouched.
  if (parts.size() != 2) return false;
  *value = {parts[0], parts[1]};
  return true;
}

template <typename T>
bool ReadRect(const char* text, rect2<T>* value) {
  const std::vector<T> parts = ParseParts<T>(text);
  if (parts.size() != 4) return false;
  *value = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

template <typename T>
bool ReadColor(const char* text, TBaseColor<T>* value) {
  const std::vector<T> parts = ParseParts<T>(text);
  // Three parts mean a full alpha, which ColorText in turn leaves out. Parts after the fourth are
  // ignored.
  if (parts.size() < 3) return false;
  *value = {parts[0], parts[1], parts[2], parts.size() > 3 ? parts[3] : kFullChannel<T>};
  return true;
}

// "a" and "b" give "a|b". Nothing is escaped, so a part must not contain the separator, or it is
// read back as two.
template <typename CharT>
BaseString<CharT> Join(const engArray<BaseString<CharT>>& parts) {
  BaseString<CharT> text;
  for (const auto& part : parts) {
    if (&part != &parts.front()) text.push_back(kSeparator);
    text.append(part.c_str());
  }
  return text;
}

BaseString<char> NumberText(int value) { return std::to_string(value); }
BaseString<char> NumberText(float value) { return BaseString<char>::FromFloat(value); }

template <typename... Numbers>
BaseString<char> JoinNumbers(Numbers... numbers) {
  return Join<char>({NumberText(numbers)...});
}

template <typename T>
BaseString<char> ColorText(const TBaseColor<T>& color) {
  if (color.a == kFullChannel<T>) return JoinNumbers(color.r, color.g, color.b);
  return JoinNumbers(color.r, color.g, color.b, color.a);
}

// TinyXML's search by value also stops at a text or a comment that reads like the tag.
TiXmlNode* ElementAtOrBefore(TiXmlNode* node, const char* tag) {
  while (node && !node->ToElement()) node = node->PreviousSibling(tag);
  return node;
}

}  // namespace

const char* engXmlNode::Value() const { return element ? element->Value() : nullptr; }

const wchar_t* engXmlNode::ValueU() const { return KeepUntilNext(Widen(api, Value())); }

void engXmlNode::SetValue(const BaseString<char>& tag) {
  if (element) element->SetValue(tag.c_str());
}

void engXmlNode::SetValue(const BaseString<wchar_t>& tag) {
  if (const auto narrow = Narrow(api, tag.c_str())) SetValue(*narrow);
}

// TinyXML gives the text only when it is the element's first child; after a child element it is
// not found and this is null.
const char* engXmlNode::Text() const { return element ? element->GetText() : nullptr; }

bool engXmlNode::Text(BaseString<char>* text) const {
  const char* found = Text();
  if (found) *text = found;
  return found != nullptr;
}

bool engXmlNode::Text(BaseString<wchar_t>* text) const { return Store(Widen(api, Text()), text); }

// Appends a text node, which the element then owns. Text that is already there stays in front of
// it.
void engXmlNode::SetText(const char* text) {
  if (element && text) element->LinkEndChild(new TiXmlText(text));
}

void engXmlNode::SetText(const wchar_t* text) {
  if (const auto narrow = Narrow(api, text)) SetText(narrow->c_str());
}

// The pointer leads into the attribute itself, so it holds only until that attribute is changed or
// removed.
const char* engXmlNode::Get(const char* name) const { return element ? element->Attribute(name) : nullptr; }

const wchar_t* engXmlNode::GetU(const char* name) const { return KeepUntilNext(Widen(api, Get(name))); }

bool engXmlNode::Get(const char* name, std::string* value) const {
  const char* found = Get(name);
  if (found) *value = found;
  return found != nullptr;
}

bool engXmlNode::Get(const char* name, BaseString<wchar_t>* value) const {
  return Store(Widen(api, Get(name)), value);
}

bool engXmlNode::Get(const char* name, bool* value) const { return ReadNumber(Get(name), value); }
bool engXmlNode::Get(const char* name, signed char* value) const { return ReadNumber(Get(name), value); }
bool engXmlNode::Get(const char* name, unsigned char* value) const { return ReadNumber(Get(name), value); }
bool engXmlNode::Get(const char* name, unsigned short* value) const { return ReadNumber(Get(name), value); }
bool engXmlNode::Get(const char* name, unsigned int* value) const { return ReadNumber(Get(name), value); }
bool engXmlNode::Get(const char* name, int* value) const { return ReadNumber(Get(name), value); }
bool engXmlNode::Get(const char* name, float* value) const { return ReadNumber(Get(name), value); }

bool engXmlNode::Get(const char* name, StringArray* value) const {
  BaseString<char> text;
  if (!Get(name, &text)) return false;
  text.Split(kSeparator, *value);
  return true;
}

// The text is converted before it is split, so the limit of 511 letters is for the whole list and
// not for each part.
bool engXmlNode::Get(const char* name, StringuArray* value) const {
  BaseString<wchar_t> text;
  if (!Get(name, &text)) return false;
  text.Split(kSeparator, *value);
  return true;
}

bool engXmlNode::Get(const char* name, vec2<int>* value) const { return ReadVector(Get(name), value); }
bool engXmlNode::Get(const char* name, vec2<float>* value) const { return ReadVector(Get(name), value); }
bool engXmlNode::Get(const char* name, rect2<int>* value) const { return ReadRect(Get(name), value); }
bool engXmlNode::Get(const char* name, rect2<float>* value) const { return ReadRect(Get(name), value); }
bool engXmlNode::Get(const char* name, TBaseColor<int>* value) const { return ReadColor(Get(name), value); }
bool engXmlNode::Get(const char* name, TBaseColor<float>* value) const { return ReadColor(Get(name), value); }

bool engXmlNode::Get(const char* name, TBaseColor3<int>* value) const {
  TBaseColor<int> color;
  // Read as a full colour, so a fourth part is allowed and then dropped.
  if (!Get(name, &color)) return false;
  *value = {color.r, color.g, color.b};
  return true;
}

// Returns the place of the attribute's text in `names`: "b" among "a" and "b" gives 1. A missing
// attribute and an unknown text both give the fallback.
int engXmlNode::GetType(const char* name, const char* const* names, int count, int fallback) const {
  const char* text = Get(name);
  for (int i = 0; text && i < count; ++i) {
    if (Platform::string_compare(text, names[i], false) == 0) return i;
  }
  return fallback;
}

void engXmlNode::Set(const char* name, const char* value) {
  if (element && value) element->SetAttribute(name, value);
}

void engXmlNode::Set(const char* name, const wchar_t* value) {
  if (const auto narrow = Narrow(api, value)) Set(name, *narrow);
}

void engXmlNode::Set(const char* name, int value) { Set(name, NumberText(value)); }
void engXmlNode::Set(const char* name, float value) { Set(name, NumberText(value)); }

void engXmlNode::Set(const char* name, const StringArray& value) {
  // An empty list writes nothing, so an attribute set earlier keeps its old text.
  if (!value.empty()) Set(name, Join(value));
}

void engXmlNode::Set(const char* name, const StringuArray& value) {
  if (!value.empty()) Set(name, Join(value));
}

void engXmlNode::Set(const char* name, const vec2<int>& value) { Set(name, JoinNumbers(value.x, value.y)); }
void engXmlNode::Set(const char* name, const vec2<float>& value) { Set(name, JoinNumbers(value.x, value.y)); }

void engXmlNode::Set(const char* name, const rect2<int>& value) {
  Set(name, JoinNumbers(value.x, value.y, value.width, value.height));
}

void engXmlNode::Set(const char* name, const rect2<float>& value) {
  Set(name, JoinNumbers(value.x, value.y, value.width, value.height));
}

void engXmlNode::Set(const char* name, const TBaseColor3<int>& value) {
  Set(name, JoinNumbers(value.r, value.g, value.b));
}

void engXmlNode::Set(const char* name, const TBaseColor<int>& value) { Set(name, ColorText(value)); }
void engXmlNode::Set(const char* name, const TBaseColor<float>& value) { Set(name, ColorText(value)); }

StringArray engXmlNode::AttributeArray() const {
  StringArray names;
  if (!element) return names;
  for (const TiXmlAttribute* each = element->FirstAttribute(); each; each = each->Next())
    names << each->Name();
  return names;
}

// Every step from node to node ends here. The new handle takes over the interface, and is empty
// when the node is a text or a comment.
engXmlNode engXmlNode::Reach(TiXmlNode* node) const {
  if (!element) return {};
  return {api, node ? node->ToElement() : nullptr};
}

engXmlNode engXmlNode::Child() const { return Reach(element ? element->FirstChildElement() : nullptr); }

engXmlNode engXmlNode::Child(const char* tag) const {
  return Reach(element ? element->FirstChildElement(tag) : nullptr);
}

engXmlNode engXmlNode::Next() const { return Reach(element ? element->NextSiblingElement() : nullptr); }

engXmlNode engXmlNode::Next(const char* tag) const {
  return Reach(element ? element->NextSiblingElement(tag) : nullptr);
}

// Without a tag this looks only at the very last node, and Prev only at the one just before. If
// that is a comment the handle is empty, whereas Child and Next skip to an element.
engXmlNode engXmlNode::LastChild() const { return Reach(element ? element->LastChild() : nullptr); }

engXmlNode engXmlNode::LastChild(const char* tag) const {
  return Reach(element ? ElementAtOrBefore(element->LastChild(tag), tag) : nullptr);
}

engXmlNode engXmlNode::Prev() const { return Reach(element ? element->PreviousSibling() : nullptr); }

engXmlNode engXmlNode::Prev(const char* tag) const {
  return Reach(element ? ElementAtOrBefore(element->PreviousSibling(tag), tag) : nullptr);
}

// Each step takes the first child with its tag and never goes back. If only the second of two `a`
// children holds a `b`, then `a/b` finds nothing. After a missing step the handle stays empty to
// the end.
engXmlNode engXmlNode::Find(const BaseString<char>& path) const {
  BaseString<char> slashed = path;
  slashed.Replace("\\", "/");
  StringArray steps;
  slashed.Split('/', steps);
  engXmlNode node = *this;
  for (const auto& step : steps) node = node.Child(step.c_str());
  return node;
}

void engXmlNode::Childs(engArray<engXmlNode>* children) const {
  for (engXmlNode child = Child(); child.Valid(); child = child.Next()) children->Add(child);
}

engArray<engXmlNode> engXmlNode::Childs(const char* tag) const {
  engArray<engXmlNode> children;
  for (engXmlNode child = Child(tag); child.Valid(); child = child.Next(tag)) children.Add(child);
  return children;
}

engXmlNode engXmlNode::AddChild(const char* tag) {
  return Reach(element ? element->LinkEndChild(new TiXmlElement(tag)) : nullptr);
}

// Only a direct child is removed; otherwise the handle is left as it was. Removal deletes the
// element, so the caller's handle is emptied first. Other handles to it, or to anything inside it,
// must not be used again.
bool engXmlNode::RemoveChild(engXmlNode* child) {
  if (!element || !child || !child->element || child->element->Parent() != element) return false;
  return element->RemoveChild(std::exchange(child->element, nullptr));
}

bool engXmlNode::RemoveChild(const char* tag) {
  engXmlNode child = Child(tag);
  return RemoveChild(&child);
}

void engXmlNode::Clear() {
  // This removes the children only. The element keeps its tag and its place in the document.
  if (element) element->Clear();
  ClearAttributes();
}

void engXmlNode::ClearAttributes() {
  // The names are collected before anything is removed, as removing an attribute would break a
  // walk along the list. For an empty handle there are none, so `element` is not touched.
  for (const auto& name : AttributeArray()) element->RemoveAttribute(name);
}

void engXmlNode::CopyTo(engXmlNode* target) const {
  if (!element) return target->Clear();
  // Taken first, because one of the two may lie inside the other.
  auto copy = std::make_shared<TiXmlElement>(*element);
  // The target's element stays where it is in its document and takes over the tag, attributes and
  // children. Its former children are deleted, so handles to them go bad.
  if (target->element) {
    *target->element = *copy;
    return;
  }
  *target = {api, copy.get()};
  // The copy belongs to no document, and `detached` keeps it alive. It is set after the
  // assignment, which replaces the whole handle. Handles reached from the target do not share this
  // ownership, so the target has to outlive them.
  target->detached = std::move(copy);
}
