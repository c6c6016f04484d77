// A label's font, its single glyphs and their colour. Lines are in mox_font_lines.cpp.

#include "ui/text/mox_font.h"

#include <cmath>

#include "core/base/value_types.h"
#include "ui/text/mox_font_manager.h"

namespace {

// An alignment word has the horizontal value in its lowest four bits and the vertical one in bits
// 15 to 18: right and bottom together are 2 + (2 << 15) = 65538.
constexpr int kHorizontalBits = 15;
constexpr int kVerticalShift = 15;
constexpr int kVerticalBits = 15 << kVerticalShift;

constexpr char16_t kHalfSpace = 0x13;
constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr float kIdeographicSpaceWidth = 30;  // along a direction
constexpr int kMainSpaceTrim = 10;

int HorizontalOf(int word) { return word & kHorizontalBits; }
int VerticalOf(int word) { return (word & kVerticalBits) >> kVerticalShift; }

// GetCharAndOffset passes over these without a glyph or a move, so UpdateString may hand a newline
// on to DrawChar.
bool TakesNoRoom(char16_t code) { return code == '\n' || code == '\r' || code == kByteOrderMark; }

// The cast fixes the sign whatever the platform's char is: byte 0xE9 becomes 0xFFE9 everywhere,
// and plain ASCII keeps its value.
char16_t RawCode(char byte) { return static_cast<char16_t>(static_cast<signed char>(byte)); }

// Where an alignment puts the pen, given the room that it may move in.
int AlignedPen(int alignment, float start, float room) {
  if (alignment > MOXFont::kRight) return 0;
  // Adds none, half or all of the room and rounds to the nearest unit: a start of 10 and a room of
  // 25, centred, give 23.
  return static_cast<int>(std::floor(start + room * alignment / 2 + 0.5f));
}

}  // namespace

MOXFont* MOXFont::Create(const std::string& fontKey, int height, const std::string& text, int hAlign,
                         int vAlign) {
  auto* label = engine::create<MOXFont>();
  // The order matters: Load resets the height to the font's own line, so SetHeight follows it, and
  // SetString comes last because the setters lay nothing out.
  label->Load(fontKey);
  label->SetHAlign(hAlign);
  label->SetVAlign(vAlign);
  label->SetHeight(height);
  label->SetString(text);
  return label;
}

bool MOXFont::Load(const std::string& key) {
  fontKey = key;
  const MOXFontManager* fonts = MOXFontManager::GetInstance();
  auto loaded = fonts->GetFace(key);
  // A failed load leaves the face and the batch as they were, but fontKey already has the new key,
  // so Reload tries that font again.
  if (!loaded) return false;

  face = std::move(loaded);
  spaceWidth = face->spaceWidth - (key == "main" ? kMainSpaceTrim : 0);
  // A batch draws from one texture, so another font needs another batch; the old one takes its
  // glyphs along.
  if (glyphBatch) glyphBatch->removeFromParent();
  glyphBatch = engine::create<engine::SpriteBatch>(fonts->GetTexture(key));
  addChild(glyphBatch);
  SetHeight(face->LineHeight());
  return true;
}

void MOXFont::Reload() { Load(fontKey); }

void MOXFont::SetHAlign(int value) { align = (align & kVerticalBits) + value; }

void MOXFont::SetVAlign(int value) { align = HorizontalOf(align) | value << kVerticalShift; }

int MOXFont::GetHAlign() const { return HorizontalOf(align); }

int MOXFont::GetVAlign() const { return VerticalOf(align); }

void MOXFont::SetHeight(int value) {
  height = value;
  CalcScale();
}

// A height of 36 on a line of 48 atlas units gives 0.75. Without a face the scale is 0, which
// makes StringWidth 0 too.
void MOXFont::CalcScale() { glyphScale = face ? static_cast<float>(height) / face->LineHeight() : 0; }

int MOXFont::StringHeight() const { return face ? face->LineHeight() : 0; }

void MOXFont::setColor(engine::Color3 value) {
  if (value == getColor()) return;
  Node::setColor(value);
  if (!glyphBatch) return;
  // Each glyph sprite has its own colour, so those already placed are changed here; later ones get
  // theirs in PlaceChar.
  for (Node* glyph : glyphBatch->getChildren()) glyph->setColor(value);
}

void MOXFont::setOpacity(uint8_t value) {
  Node::setOpacity(value);
  if (!glyphBatch) return;
  for (Node* glyph : glyphBatch->getChildren()) glyph->setOpacity(value);
}

const MOXFont::Char* MOXFont::GetCharByCode(char16_t code) const { return face ? face->Find(code) : nullptr; }

int MOXFont::GetKerning(char16_t first, char16_t second) const {
  return face ? face->Kerning(first, second) : 0;
}

const MOXFont::Char* MOXFont::GetCharAndOffset(char16_t code, char16_t next, vec2<int>* pen, bool measuring,
                                               float factor) const {
  if (code == ' ') {
    const int advance = static_cast<int>(spaceWidth * factor) + (next ? GetKerning(code, next) : 0);
    // A measuring pen stays unscaled, and its owner scales the result; otherwise the scale is
    // applied here. At a scale of 0.5, an advance of 20 moves the pen by 20 or by 10.
    pen->x = measuring ? pen->x + advance : static_cast<int>(glyphScale * advance + pen->x);
  } else if (code == kHalfSpace) {
    // This space and the ideographic one move the pen equally in both modes, whatever the factor.
    pen->x += spaceWidth / 2;
  } else if (code == kIdeographicSpace) {
    pen->x += spaceWidth;
  } else if (!TakesNoRoom(code)) {
    return GetCharByCode(code);
  }
  return nullptr;
}

