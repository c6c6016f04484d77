/*
 * Copies the profile's level and totals into the layout's texts once, in init; Init then makes the
 * dialog appear, and the close button hands the closing to the main scene.
 */
#include "frontend/dialogs/stat_dialog.h"

#include "data/profile.h"
#include "engine/base/log.h"
#include "frontend/app/sound_manager.h"
#include "frontend/scene/main_scene.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_helpers.h"

using engine::format;

bool StatDialog::init() {
  GenericDialog::init();
  BuildLayout("Stat_Dialog");
  WidenContent();
  layout->SetButtonCallback("BUTTON_CLOSE", this, &StatDialog::CloseButtonClicked);

  const Profile* profile = Profile::GetInstance();
  float span = 0;
  float gained = 0;
  // Fills span and gained through the pointers, so it must run before TEXT_EXP is set. With 40
  // gained out of 100, that text reads 40/100.
  const int level = profile->GetLevel(nullptr, &span, &gained);
  layout->SetString("TEXT_PUZZLES", format("%.0f", profile->statLevels));
  layout->SetString("TEXT_PIECES", format("%.0f", profile->statPieces));
  layout->SetString("TEXT_TIME", MOXHelpers::SecondsToFullTimeString(static_cast<float>(profile->statTime)));
  layout->SetString("TEXT_LEVEL", format("%d", level));
  layout->SetString("TEXT_EXP", format("%.0f/%.0f", gained, span));
  return true;
}

void StatDialog::Init() { Appear(/*fade=*/false); }

void StatDialog::CloseButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene::instance->CloseStatDialog();
}
