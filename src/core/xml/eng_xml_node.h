#pragma once

// A handle on one element of an engXml, good for as long as the element lives. Every operation on an empty
// handle does nothing, so lookups can be chained. A read that fails returns false and leaves its output as
// it was; a number that does not parse is no failure, and reads as 0.

#include <memory>

#include "core/base/base_string.h"
#include "core/base/value_types.h"

class IParticleAPI;
class TiXmlElement;
class TiXmlNode;

class engXmlNode {
 public:
  engXmlNode() = default;
  engXmlNode(IParticleAPI* api, TiXmlElement* element) : api(api), element(element) {}

  bool Valid() const { return element != nullptr; }
  bool Empty() const { return element == nullptr; }

  // The tag. A wide text that is returned by pointer lasts until the next one is asked for.
  const char* Value() const;
  const wchar_t* ValueU() const;
  void SetValue(const BaseString<char>& tag);
  void SetValue(const BaseString<wchar_t>& tag);

  // The first child, when that is text.
  const char* Text() const;
  bool Text(BaseString<char>* text) const;
  bool Text(BaseString<wchar_t>* text) const;
  // Appends a text after the children that there are.
  void SetText(const char* text);
  void SetText(const wchar_t* text);

  // Null when the attribute is missing.
  const char* Get(const char* name) const;
  const wchar_t* GetU(const char* name) const;
  bool Get(const char* name, std::string* value) const;
  bool Get(const char* name, BaseString<wchar_t>* value) const;
  // A number other than 0; the word "true" is not one.
  bool Get(const char* name, bool* value) const;
  bool Get(const char* name, signed char* value) const;
  bool Get(const char* name, unsigned char* value) const;
  bool Get(const char* name, unsigned short* value) const;
  bool Get(const char* name, unsigned int* value) const;
  bool Get(const char* name, int* value) const;
  bool Get(const char* name, float* value) const;
  // The rest are made of parts with "|" between them; empty parts are dropped. Arrays are appended to.
  bool Get(const char* name, StringArray* value) const;
  bool Get(const char* name, StringuArray* value) const;
  bool Get(const char* name, vec2<int>* value) const;
  bool Get(const char* name, vec2<float>* value) const;
  bool Get(const char* name, rect2<int>* value) const;
  bool Get(const char* name, rect2<float>* value) const;
  bool Get(const char* name, TBaseColor3<int>* value) const;
  // Opaque without a fourth part.
  bool Get(const char* name, TBaseColor<int>* value) const;
  bool Get(const char* name, TBaseColor<float>* value) const;

  // The index of the attribute's text among `names`, in any ASCII case, or else `fallback`.
  int GetType(const char* name, const char* const* names, int count, int fallback) const;

  void Set(const char* name, const char* value);
  void Set(const char* name, const wchar_t* value);
  void Set(const char* name, const std::string& value) { Set(name, value.c_str()); }
  void Set(const char* name, const BaseString<wchar_t>& value) { Set(name, value.c_str()); }
  // Also takes a bool and the narrower integers.
  void Set(const char* name, int value);
  void Set(const char* name, unsigned int value) { Set(name, static_cast<int>(value)); }
  void Set(const char* name, float value);
  // An empty array writes nothing.
  void Set(const char* name, const StringArray& value);
  void Set(const char* name, const StringuArray& value);
  void Set(const char* name, const vec2<int>& value);
  void Set(const char* name, const vec2<float>& value);
  void Set(const char* name, const rect2<int>& value);
  void Set(const char* name, const rect2<float>& value);
  void Set(const char* name, const TBaseColor3<int>& value);
  void Set(const char* name, const TBaseColor<int>& value);
  void Set(const char* name, const TBaseColor<float>& value);

  // The attributes' names in document order.
  StringArray AttributeArray() const;

  engXmlNode Child() const;
  engXmlNode Child(const char* tag) const;
  engXmlNode Next() const;
  engXmlNode Next(const char* tag) const;
  // Without a tag these two are empty where the node in question is a text or a comment.
  engXmlNode LastChild() const;
  engXmlNode LastChild(const char* tag) const;
  engXmlNode Prev() const;
  engXmlNode Prev(const char* tag) const;
  // Follows a path such as "a/b/c" from first child to first child.
  engXmlNode Find(const BaseString<char>& path) const;
  // Appends every child element.
  void Childs(engArray<engXmlNode>* children) const;
  // The child elements of one tag, for a range-based loop.
  engArray<engXmlNode> Childs(const char* tag) const;

  engXmlNode AddChild(const char* tag);
  // Empties the handle of the child that it removes.
  bool RemoveChild(engXmlNode* child);
  bool RemoveChild(const char* tag);
  // Removes the children and the attributes.
  void Clear();
  void ClearAttributes();
  // Makes the target's element a deep copy of this one. An empty target gets a copy outside any document,
  // which lives as long as that handle or a copy of it.
  void CopyTo(engXmlNode* target) const;

 private:
  engXmlNode Reach(TiXmlNode* node) const;

  IParticleAPI* api = nullptr;
  TiXmlElement* element = nullptr;
  std::shared_ptr<TiXmlElement> detached;  // set only by CopyTo
};
