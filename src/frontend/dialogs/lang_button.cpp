/*
 * Draws a language button as a sprite with the flag and the name on top, and a highlight beneath
 * them that is created on demand. The name is written by one routine, with one font height at
 * first and another on later updates. Init has to run before the rest, as it makes the label and
 * gives the button the size that the others measure by.
 */
#include "frontend/dialogs/lang_button.h"

#include "engine/base/log.h"
#include "frontend/scene/pictures.h"
#include "ui/lang_manager.h"
#include "ui/text/mox_font.h"

namespace {

constexpr uint8_t kOpacity = 200;
constexpr int kAboveHighlightZ = 2;
constexpr float kFlagScale = 0.6f;
constexpr float kNameShare = 0.6f;  // of the button's width, at most
constexpr int kFirstNameHeight = 40;
constexpr int kUpdatedNameHeight = 50;
constexpr float kNameScale = 0.76f;  // at which the longest name fits without shrinking

}  // namespace

void LangButton::Init(const std::string& langCode) {
  code = langCode;
  initWithFile("gfx/ui/Buttons/ButtonLang.png");
  setOpacity(kOpacity);

  label = MOXFont::Create("main", kFirstNameHeight, "", MOXFont::kLeft);
  label->setScale(kNameScale);
  ShowName(kFirstNameHeight);
  addChild(label, kAboveHighlightZ);

  Sprite* flag = Sprite::fromFile(engine::format("gfx/flags/%s.png", code.c_str()));
  if (!flag) return;
  const float flagWidth = flag->getContentSize().width * kFlagScale;
  const float middle = getContentSize().height / 2;
  flag->setScale(kFlagScale);
  flag->setPosition(flagWidth - 10, middle);
  addChild(flag, kAboveHighlightZ);
  // Both places follow from the flag's width: a flag 100 wide is drawn 60 wide, with its middle at
  // 50 and the label at 85.
  label->setPosition(flag->getPositionX() + flagWidth - 25, middle + 5);
}

void LangButton::SetSelected(bool selected) {
  // Deselecting a button that was never selected creates nothing. The highlight gets no z-order of
  // its own, so the flag and the name stay above it.
  if (selected && !highlight) {
    highlight = SpriteOrBlank("gfx/ui/Buttons/ButtonLang_h.png");
    highlight->setPosition(getContentSize().center());
    highlight->setOpacity(kOpacity);
    addChild(highlight);
  }
  if (highlight) highlight->setVisible(selected);
}

void LangButton::UpdateString() { ShowName(kUpdatedNameHeight); }

void LangButton::ShowName(int height) {
  label->SetHeight(height);
  label->SetString(LangManager::GetInstance()->GetLangRepr(code), true);
  // The limit is divided by the scale because the label measures itself unscaled: on a button 380
  // wide the name may take 228, which is 300 in the label's units.
  label->ShrinkToWidth(kNameShare * getContentSize().width / kNameScale);
}
