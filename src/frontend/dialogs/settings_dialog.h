#pragma once

// The language, the volume, the social-network account and the feedback report. A change takes effect at
// once, and reaches the profile's file with its next save.

#include <string>
#include <vector>

#include "frontend/dialogs/generic_dialog.h"

namespace engine {
class Sprite;
}

class LangButton;
class ResizeableSprite;

class SettingsDialog : public GenericDialog {
 public:
  bool init() override;
  void Init();
  void UpdateFacebookButton();
  // Also the volume slider, which is no button.
  ShownBoxes ScreenShows() const override;
  // Also the languages, and the volume slider with its label.
  ShownBoxes Buttons() const override;

  const std::vector<LangButton*>& GetLangButtons() const { return langButtons; }
  const engine::Sprite* GetSliderKnob() const { return sliderKnob; }

 private:
  static constexpr int sliderMin = 0;
  static constexpr int sliderMax = 1;

  bool OnTouchBeganInner(const engine::Touch& touch) override;
  void OnTouchMovedInner(const engine::Touch& touch) override;
  void OnTouchEndedInner(const engine::Touch& touch) override;
  void DropTouches() override;

  void OkButtonClicked();
  void FeedbackButtonClicked();
  void FacebookButtonClicked();

  void BuildLanguageGrid();
  void BuildSlider();
  void DragKnobTo(engine::Vec2 point);
  void SelectLang(const std::string& code);
  void UpdateLangButtons();
  void UpdateUid();

  std::vector<LangButton*> langButtons;
  std::string langAtOpen;
  engine::Sprite* sliderKnob = nullptr;
  engine::Sprite* sliderBar = nullptr;
  ResizeableSprite* sliderFill = nullptr;  // the bar's groove up to the knob; null without its picture
  bool sliderDragging = false;
};