const MOXFont::Char* MOXFont::GetCharAndOffset(char16_t code, char16_t next, vec2<float> direction,
                                               vec2<float>* pen, vec2<float> penScale) const {
  vec2<int> moved(0, 0);
  // The helper pen starts at 0 and measures, so moved.x is the bare distance to spread along the
  // direction. For a glyph it stays 0 and the caller's pen does not move. Only the x of penScale
  // counts, on both axes.
  const Char* glyph = GetCharAndOffset(code, next, &moved, true, 1);
  const float distance = code == kIdeographicSpace ? kIdeographicSpaceWidth : penScale.x * moved.x;
  pen->x += direction.x * distance;
  pen->y += direction.y * distance;
  return glyph;
}

void MOXFont::DrawChar(char16_t code, char16_t next, vec2<int>* pen, float factor, engine::Color3 tint) {
  // The pen is whole, so the fraction is lost after each glyph: from 10, an advance of 7.6 leads
  // to 17.
  pen->x = static_cast<int>(PlaceChar({code, tint, factor}, next, engine::Vec2(pen->x, pen->y)));
}

float MOXFont::PlaceChar(const TextLineChar& character, char16_t next, engine::Vec2 pen) {
  const auto& [code, tint, factor] = character;
  vec2<int> room(0, 0);
  // A character that the font lacks gives neither a glyph nor room, so it is skipped and the pen
  // stays.
  const Char* glyph = GetCharAndOffset(code, next, &room, true, factor);
  // Of the characters that only take room, the plain space alone grows with the label.
  if (!glyph) return pen.x + room.x * (code == ' ' ? glyphScale : 1);

  const float size = glyphScale * factor;
  auto* sprite = engine::create<CharSprite>();
  // A glyph implies a face, and Load sets the face and the batch together, so the batch exists
  // here.
  sprite->setTexture(glyphBatch->getTexture());
  sprite->setTextureRect(engine::Rect(glyph->x, glyph->y, glyph->w, glyph->h));
  sprite->setScale(size);
  // The anchor is the picture's top left corner and y grows upwards, so both offsets are
  // subtracted: at a size of 0.5, a dx of 4 puts the picture 2 to the left of the pen.
  sprite->setAnchor({0, 1});
  sprite->setPosition(pen.x - size * glyph->dx, pen.y - size * glyph->dy);
  sprite->setColor(tint == engine::kWhite ? getColor() : tint);
  sprite->setOpacity(getOpacity());
  glyphBatch->addChild(sprite);
  return pen.x + size * face->Advance(*glyph, next);
}

int MOXFont::StringWidth(std::span<const TextLineChar> chars) const {
  std::u16string codes;
  for (const TextLineChar& entry : chars) codes += entry.code;
  return StringWidth(codes);
}

int MOXFont::StringWidth(std::u16string_view codes) const {
  vec2<int> pen(0, 0);
  for (size_t i = 0; i < codes.size(); ++i) {
    // The 0 after the last character makes Advance count that glyph only up to its picture's edge,
    // without kerning.
    const char16_t next = i + 1 < codes.size() ? codes[i + 1] : 0;
    if (const Char* glyph = GetCharAndOffset(codes[i], next, &pen, true, 1)) {
      pen.x += face->Advance(*glyph, next);
    }
  }
  // Scaling the sum once loses at most one fraction: three advances of 15 at 0.5 give 22, where
  // cutting each would give 21.
  return static_cast<int>(glyphScale * pen.x);
}

vec2<int> MOXFont::StringSize(const char*) const { return {0, StringHeight()}; }

vec2<int> MOXFont::StringSize(const wchar_t*) const { return {0, StringHeight()}; }

void MOXFont::EditGlyphs(const std::function<void(Char&)>& edit) {
  if (!face) return;
  // The face is shared with the font's other labels, so the edit goes to a copy. Sprites already
  // placed keep the rectangles they were given.
  auto own = std::make_shared<FontFace>(*face);
  for (Char& glyph : own->glyphs) edit(glyph);
  face = std::move(own);
}

void MOXFont::Shift(int dx, int dy) {
  EditGlyphs([=](Char& glyph) {
    glyph.x += dx;
    glyph.y += dy;
  });
}

void MOXFont::Expand(int dw, int dh) {
  EditGlyphs([=](Char& glyph) {
    glyph.w += dw;
    glyph.h += dh;
  });
}

void MOXFont::Print(vec2<int> point, const char* text) { PrintToQuads(point, text); }

void MOXFont::PrintToQuads(vec2<int> point, const char* text) {
  // At the last byte, text[1] is the terminator, which serves as the 0 that ends a line. The point
  // is a copy, so the caller's pen stays put.
  for (; *text; ++text) DrawChar(RawCode(text[0]), RawCode(text[1]), &point, 1, engine::kWhite);
}

void MOXFont::PrintToQuads(const rect2<float>& rect, int alignWord, const char* text) {
  // Raw text has no measured width, so the whole width counts as room and centred text starts at
  // the middle; vertically, one line's height is taken off first.
  PrintToQuads({AlignedPen(HorizontalOf(alignWord), rect.x, rect.width),
                AlignedPen(VerticalOf(alignWord), rect.y, rect.height - StringHeight())},
               text);
}

void MOXFont::UpdateString() {
  vec2<int> pen(0, 0);
  for (const char* text = currentText.c_str(); *text; ++text) {
    // Lines go down as y falls: a line height of 36 with a spacing of 4 puts the second line at
    // -40.
    if (*text == '\n') pen = {0, static_cast<int>(pen.y - (LineHeight() + lineSpacing))};
    DrawChar(RawCode(text[0]), RawCode(text[1]), &pen, 1, engine::kWhite);
  }
}
