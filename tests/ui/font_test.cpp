/*
 * Checks text labels by the glyph sprites they build: where a glyph stands, which part of the
 * atlas it shows, its scale and colour, and the size the label reports. Many tests make their
 * label through Label(), at height 30, and read it back through Glyphs() and Drawn(). The font
 * manager is a singleton that finds fonts by key, and a label made with an unregistered key draws
 * nothing, so loading comes first. The expected numbers rest on the test font, where a letter such
 * as a takes 10 and a space 20.
 */
#include "core/base/value_types.h"
#include "core/xml/eng_xml.h"
#include "ui/text/mox_font.h"
#include "ui/text/mox_font_manager.h"
#include "ui_test.h"

using engine::Color3;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

using Font = UiTest;

// The glyphs sit one level down, under the label's first child. A label with an unusable font has
// no children, so this may not be called on one.
const std::vector<Node*>& Glyphs(const MOXFont* label) { return label->getChildren().front()->getChildren(); }

// What the label draws, with "/" between lines. In the test font a glyph's x in the atlas is its code.
std::string Drawn(const MOXFont* label) {
  std::string text;
  // Starts far to the left so that the first glyph adds no slash. After that, a glyph that does
  // not stand further right than the one before it begins a line. Empty lines hold no glyph and
  // leave no trace: "a\n\nb" reads "a/b".
  float lineX = -1e9;
  for (const Node* glyph : Glyphs(label)) {
    if (glyph->getPositionX() <= lineX) text += '/';
    lineX = glyph->getPositionX();
    text += static_cast<char>(static_cast<const engine::Sprite*>(glyph)->getTextureRect().x);
  }
  return text;
}

// A wrap width of 0 means no wrapping. The width is set before the text because the text is laid
// out when it is set.
MOXFont* Label(const std::string& text, int wrapWidth = 0, const std::string& key = "test") {
  MOXFont* label = MOXFont::Create(key, 30, "", MOXFont::kLeft, MOXFont::kTop);
  label->SetWidth(wrapWidth);
  label->SetString(text);
  return label;
}

TEST_F(Font, AdvancesDecideWhereTheLastGlyphGoesAndHowWideTheLineIs) {
  MOXFontManager::GetInstance()->Load("test.fnt", "main");
  const struct {
    const char* text;
    float lastX, width;
    // The one case that names "main" shows that the width of a space belongs to the font: b stands
    // at 20 there and at 30 with "test". AV and VA differ because kerning depends on the order of
    // the pair.
    const char* key = "test";
  } cases[] = {{"AV", 7, 17},           {"VA", 9, 19},           {"Wa", 20, 30},     {"aW", 6, 22},
               {"a b", 30, 40},         {"a b", 20, 30, "main"}, {"a\x13z", 20, 30}, {"a\u3000b", 30, 40},
               {"aé\r\uFEFFb", 10, 20}, {"a\U00010062", 10, 20}};
  for (const auto& [text, lastX, width, key] : cases) {
    const MOXFont* label = Label(text, 0, key);
    ASSERT_EQ(Glyphs(label).size(), 2u) << text;
    EXPECT_EQ(Glyphs(label).back()->getPositionX(), lastX) << text;
    EXPECT_EQ(label->realSize, Size(width, 30)) << text;
  }
}

// At width 75, "aa bb " takes 80 with its space and just fits in 75 + 5; at 74 the limit is 79, so
// bb moves down. A break at the no-break space would give "aabb/cc", as "aa bb" takes 60. A final
// newline opens no further line.
TEST_F(Font, LinesBreakAtNewlinesAndAtWhiteSpaceThatIsNotANoBreakSpace) {
  const struct {
    const char* text;
    int wrapWidth;
    const char* drawn;
    int lines;
    float width;
  } cases[] = {{"", 0, "", 0, 0},
               {"\n", 0, "", 1, 0},
               {"ab\n", 0, "ab", 1, 20},
               {"a\n\nb", 0, "a/b", 3, 10},
               {"aa bb cc", 0, "aabbcc", 1, 100},
               {"aa bb cc", 100, "aabbcc", 1, 100},
               {"aa bb cc", 99, "aabb/cc", 2, 60},  // the last line has no tolerance
               {"aa bb cc", 75, "aabb/cc", 2, 60},  // the others have 5, counting their space
               {"aa bb cc", 74, "aa/bbcc", 2, 60},
               {"abcdef gh", 30, "abcdef/gh", 2, 60},
               {"abcdef ", 30, "abcdef", 1, 80},
               {"aa bb\u00A0cc", 70, "aa/bbcc", 2, 40},  // the test font gives a no-break space no room
               {"aa bb\u202Fcc", 70, "aa/bbcc", 2, 40}};
  for (const auto& [text, wrapWidth, drawn, lines, width] : cases) {
    SCOPED_TRACE(testing::Message() << text << " in " << wrapWidth);
    const MOXFont* label = Label(text, wrapWidth);
    EXPECT_EQ(Drawn(label), drawn);
    EXPECT_EQ(label->linesCount, lines);
    EXPECT_EQ(label->realSize, Size(width, 30 * lines));
  }

  MOXFont::allowBreaks = true;
  EXPECT_EQ(Drawn(Label("abcdefgh", 30)), "abc/def/gh");
  // The flag is static and would otherwise change how words wrap in later tests.
  MOXFont::allowBreaks = false;
}

