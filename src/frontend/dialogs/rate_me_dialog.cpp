/*
 * Shows the rating prompt and passes each button's answer to Java by method name, through one
 * helper that also closes the dialog.
 */
#include "frontend/dialogs/rate_me_dialog.h"

#include "engine/platform/java.h"
#include "frontend/app/sound_manager.h"
#include "frontend/scene/main_scene.h"
#include "ui/layout/mox_layout.h"

namespace {

// The prompt stays until the activity has taken an answer.
void Answer(const char* method) {
  SoundManager::PlaySound(sndButtonClick);
  // A false result skips the closing, so the player can press again.
  if (engine::java::callVoid(method)) MainScene::instance->CloseRateMeDialog();
}

}  // namespace

bool RateMeDialog::init() {
  GenericDialog::init();
  BuildLayout("messag_reviews");
  WidenContent();
  layout->SetButtonCallback("BUTTON_OK", this, &RateMeDialog::OkButtonClicked);
  layout->SetButtonCallback("BUTTON_LATER", this, &RateMeDialog::LaterButtonClicked);
  layout->SetButtonCallback("BUTTON_NEVER", this, &RateMeDialog::NeverButtonClicked);
  Appear();
  return true;
}

// The three names are plain strings, so a rename on the Java side must be repeated here.
void RateMeDialog::OkButtonClicked() { Answer("AppiraterRateClicked"); }

void RateMeDialog::LaterButtonClicked() { Answer("AppiraterLaterClicked"); }

void RateMeDialog::NeverButtonClicked() { Answer("AppiraterNeverClicked"); }
