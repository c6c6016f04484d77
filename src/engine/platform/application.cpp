/*
 * Answers with the language the host has set, or else works one out from the locale variables of
 * the environment.
 */
#include "engine/platform/application.h"

#include <cstdlib>

namespace engine {
namespace {

std::string chosenLanguage;

std::string localeLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || *value == '\0') continue;
    const std::string locale = value;
    // The first variable that is not empty decides: "de_DE.UTF-8" gives "de", while "C" has one
    // letter and ends as "en".
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    if (code == "nb" || code == "nn") return "no";  // locales name the two written forms of Norwegian
    return code.size() == 2 ? code : "en";
  }
  return "en";
}

}  // namespace

std::string deviceLanguage() { return chosenLanguage.empty() ? localeLanguage() : chosenLanguage; }

void setDeviceLanguage(const std::string& code) { chosenLanguage = code; }

}  // namespace engine
