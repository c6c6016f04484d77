#pragma once

// A label: UTF-8 text in one of the bitmap fonts, drawn in one call. Its lines are aligned about the
// node's origin, in a box as wide as its content size. A newline breaks a line, "<size>...</size>" draws
// at a quarter of the size and "<green>...</green>" in green.

#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/sprite.h"
#include "ui/text/font_face.h"

template <typename T>
struct rect2;
template <typename T>
struct vec2;

class CharSprite : public engine::Sprite {};

struct TextLineChar {
  char16_t code = 0;
  engine::Color3 color;  // white stands for the label's own
  float factor = 1;      // of the label's size
};

class MOXFont : public engine::Node {
 public:
  using Char = FontFace::Char;
  using KerningPair = FontFace::KerningPair;

  // Alignments, horizontal and vertical.
  static constexpr int kLeft = 0, kTop = 0;
  static constexpr int kCenter = 1;
  static constexpr int kRight = 2, kBottom = 2;
  // No label is shrunk below this line height, whether it fits or not.
  static constexpr int kSmallestHeight = 12;

  // A label that shows the text. Never null. Its content size stays 0, so it is aligned on its position.
  static MOXFont* Create(const std::string& fontKey, int height, const std::string& text,
                         int hAlign = kCenter, int vAlign = kCenter);

  // False for a font that is unknown or unusable; the label then keeps its text and draws nothing.
  bool Load(const std::string& key);
  // Takes the font anew and shows nothing until the next layout.
  void Reload();

  // A text that is already shown is laid out again only when forced.
  void SetString(const std::string& text, bool force = false);
  void SetString(const char* text, bool force = false) { SetString(std::string(text ? text : ""), force); }
  // Lays the current text out again.
  void UpdateLines();

  // None of these lays the text out: a change shows with the next layout.
  void SetHAlign(int value);
  void SetVAlign(int value);
  void SetAlign(int word) { align = word; }
  void SetWidth(int value) { wrapWidth = value; }  // 0 does not wrap
  void SetHeight(int value);                       // of a line
  void SetLineSpacing(int value) { lineSpacing = value; }
  int GetHAlign() const;
  int GetVAlign() const;
  int GetAlign() const { return align; }
  int GetWidth() const { return wrapWidth; }  // the text's own width is in realSize
  int GetHeight() const { return height; }
  int GetLineSpacing() const { return lineSpacing; }

  // The glyphs stay where they are, unless the letter rules change the text once more.
  void MatchContentSizeToRealSize();

  // Lowers the line height by 2 at a time until the text fits; false when it never does.
  bool ShrinkUntil(const std::function<bool()>& fits);
  bool ShrinkToOneLine();
  bool ShrinkToWidth(float width);
  // To one line that is no wider than the wrap width.
  bool ShrinkToWrapWidth();
  // Scales the node so that the text is no wider than the wrap width, and returns the scale: 1 when it fits.
  float ScaleToWrapWidth();

  void setColor(engine::Color3 value) override;
  void setOpacity(uint8_t value) override;
  void setIsOpacityModifyRGB(bool) {}
  bool getIsOpacityModifyRGB() const { return false; }

  // Single glyphs. `next` is the character that follows, 0 at the end of a line.
  const Char* GetCharByCode(char16_t code) const;
  int GetKerning(char16_t first, char16_t second) const;
  static bool PairLess(const KerningPair& a, const KerningPair& b) { return FontFace::PairLess(a, b); }
  // The glyph to draw, or null; a character that only takes room moves the pen instead. A measuring pen
  // counts in units of the atlas.
  const Char* GetCharAndOffset(char16_t code, char16_t next, vec2<int>* pen, bool measuring,
                               float factor) const;
  const Char* GetCharAndOffset(char16_t code, char16_t next, vec2<float> direction, vec2<float>* pen,
                               vec2<float> penScale) const;
  // Hangs a glyph from the pen and moves the pen on.
  void DrawChar(char16_t code, char16_t next, vec2<int>* pen, float factor, engine::Color3 tint);

  // Measuring. Characters in a size tag count at full size.
  int StringWidth(std::span<const TextLineChar> chars) const;
  int StringWidth(std::u16string_view codes) const;
  int StringHeight() const;
  void CalcScale();
  // Whether the tag starts at `position`, which then moves to the tag's last character.
  static bool CheckForSizeTag(std::u16string_view text, int unused, bool opening, int* position);
  static bool CheckForColorTag(std::u16string_view text, int unused, bool opening, int* position);

  // Move and grow every glyph's rectangle in the atlas, for this label alone.
  void Shift(int dx, int dy);
  void Expand(int dw, int dh);

  // Raw printing: a byte is a character, there are no tags, and the glyphs join those already shown. Raw
  // text has no measured width.
  void Print(vec2<int> point, const char* text);
  void PrintToQuads(vec2<int> point, const char* text);
  void PrintToQuads(const rect2<float>& rect, int alignWord, const char* text);
  void UpdateString();
  int StringWidth(const char*) const { return 0; }
  int StringWidth(const wchar_t*) const { return 0; }
  vec2<int> StringSize(const char*) const;
  vec2<int> StringSize(const wchar_t*) const;
  void DrawCharToQuads(char16_t /*code*/, char16_t /*next*/, vec2<int>* /*pen*/) {}
  // The letter rules are the font manager's.
  void LoadReplacementRules(const char* /*path*/) {}

  // Lets lines break inside words.
  static inline bool allowBreaks = false;

  // What the last layout gave; for reading.
  std::string currentText;  // after the letter rules
  engine::Size realSize;    // the widest line, by the lines' heights without their spacing
  int linesCount = 0;

 private:
  struct TextLine {
    std::vector<TextLineChar> chars;
    float width = 0;
  };
  class LineBreaker;

  // Rounded, or 71.99999 would cost a line a whole unit of the pen.
  float LineHeight() const { return std::round(glyphScale * StringHeight()); }
  void MakeLines();
  void PlaceLines(const std::vector<TextLine>& lines);
  // Returns the x of the pen afterwards.
  float PlaceChar(const TextLineChar& character, char16_t next, engine::Vec2 pen);
  void EditGlyphs(const std::function<void(Char&)>& edit);

  std::string fontKey;
  std::shared_ptr<const FontFace> face;  // null, like the batch, until a font is loaded
  engine::SpriteBatch* glyphBatch = nullptr;
  int spaceWidth = 0;
  int align = 0;
  int wrapWidth = 0;
  int height = 0;
  int lineSpacing = 0;
  float glyphScale = 0;  // from the atlas to the node
};
