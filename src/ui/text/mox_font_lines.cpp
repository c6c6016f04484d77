// From a label's text to its lines: tags, wrapping, alignment, and shrinking to fit.

#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/text/mox_font.h"
#include "ui/text/mox_font_manager.h"

namespace {

constexpr int kWrapTolerance = 5;  // how far any line but the last may overrun the wrap width
constexpr int kShrinkStep = 2;
constexpr float kSmallFactor = 0.25f;
constexpr engine::Color3 kGreen{0, 255, 0};

// White space, but for the spaces that keep a number with its unit: no-break, figure and narrow no-break.
bool IsWhiteSpace(char16_t code) {
  constexpr char16_t kFigureSpace = 0x2007;
  constexpr std::u16string_view kOthers = u" \x85\u1680\u2028\u2029\u205F\u3000";
  return (code >= '\t' && code <= '\r') || (code >= 0x2000 && code <= 0x200A && code != kFigureSpace) ||
         kOthers.find(code) != kOthers.npos;
}

// Font files have 16-bit codes, so a character keeps the low 16 bits of its number.
std::u16string Decode(const std::string& text) {
  std::u16string codes;
  const auto end = utf8::find_invalid(text.begin(), text.end());
  for (auto at = text.begin(); at != end;) {
    const auto code = static_cast<char16_t>(utf8::unchecked::next(at));
    if (code == 0) break;
    codes += code;
  }
  return codes;
}

bool SkipTag(std::u16string_view text, std::u16string_view tag, int* position) {
  if (*position < 0 || *position >= std::ssize(text) || !text.substr(*position).starts_with(tag))
    return false;
  *position += static_cast<int>(tag.size()) - 1;
  return true;
}

}  // namespace

class MOXFont::LineBreaker {
 public:
  explicit LineBreaker(const MOXFont& font) : font(font) {}

  std::vector<TextLine> Break(std::u16string_view text) {
    pending.reserve(text.size());
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length; ++i) {
      if (text[i] == '\n') {
        CloseAll();
      } else if (!ReadTag(text, &i)) {
        pending.push_back({text[i], green ? kGreen : engine::kWhite, small ? kSmallFactor : 1});
        if (i + 1 < length && (allowBreaks || IsWhiteSpace(text[i]))) Wrap();
      }
    }
    if (!pending.empty()) Finish();
    return std::move(lines);
  }

 private:
  bool ReadTag(std::u16string_view text, int* position) {
    if (CheckForSizeTag(text, 0, !small, position)) {
      small = !small;
    } else if (CheckForColorTag(text, 0, !green, position)) {
      green = !green;
    } else {
      return false;
    }
    return true;
  }

  bool Overruns(int tolerance) const {
    return font.wrapWidth >= 1 && font.StringWidth(pending) - tolerance > font.wrapWidth;
  }

  // The last white space before the newest character.
  std::optional<size_t> BreakPoint() const {
    for (size_t i = pending.size() - 1; i-- > 0;) {
      if (IsWhiteSpace(pending[i].code)) return i;
    }
    return std::nullopt;
  }

  void Wrap() {
    if (!Overruns(kWrapTolerance)) return;
    if (const auto point = BreakPoint()) return Close(*point, 1);
    // Inside a word the newest character starts the next line.
    const bool atSpace = IsWhiteSpace(pending.back().code);
    if (atSpace || pending.size() > 1) Close(pending.size() - 1, atSpace ? 1 : 0);
  }

  void Finish() {
    const bool hasSpace = std::ranges::find(pending, u' ', &TextLineChar::code) != pending.end();
    if (const auto point = BreakPoint(); point && hasSpace && Overruns(0)) Close(*point, 1);
    CloseAll();
  }

  // Makes a line of the first `count` pending characters, and drops some more after them.
  void Close(size_t count, size_t dropped) {
    TextLine line{.chars = {pending.begin(), pending.begin() + count}};
    line.width = font.StringWidth(line.chars);
    lines.push_back(std::move(line));
    pending.erase(pending.begin(), pending.begin() + count + dropped);
  }

  void CloseAll() { Close(pending.size(), 0); }

  const MOXFont& font;
  std::vector<TextLine> lines;
  std::vector<TextLineChar> pending;
  bool small = false;
  bool green = false;
};

bool MOXFont::CheckForSizeTag(std::u16string_view text, int, bool opening, int* position) {
  return SkipTag(text, opening ? u"<size>" : u"</size>", position);
}

bool MOXFont::CheckForColorTag(std::u16string_view text, int, bool opening, int* position) {
  return SkipTag(text, opening ? u"<green>" : u"</green>", position);
}

void MOXFont::SetString(const std::string& text, bool force) {
  std::string shown = MOXFontManager::GetInstance()->CheckAndReplace(text);
  if (shown == currentText && !force) return;
  currentText = std::move(shown);
  UpdateLines();
}

void MOXFont::UpdateLines() {
  if (!face) return;
  glyphBatch->removeAllChildren();
  MakeLines();
}

void MOXFont::MakeLines() {
  const std::vector<TextLine> lines = LineBreaker(*this).Break(Decode(currentText));
  linesCount = static_cast<int>(lines.size());
  realSize = {0, linesCount * LineHeight()};
  for (const TextLine& line : lines) realSize.width = std::max(realSize.width, line.width);
  PlaceLines(lines);
}

void MOXFont::PlaceLines(const std::vector<TextLine>& lines) {
  const float blockHeight = realSize.height + lineSpacing * (linesCount - 1.0f);
  const float halfBox = getContentSize().width / 2;

  // A line starts on a whole unit, but within it the pen keeps its fractions. Dropping them at every glyph
  // would spread the letters left of the origin and crowd those right of it.
  engine::Vec2 pen;
  if (GetVAlign() == kTop) pen.y = -face->fontWeight;
  if (GetVAlign() == kCenter) pen.y = std::trunc(blockHeight / 2);
  if (GetVAlign() == kBottom) pen.y = std::trunc(blockHeight);

  for (const auto& [chars, width] : lines) {
    if (GetHAlign() == kLeft) pen.x = std::trunc(-halfBox);
    if (GetHAlign() == kCenter) pen.x = std::trunc(-width / 2);
    if (GetHAlign() == kRight) pen.x = std::trunc(halfBox - width);
    for (size_t i = 0; i < chars.size(); ++i) {
      pen.x = PlaceChar(chars[i], i + 1 < chars.size() ? chars[i + 1].code : 0, pen);
    }
    pen.y -= LineHeight() + lineSpacing;
  }
}

void MOXFont::MatchContentSizeToRealSize() {
  setContentSize(realSize);
  SetString(currentText);
}

bool MOXFont::ShrinkUntil(const std::function<bool()>& fits) {
  while (!fits()) {
    if (height <= kSmallestHeight) return false;
    SetHeight(std::max(height - kShrinkStep, kSmallestHeight));
    UpdateLines();
  }
  return true;
}

bool MOXFont::ShrinkToOneLine() {
  return ShrinkUntil([this] { return linesCount < 2; });
}

bool MOXFont::ShrinkToWidth(float width) {
  return ShrinkUntil([this, width] { return realSize.width <= width; });
}

bool MOXFont::ShrinkToWrapWidth() {
  return ShrinkUntil([this] { return linesCount < 2 && realSize.width <= static_cast<float>(wrapWidth); });
}

float MOXFont::ScaleToWrapWidth() {
  setScale(wrapWidth > 0 && realSize.width > wrapWidth ? wrapWidth / realSize.width : 1);
  return getScale();
}
