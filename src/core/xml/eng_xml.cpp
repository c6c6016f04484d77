#include "core/xml/eng_xml.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "core/base/eng_file.h"

namespace {

constexpr int kSmallestPlausibleFile = 10;           // bytes
constexpr intptr_t kParserStackBudget = 128 * 1024;  // bytes; enough for a few hundred levels
// The parser steps over a whole UTF-8 sequence even where the text ends inside it.
constexpr size_t kLongestUtf8Sequence = 4;

intptr_t StackPosition() { return reinterpret_cast<intptr_t>(__builtin_frame_address(0)); }

}  // namespace

// TinyXML recurses once for every level and has no limit of its own. Counting tags beforehand would not do,
// as its lenient reading of entities and UTF-8 can hide end tags from it. But each node asks for its
// document before it is parsed, and that is a place to watch the stack from.
class engXml::Document : public TiXmlDocument {
 public:
  bool ParseWithinStack(std::string_view source) {
    text.assign(source).append(kLongestUtf8Sequence, '\0');
    stackAtStart = StackPosition();
    tooDeep = false;
    Parse(text.c_str());
    text = std::string();
    if (tooDeep) SetError(TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    return !Error();
  }

  const TiXmlDocument* ToDocument() const override {
    WatchStack();
    return this;
  }
  TiXmlDocument* ToDocument() override {
    WatchStack();
    return this;
  }

 private:
  void WatchStack() const {
    if (text.empty() || tooDeep || std::abs(stackAtStart - StackPosition()) < kParserStackBudget) return;
    tooDeep = true;
    // With no markup left to read, the parser unwinds by itself and leaks nothing.
    std::fill(text.begin(), text.end() - kLongestUtf8Sequence, '?');
  }

  mutable std::string text;  // empty except while it is being parsed
  mutable bool tooDeep = false;
  intptr_t stackAtStart = 0;
};

engXml::engXml(IParticleAPI* api) : document(std::make_unique<Document>()), api(api) {}
engXml::engXml(engXml&&) noexcept = default;
engXml& engXml::operator=(engXml&&) noexcept = default;
engXml::~engXml() = default;

bool engXml::Parse(std::string_view text) {
  Clear();
  if (!document->ParseWithinStack(text)) {
    LogError("engXml::Parse() Parse error '" + BaseString<char>(document->ErrorDesc()));
    Clear();  // of the part that was read before the error
    return false;
  }
  root = engXmlNode(api, document->RootElement());
  valid = true;
  return true;
}

bool engXml::Load(const BaseString<char>& path) {
  Clear();
  engFile file(api);
  if (!file.Open(path, engFile::OpenMode::Read)) {
    LogError("engXml::Load() Can't open file '" + path + "'");
    return false;
  }
  const int size = std::max(file.GetSize(), 0);
  if (size < kSmallestPlausibleFile) {
    LogError("engXml::Load() Error loading file '" + path + "'. Too small file size " + std::to_string(size));
  }
  std::string text(size, '\0');
  int read = 0;
  file.Read(text.data(), size, &read);
  text.resize(read);
  if (!Parse(text)) LogError("engXml::Load() Error parse file '" + path + "'");
  return valid;
}

bool engXml::Save(const BaseString<char>& path) const {
  TiXmlPrinter printer;
  document->Accept(&printer);
  engTextFile file(api);
  return file.Open(path, engFile::OpenMode::Write) && file.Write(printer.Str());
}

void engXml::Clear() {
  document->Clear();
  root = {};
  valid = false;
}

engXmlNode& engXml::SetRoot(const BaseString<char>& tag) {
  if (root.Valid()) {
    root.SetValue(tag);
    return root;
  }
  document->LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", "yes"));
  root = engXmlNode(api, document->LinkEndChild(new TiXmlElement(tag.c_str()))->ToElement());
  valid = true;
  return root;
}

void engXml::LogError(const BaseString<char>& message) const {
  if (api) api->LogMessage(Platform::ErrorType::Xml, message);
}

std::ostream& operator<<(std::ostream& out, const engXml& xml) { return out << *xml.document; }
