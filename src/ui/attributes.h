#pragma once

// Reads of XML attributes that may be absent, for the font and layout files.

#include <string>

#include "core/xml/eng_xml.h"

inline int IntAttribute(const engXmlNode& element, const char* name, int absent = 0) {
  element.Get(name, &absent);
  return absent;
}

inline std::string TextAttribute(const engXmlNode& element, const char* name) {
  const char* text = element.Get(name);
  return text ? text : "";
}