// Lines are 30 + 4 apart, so the third stands 68 below the first. With 32769 the line of 40 starts
// at -20 and that of 10 at -5; with 65538 they end at 100, half the content width.
TEST_F(Font, LinesAreAlignedAboutTheOrigin) {
  const struct {
    int align;
    Vec2 first, last;
  } cases[] = {{0, {-100, -4}, {-100, -72}}, {32769, {-20, 49}, {-5, -19}}, {65538, {60, 98}, {90, 30}}};
  MOXFont* label = Label("abcd\nb\nc");
  label->setContentSize({200, 50});
  label->SetLineSpacing(4);
  for (const auto& [align, first, last] : cases) {
    label->SetAlign(align);
    label->UpdateLines();
    EXPECT_EQ(Glyphs(label).front()->getPosition(), first);
    EXPECT_EQ(Glyphs(label).back()->getPosition(), last);
  }
  label->SetHAlign(MOXFont::kCenter);
  // The horizontal part is the low bits: 65538 turns into 65537 and the vertical part stays.
  EXPECT_EQ(label->GetAlign(), 65537);
}

TEST_F(Font, ANewHeightShowsOnlyWithTheNextLayout) {
  MOXFont* label = Label("aW");
  label->SetHeight(15);
  label->SetString("aW");
  EXPECT_EQ(label->realSize, Size(22, 30));
  // Setting the same text again does no layout, so the new height waits until the second argument
  // forces one.
  label->SetString(label->currentText, true);
  EXPECT_EQ(label->realSize, Size(11, 15));
  EXPECT_EQ(Glyphs(label).back()->getPosition(), Vec2(3, -8));
  EXPECT_EQ(Glyphs(label).back()->getScale(), 0.5f);
}

TEST_F(Font, LettersAreEvenlySpacedOnBothSidesOfTheOrigin) {
  const MOXFont* label = MOXFont::Create("test", 20, "abcdefghijkl");
  const auto& glyphs = Glyphs(label);
  for (size_t i = 1; i < glyphs.size(); ++i) {
    // At height 20 an advance of 10 becomes 20 / 3. Positions rounded to whole pixels would give
    // gaps of 6 and 7 and miss the tolerance.
    EXPECT_NEAR(glyphs[i]->getPositionX() - glyphs[i - 1]->getPositionX(), 20 / 3.0, 0.01) << i;
  }
}

TEST_F(Font, TagsChangeSizeAndColourAndStrayOnesAreText) {
  constexpr Color3 kRed{255, 0, 0}, kGreen{0, 255, 0};
  MOXFont* label = Label("");
  label->setColor(kRed);
  label->setOpacity(9);
  label->SetString("a<size>b</size>c<green>d</green>");
  ASSERT_EQ(Drawn(label), "abcd");
  EXPECT_EQ(Glyphs(label)[1]->getScale(), 0.25f);
  // The small b takes a quarter of 10, so c follows at 10 + 2.5. The reported width still counts b
  // in full, hence 40.
  EXPECT_EQ(Glyphs(label)[2]->getPositionX(), 12.5f);
  EXPECT_EQ(label->realSize.width, 40);
  EXPECT_EQ(Glyphs(label)[2]->getColor(), kRed);
  EXPECT_EQ(Glyphs(label)[3]->getOpacity(), 9);

  label->setColor(kRed);
  // Setting the colour the label already has leaves the tag's green alone, while a different
  // colour replaces it.
  EXPECT_EQ(Glyphs(label)[3]->getColor(), kGreen);
  label->setColor(engine::kBlack);
  EXPECT_EQ(Glyphs(label)[3]->getColor(), engine::kBlack);

  // One size tag is taken as an opening tag; the second, inside it, is text, like the unopened,
  // upper-case and unfinished ones.
  EXPECT_EQ(Drawn(Label("</green><SIZE><size><size><gre")), "</green><SIZE><size><gre");
}

