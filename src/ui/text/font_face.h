#pragma once

// The tables of one font file: where each glyph is in the atlas, and how glyphs follow each other. They
// are read once and shared by all labels of the font. Lengths are in units of the atlas.

#include <array>
#include <map>
#include <optional>
#include <vector>

class engXmlNode;

struct FontFace {
  struct Char {
    int code = 0;
    int x = 0, y = 0, w = 0, h = 0;  // from the atlas's top left corner
    int advx = 0;
    int dx = 0, dy = 0;  // how far the glyph's top left corner lies left of and below the pen
  };

  struct KerningPair {
    char16_t c1 = 0;
    char16_t c2 = 0;  // follows c1
    int offset = 0;
  };

  // Nothing for an empty handle or a font without a line height.
  static std::optional<FontFace> Read(const engXmlNode& root);
  static bool PairLess(const KerningPair& a, const KerningPair& b);

  const Char* Find(char16_t code) const;
  int Kerning(char16_t first, char16_t second) const;
  // The last glyph of a line, whose `next` is 0, ends where its picture ends.
  int Advance(const Char& glyph, char16_t next) const;
  int LineHeight() const { return glyphs.front().h; }

  std::vector<Char> glyphs;  // in the file's order; never empty
  std::map<char16_t, size_t> glyphIndex;
  std::vector<KerningPair> kerning;  // ordered by PairLess
  int spaceWidth = 0;
  int charDx = 0;      // added to every advance
  int fontWeight = 0;  // how far top-aligned text starts below the label's origin

  // The file describes itself with these; they play no part in drawing.
  std::array<bool, 16> charFlags{};
  int charBorderLeft = 0, charBorderRight = 0, charBorderUp = 0, charBorderDown = 0;
  int fontHeight = 0, fontWidth = 0, lineDy = 0, imgWidth = 0, imgHeight = 0;
};
