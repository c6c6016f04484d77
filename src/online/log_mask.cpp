/*
 * Parses the text, stars out each listed value that is not empty, and writes the JSON out again.
 */
#include "online/log_mask.h"

#include "data/json.h"

std::string MaskSecrets(const std::string& jsonText) {
  json::Document document;
  json::Parse(jsonText, &document);
  for (const char* key : {"sign", "pushToken"}) {
    if (!json::Get<std::string>(document, key).empty()) document[key] = "***";
  }
  return json::ToText(document);
}
