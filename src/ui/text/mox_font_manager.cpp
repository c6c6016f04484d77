/*
 * Keeps the fonts by key and reads a font's tables and atlas on the first GetFace or GetTexture,
 * then hands out the kept ones. GetFont goes its own way and parses the file again into a document
 * that stays with the entry. The letter rules work apart from the fonts: CheckAndReplace looks
 * each character up in their map, so text that passes through before the rules are loaded keeps
 * its letters.
 */
#include "ui/text/mox_font_manager.h"

#include <utf8.h>

#include <iterator>

#include "core/xml/eng_xml.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "ui/mox_helpers.h"
#include "ui/text/font_face.h"

MOXFontManager* MOXFontManager::GetInstance() {
  static MOXFontManager* const instance = new MOXFontManager;
  return instance;
}

// The whole entry is replaced, which clears `read`, so a key registered again is read from its new
// path. A document that GetFont gave out for the old entry is destroyed with it.
void MOXFontManager::Load(const std::string& path, const std::string& key) { fonts[key] = {.path = path}; }

void MOXFontManager::Font::Read() {
  // Set before the work, so a file that fails is not tried again at every lookup; its face or
  // atlas stays null.
  read = true;
  // The tables are all that is kept: the document of a large font takes megabytes.
  engXml document;
  document.Parse(engine::files::read(path));
  if (auto tables = FontFace::Read(document.Root()))
    face = std::make_shared<const FontFace>(std::move(*tables));
  std::string atlasPath = path;
  MOXHelpers::ReplaceString(atlasPath, ".fnt", ".png");
  atlas = engine::textures::load(atlasPath);
  if (atlas) atlas->setFilter(engine::Filter::Linear);
}

const MOXFontManager::Font& MOXFontManager::Lookup(const std::string& key) const {
  static const Font kNone;
  const auto found = fonts.find(key);
  if (found == fonts.end()) return kNone;
  if (!found->second.read) found->second.Read();
  return found->second;
}

engXml* MOXFontManager::GetFont(const std::string& key) const {
  const auto found = fonts.find(key);
  if (found == fonts.end()) return nullptr;
  Font& font = found->second;
  if (!font.document) {
    font.document = std::make_shared<engXml>();
    font.document->Parse(engine::files::read(font.path));
  }
  return font.document.get();
}

engine::Texture* MOXFontManager::GetTexture(const std::string& key) const { return Lookup(key).atlas; }

std::shared_ptr<const FontFace> MOXFontManager::GetFace(const std::string& key) const {
  return Lookup(key).face;
}

void MOXFontManager::LoadReplacementRules() {
  for (const std::string& line :
       MOXHelpers::SplitString(engine::files::read("data/LettersRules.txt"), '\n')) {
    auto sides = MOXHelpers::SplitString(MOXHelpers::Trim(line, " "), '=');
    // "ab=c" turns both a and b into "c", while "a=" is left with one side and skipped.
    std::erase(sides, "");
    if (sides.size() < 2 || !utf8::is_valid(line.begin(), line.end())) continue;
    const std::string letters = MOXHelpers::Trim(sides[0], " ");
    const std::string replacement = MOXHelpers::Trim(sides[1], " \r");
    if (replacement.empty()) continue;
    for (auto at = letters.begin(); at != letters.end();) {
      letterRules[utf8::next(at, letters.end())] = replacement;
    }
  }
}

std::string MOXFontManager::CheckAndReplace(const std::string& text) const {
  const auto end = utf8::find_invalid(text.begin(), text.end());
  if (end != text.end()) {
    engine::log("Invalid UTF-8 encoding detected at line ");
    engine::log("This part is fine: %s", std::string(text.begin(), end).c_str());
    engine::log("Valid length is %d", static_cast<int>(utf8::distance(text.begin(), end)));
  }

  std::string result;
  for (auto at = text.begin(); at != end;) {
    const auto start = at;
    const auto rule = letterRules.find(utf8::next(at, end));
    if (rule != letterRules.end()) {
      // A replacement is not looked up again: with the rules a=b and b=c, "ab" becomes "bc".
      result += rule->second;
    } else {
      result.append(start, at);
    }
  }
  return result;
}
