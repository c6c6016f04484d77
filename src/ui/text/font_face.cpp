/*
 * Builds a font's tables from its XML in one pass and answers lookups in them. Read takes the
 * header from the root, then the char and kerning elements in the file's order, and gives a face
 * only if it has glyphs and a positive line height. Find goes through glyphIndex into glyphs,
 * while Kerning is a binary search that relies on the order Read leaves behind.
 */
#include "ui/text/font_face.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>

#include "core/xml/eng_xml.h"
#include "core/xml/xml_values.h"

namespace {

// Spelled out like the other keys, so that a search for one finds where it is read.
constexpr std::array<const char*, 16> kCharFlagKeys = {
    "CharFlag0",  "CharFlag1",  "CharFlag2",  "CharFlag3", "CharFlag4",  "CharFlag5",
    "CharFlag6",  "CharFlag7",  "CharFlag8",  "CharFlag9", "CharFlag10", "CharFlag11",
    "CharFlag12", "CharFlag13", "CharFlag14", "CharFlag15"};
// ReadHeader indexes charFlags by the keys' count, so a change to only one of the two sizes stops
// the build.
static_assert(kCharFlagKeys.size() == std::tuple_size_v<decltype(FontFace::charFlags)>);

void ReadHeader(const engXmlNode& root, FontFace& face) {
  for (size_t i = 0; i < kCharFlagKeys.size(); ++i) {
    face.charFlags[i] = xml::Int(root, kCharFlagKeys[i]) != 0;
  }
  face.charBorderLeft = xml::Int(root, "charBorderLeft");
  face.charBorderRight = xml::Int(root, "charBorderRight");
  face.charBorderUp = xml::Int(root, "charBorderUp");
  face.charBorderDown = xml::Int(root, "charBorderDown");
  face.fontHeight = xml::Int(root, "fontHeight");
  face.fontWidth = xml::Int(root, "fontWidth");
  face.fontWeight = xml::Int(root, "fontWeight");
  face.charDx = xml::Int(root, "charDx");
  face.lineDy = xml::Int(root, "lineDy");
  face.imgWidth = xml::Int(root, "imgWidth");
  face.imgHeight = xml::Int(root, "imgHeight");
  face.spaceWidth = xml::Int(root, "spaceWidth");
}

FontFace::Char ReadChar(const engXmlNode& element) {
  const auto read = [&](const char* name) { return xml::Int(element, name); };
  // The values fill Char by position, so this list has to follow the order of its members.
  return {read("code"), read("x"), read("y"), read("w"), read("h"), read("advx"), read("dx"), read("dy")};
}

FontFace::KerningPair ReadPair(const engXmlNode& element) {
  return {static_cast<char16_t>(xml::Int(element, "c1")), static_cast<char16_t>(xml::Int(element, "c2")),
          xml::Int(element, "offset")};
}

}  // namespace

std::optional<FontFace> FontFace::Read(const engXmlNode& root) {
  FontFace face;
  ReadHeader(root, face);
  for (engXmlNode element = root.Child(); element.Valid(); element = element.Next()) {
    const std::string_view tag = element.Value();
    if (tag == "char") {
      face.glyphs.push_back(ReadChar(element));
      // The index holds positions, not pointers, so it stays valid when the vector grows or the
      // face is copied. A repeated code leads to its later glyph.
      face.glyphIndex[static_cast<char16_t>(face.glyphs.back().code)] = face.glyphs.size() - 1;
    } else if (tag == "kerning") {
      face.kerning.push_back(ReadPair(element));
    }
  }
  // The test for emptiness has to come first, because LineHeight reads the first glyph.
  if (face.glyphs.empty() || face.LineHeight() <= 0) return std::nullopt;
  if (!std::ranges::is_sorted(face.kerning, PairLess)) std::ranges::sort(face.kerning, PairLess);
  return face;
}

bool FontFace::PairLess(const KerningPair& a, const KerningPair& b) {
  // The offset is left out, so that Kerning can search with a key that has only the two codes.
  return std::tie(a.c1, a.c2) < std::tie(b.c1, b.c2);
}

const FontFace::Char* FontFace::Find(char16_t code) const {
  const auto found = glyphIndex.find(code);
  return found != glyphIndex.end() ? &glyphs[found->second] : nullptr;
}

int FontFace::Kerning(char16_t first, char16_t second) const {
  const auto found = std::ranges::lower_bound(kerning, KerningPair{first, second}, PairLess);
  // The search stops at the first pair that is not below the key, which may be a different pair,
  // so both codes are compared again.
  return found != kerning.end() && found->c1 == first && found->c2 == second ? found->offset : 0;
}

int FontFace::Advance(const Char& glyph, char16_t next) const {
  // The picture starts dx left of the pen: with w 20 and dx 2 it ends at 18. Before another glyph,
  // advx 19, charDx 1 and a kerning of -2 also give 18.
  if (next == 0) return glyph.w - glyph.dx;
  return Kerning(static_cast<char16_t>(glyph.code), next) + glyph.advx + charDx;
}
