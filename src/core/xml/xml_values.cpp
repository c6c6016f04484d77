/*
 * Attributes are read through engXmlNode::Get, and the fallback stands in only for a missing one;
 * text that is present but not numeric reads as 0.
 */
#include "core/xml/xml_values.h"

#include <cstdlib>

#include "core/xml/eng_xml.h"

namespace xml {

std::string Text(const engXmlNode& element, const std::string& name, const std::string& fallback) {
  const char* text = element.Get(name.c_str());
  return text ? text : fallback;
}

int Int(const engXmlNode& element, const std::string& name, int fallback) {
  // A failed Get leaves fallback as it was.
  element.Get(name.c_str(), &fallback);
  return fallback;
}

int64_t Int64(const engXmlNode& element, const std::string& name, int64_t fallback) {
  const char* text = element.Get(name.c_str());
  return text ? std::strtoll(text, nullptr, 10) : fallback;
}

}  // namespace xml
