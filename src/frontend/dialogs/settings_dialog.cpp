/*
 * Runs the settings dialog in two steps: init builds the layout and its buttons, then Init adds
 * the language grid and the volume slider and shows the result. Touches go first to the slider's
 * knob, then to the base dialog and the language buttons. Volume and language are written straight
 * to the profile and the language manager, and the texts here are refreshed after each change of
 * language. The main menu gets its new words only when OK is pressed.
 */
#include "frontend/dialogs/settings_dialog.h"

#include <algorithm>
#include <cmath>

#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/app/sound_manager.h"
#include "frontend/dialogs/lang_button.h"
#include "frontend/menu/main_menu.h"
#include "frontend/scene/main_scene.h"
#include "frontend/scene/pictures.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"

using engine::Touch;

namespace {

constexpr int kLangColumns = 3;
constexpr float kLangGridBottom = 350;  // in the window; the other settings lie below
constexpr float kLargestLangRowStep = 110;
constexpr float kSliderScale = 0.75f;
constexpr int kFacebookStatusHeight = 46;
constexpr const char* kConnectRow = "016";

}  // namespace

bool SettingsDialog::init() {
  GenericDialog::init();
  BuildLayout("SettingsDialog");
  layout->SetButtonCallback("BUTTON_OK", this, &SettingsDialog::OkButtonClicked);
  layout->SetButtonCallback("BUTTON_FEEDBACK", this, &SettingsDialog::FeedbackButtonClicked);
  layout->SetButtonCallback("BUTTON_FACEBOOK", this, &SettingsDialog::FacebookButtonClicked);
  UpdateFacebookButton();
  // Kept so that OK can tell whether the language differs from the one in use when the dialog
  // opened.
  langAtOpen = LangManager::currentLang;
  return true;
}

void SettingsDialog::Init() {
  BuildLanguageGrid();
  BuildSlider();
  Appear(/*fade=*/false);
  UpdateUid();
}

void SettingsDialog::BuildLanguageGrid() {
  const std::vector<std::string>& codes = LangManager::GetInstance()->languages;
  const int count = static_cast<int>(codes.size());
  // Division rounded up: 10 languages make 9 / 3 + 1 = 4 rows. An empty list still gives 1, so the
  // row step below never divides by zero.
  const int rows = (count - 1) / kLangColumns + 1;

  Node* grid = layout->GetLayoutItem("GROUP_LANG");
  const float top = grid->getParent()->toWorld(grid->getPosition()).y;
  // Rows share the height between the group and kLangGridBottom, up to a limit. With top at 800, 5
  // rows get 450 / 5 = 90 each, while 4 rows would get 112 and are held to 110.
  const float rowStep = std::min(std::trunc((top - kLangGridBottom) / rows), kLargestLangRowStep);
  const float windowWidth = engine::windowSize().width;
  const float columnWidth = std::trunc(windowWidth / kLangColumns);
  // Puts the middle column at half the group's width, with the columns spread over the whole
  // window. For a window of 960 and a group of 600, the columns are 320 wide and stand at -20, 300
  // and 620.
  const float firstColumn = (columnWidth - windowWidth + grid->getContentSize().width) / 2;

  for (int i = 0; i < count; ++i) {
    auto* button = engine::create<LangButton>();
    button->Init(codes[i]);
    const int row = i / kLangColumns;
    const int column = i % kLangColumns;
    button->setPosition(firstColumn + columnWidth * column, -rowStep * row);
    grid->addChild(button);
    langButtons.push_back(button);
  }
  UpdateLangButtons();
}

void SettingsDialog::UpdateLangButtons() {
  for (LangButton* button : langButtons) {
    // Compares with the current language each time, so the old selection is cleared in the same
    // pass that marks the new one.
    button->SetSelected(button->GetCode() == LangManager::currentLang);
    button->UpdateString();
  }
}

void SettingsDialog::BuildSlider() {
  Node* group = layout->GetLayoutItem("GROUP_SOUNDVOLUME");
  sliderBar = SpriteOrBlank("gfx/ui/SliderBg.png");
  sliderBar->setPosition(group->getContentSize().center());
  sliderBar->setScale(kSliderScale);
  group->addChild(sliderBar);

  sliderFill = AddSliderFill(sliderBar);

  const engine::Size bar = sliderBar->getContentSize();
  sliderKnob = SpriteOrBlank("gfx/ui/SliderKnob.png");
  // Uses the volume directly as a fraction of the bar, which matches DragKnobTo only while
  // sliderMin is 0 and sliderMax is 1.
  sliderKnob->setPosition(Profile::GetInstance()->soundVol * bar.width, bar.height / 2);
  sliderBar->addChild(sliderKnob);
  ShowSliderLevel(sliderFill, sliderKnob);
}

ShownBoxes SettingsDialog::ScreenShows() const {
  ShownBoxes boxes = GenericDialog::ScreenShows();
  // Both parts are null until Init has built the slider, and are then left out.
  for (const engine::Sprite* part : {sliderBar, sliderKnob}) {
    if (part) boxes.push_back(part->getWorldBox());
  }
  return boxes;
}