TEST_F(Font, ShrinkingStopsWhenTheTextFitsOrAtTheSmallestHeight) {
  MOXFont* label = Label("aa bb", 41);
  EXPECT_TRUE(label->ShrinkToOneLine());
  // The text takes 60 at height 30, so 40 at height 20, which fits in 41; height 21 would need 42.
  EXPECT_EQ(label->GetHeight(), 20);
  EXPECT_FALSE(label->ShrinkToWidth(1));
  EXPECT_EQ(label->GetHeight(), MOXFont::kSmallestHeight);
  EXPECT_FALSE(Label("a\nb")->ShrinkToOneLine());

  EXPECT_EQ(Label("abcd", 10)->ScaleToWrapWidth(), 0.25f);
  EXPECT_EQ(Label("abcd")->ScaleToWrapWidth(), 1);
}

TEST_F(Font, RawPrintingAddsGlyphsAndEditsStayWithOneLabel) {
  MOXFont* shifted = Label("a");
  shifted->Shift(1, 0);
  shifted->PrintToQuads(rect2<float>(10, 10, 100, 50), 32769, "a\xE9");
  EXPECT_EQ(Drawn(shifted), "ab");
  EXPECT_EQ(Glyphs(shifted).back()->getPosition(), Vec2(60, 20));
  // The shift belongs to the label it was made on; a new label with the same font still draws a.
  EXPECT_EQ(Drawn(Label("a")), "a");

  shifted->Reload();
  EXPECT_EQ(Drawn(shifted), "");
  // Reload() drops the glyphs and the shift, and UpdateString() lays the kept text out again.
  shifted->UpdateString();
  EXPECT_EQ(Drawn(shifted), "a");
}

TEST_F(Font, AnUnusableFontDrawsNothing) {
  AddAsset("empty.fnt", "<font/>");
  AddAsset("broken.fnt", "<font><char");
  for (const std::string name : {"empty", "broken", "missing"}) {
    MOXFontManager::GetInstance()->Load(name + ".fnt", name);
  }
  for (const char* key : {"empty", "broken", "missing", "unregistered"}) {
    MOXFont* label = Label("text", 5, key);
    EXPECT_FALSE(label->Load(key));
    label->setOpacity(3);
    label->Print({0, 0}, "raw");
    EXPECT_TRUE(label->getChildren().empty());
    EXPECT_EQ(label->currentText, "text");
  }
  // The documents are there for whoever asks, valid or not.
  const MOXFontManager* fonts = MOXFontManager::GetInstance();
  EXPECT_TRUE(fonts->GetFont("empty")->Root().Valid());
  EXPECT_FALSE(fonts->GetFont("broken")->Root().Valid());
  EXPECT_EQ(fonts->GetFont("unregistered"), nullptr);
}

TEST_F(Font, LetterRulesApplyOnceAndBadTextIsCut) {
  AddAsset("data/LettersRules.txt", " aж = b c \r\n\r\nb=c=d\nnothing\n=x\nz=\r\n\xFFq=x\nж=zh");
  MOXFontManager& fonts = *MOXFontManager::GetInstance();
  fonts.LoadReplacementRules();
  // A replacement is not replaced in turn: a becomes "b c" and its b stays, though b alone becomes
  // c. The empty rule for z and the badly encoded one for q have no effect.
  EXPECT_EQ(fonts.CheckAndReplace("abжzqn"), "b cczhzqn");
  EXPECT_EQ(Drawn(Label("ж")), "zh");

  EXPECT_EQ(fonts.CheckAndReplace("xéy\xC3z"), "xéy");
  EXPECT_EQ(CountLogged("This part is fine: xéy"), 1);
  // The length is in characters: é is two bytes but counts once.
  EXPECT_EQ(CountLogged("Valid length is 3"), 1);
}

}  // namespace
