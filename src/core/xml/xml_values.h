#pragma once

// Attributes of the game's own XML files, read as values with a fallback. A number is the decimal number at
// the start of the text, or 0.

#include <cstdint>
#include <string>

class engXmlNode;

namespace xml {

std::string Text(const engXmlNode& element, const std::string& name, const std::string& fallback = {});
int Int(const engXmlNode& element, const std::string& name, int fallback = 0);
int64_t Int64(const engXmlNode& element, const std::string& name, int64_t fallback = 0);

}  // namespace xml