ShownBoxes SettingsDialog::Buttons() const {
  ShownBoxes boxes = GenericDialog::Buttons();
  for (const LangButton* button : langButtons) boxes.push_back(button->getWorldBox());
  for (const engine::Sprite* part : {sliderBar, sliderKnob}) {
    if (part) boxes.push_back(part->getWorldBox());
  }
  // The slider's label belongs to it, as a button's words do.
  if (const engine::Node* icon = layout->GetLayoutItem("PIC_SOUND")) boxes.push_back(icon->getWorldBox());
  if (const auto* label = layout->GetLabel("TEXT_SOUND")) boxes.push_back(WordsBox(*label));
  return boxes;
}

bool SettingsDialog::OnTouchBeganInner(const Touch& touch) {
  if (!enabled) return false;
  // The knob is tested first, so a press on it starts a drag and reaches neither the base dialog
  // nor a language. The bar itself does not start one.
  if (sliderKnob->contains(touch.location)) {
    sliderDragging = true;
    return true;
  }
  GenericDialog::OnTouchBeganInner(touch);
  const auto touched = std::ranges::find_if(
      langButtons, [&](const LangButton* button) { return button->contains(touch.location); });
  if (touched != langButtons.end()) SelectLang((*touched)->GetCode());
  // While the dialog is enabled it claims every touch, even one that hits nothing.
  return true;
}

void SettingsDialog::OnTouchMovedInner(const Touch& touch) {
  GenericDialog::OnTouchMovedInner(touch);
  if (sliderDragging) DragKnobTo(touch.location);
}

void SettingsDialog::OnTouchEndedInner(const Touch& touch) {
  GenericDialog::OnTouchEndedInner(touch);
  // A sample of the new volume.
  if (sliderDragging) SoundManager::PlaySound(sndButtonClick);
  sliderDragging = false;
}

void SettingsDialog::DropTouches() {
  GenericDialog::DropTouches();
  // Without this, moves of a later touch that began elsewhere would still drag the knob.
  sliderDragging = false;
}

void SettingsDialog::DragKnobTo(engine::Vec2 point) {
  const float length = sliderBar->getContentSize().width;
  // The finger may run past either end of the bar, but the knob and the volume stop there. On a
  // bar 400 wide, a local x of 100 gives 0.25, and 450 is held to 400 and gives 1.
  const float x = std::clamp(sliderBar->toLocal(point).x, 0.0f, length);
  sliderKnob->setPositionX(x);
  ShowSliderLevel(sliderFill, sliderKnob);

  const float volume = x / length * (sliderMax - sliderMin) + sliderMin;
  engine::log("val %f", volume);
  Profile::GetInstance()->soundVol = volume;
}

void SettingsDialog::SelectLang(const std::string& code) {
  // Load is given no code, so the current language has to be set before it.
  LangManager::currentLang = code;
  LangManager::GetInstance()->Load();
  engine::log("Lang %s", code.c_str());

  layout->UpdateStrings();
  // The account status and the uid are set from code, so they are set again after the layout has
  // renewed its own strings.
  UpdateFacebookButton();
  UpdateUid();
  UpdateLangButtons();
  SoundManager::PlaySound(sndButtonClick);
}

void SettingsDialog::UpdateFacebookButton() {
  const bool connected = !Profile::GetInstance()->fbUid.empty();
  MOXLayoutLabel* status = layout->GetLabel("TEXT_FB_STATUS");
  status->SetHeight(kFacebookStatusHeight);
  // The text names what a press will do, not the present state.
  status->SetString(connected ? "Disconnect" : LangManager::GetInstance()->GetWord(kConnectRow), true);
  status->ShrinkToWrapWidth();
}

void SettingsDialog::UpdateUid() {
  const int64_t uid = Profile::GetInstance()->uid;
  // A uid below 1 leaves the label as it is.
  if (uid >= 1) layout->SetString("TEXT_UID", std::to_string(uid));
}

void SettingsDialog::OkButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene* scene = MainScene::instance;
  // Going to another language and back leaves the menu alone. The comparison comes before the
  // closing because langAtOpen belongs to this dialog.
  if (LangManager::currentLang != langAtOpen && scene->mainMenu) scene->mainMenu->UpdateLang();
  scene->CloseSettingsDialog();
}

void SettingsDialog::FeedbackButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  const std::string path = engine::files::writablePath() + "Jigsaw_Feedback.txt";
  engine::files::WriteFailure failure;
  // A failed write is reported with its path and error, and nothing is sent.
  if (!engine::files::write(path, Profile::GetInstance()->GetFeedbackString(), &failure)) {
    PlatformWrapper::GetInstance()->FeedbackNotWritten(failure.path, failure.error);
    return;
  }
  PlatformWrapper::GetInstance()->SendFeedback(path);
}

void SettingsDialog::FacebookButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  if (Profile::GetInstance()->fbUid.empty()) {
    PlatformWrapper::GetInstance()->FacebookLogin();
  } else {
    PlatformWrapper::GetInstance()->FacebookUnlogin();
  }
  // The menu's avatar and the label here both depend on the account, so both are refreshed after
  // either call.
  if (MainMenu* menu = MainScene::instance->mainMenu) menu->UpdateAvatar();
  UpdateFacebookButton();
}
