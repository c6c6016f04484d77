#pragma once

// An XML document: every layout, font, configuration and emitter file is read through one. Only Load, Save
// and the wide texts need the platform interface, and failures are logged only when there is one.

#include <iosfwd>
#include <memory>
#include <string_view>

#include "core/xml/eng_xml_node.h"

class engXml {
 public:
  explicit engXml(IParticleAPI* api = nullptr);
  // Handles stay good when their document is moved. The one moved from can only be destroyed or assigned to.
  engXml(engXml&&) noexcept;
  engXml& operator=(engXml&&) noexcept;
  ~engXml();

  // Replaces the document. Text that is nested hundreds of levels deep is an error.
  bool Parse(std::string_view text);
  bool Load(const BaseString<char>& path);
  bool Save(const BaseString<char>& path) const;
  void Clear();

  // Renames the root element, or starts a document with a declaration and that root.
  engXmlNode& SetRoot(const BaseString<char>& tag);
  engXmlNode& Root() { return root; }
  const engXmlNode& Root() const { return root; }
  bool IsValid() const { return valid; }

  // Without line breaks or indentation.
  friend std::ostream& operator<<(std::ostream& out, const engXml& xml);

 private:
  class Document;

  void LogError(const BaseString<char>& message) const;

  std::unique_ptr<Document> document;
  IParticleAPI* api;
  engXmlNode root;
  bool valid = false;
};
