#pragma once

// The bitmap fonts by key, and the letter rules that stand in for characters the fonts lack. Start-up
// fills it; every label then shares its tables and atlases.

#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

class engXml;
struct FontFace;

class MOXFontManager {
 public:
  static MOXFontManager* GetInstance();

  // Registers a ".fnt" file, with the ".png" atlas beside it, in place of whatever had the key. They are
  // read when first asked for, which spares the splash screen a third of its wait.
  void Load(const std::string& path, const std::string& key);
  // Each is null for a key that was never registered. The document is read anew when first asked for: the
  // labels need only the tables, and a large font's document takes megabytes.
  engXml* GetFont(const std::string& key) const;
  engine::Texture* GetTexture(const std::string& key) const;
  // Also null for a file that is missing, broken or without glyphs.
  std::shared_ptr<const FontFace> GetFace(const std::string& key) const;

  // Reads "data/LettersRules.txt".
  void LoadReplacementRules();
  // Cuts the text where it stops being UTF-8, and applies the letter rules.
  std::string CheckAndReplace(const std::string& text) const;

 private:
  struct Font {
    void Read();

    std::string path;
    bool read = false;
    std::shared_ptr<engXml> document{};  // null until GetFont asks for it
    std::shared_ptr<const FontFace> face{};
    engine::Ref<engine::Texture> atlas{};
  };

  MOXFontManager() = default;
  const Font& Lookup(const std::string& key) const;

  mutable std::map<std::string, Font> fonts;
  std::map<char32_t, std::string> letterRules;
};
