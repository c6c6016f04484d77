/*
 * Shows a turning spinner in the middle of the window over a layout whose cover and progress text
 * fade in, and whose cover alone fades out once the level is there.
 */
#include "frontend/dialogs/loading_dialog.h"

#include "frontend/dialogs/loading_sprite.h"
#include "ui/layout/mox_layout.h"

namespace act = engine::act;

namespace {

constexpr float kFadeTime = 0.25f;

}  // namespace

bool LoadingDialog::init() {
  GenericDialog::init();
  BuildLayout("LoadingScreen");

  spinner = engine::create<LoadingSprite>();
  spinner->Init();
  spinner->setPosition(engine::windowSize().center());
  addChild(spinner);
  return true;
}

void LoadingDialog::Init() {
  for (const char* handle : {"PIC_BG", "TEXT_PROGRESS"}) {
    layout->GetLayoutItem(handle)->runAction(act::fadeIn(kFadeTime));
  }
}

void LoadingDialog::SwitchToLevelLoad() {
  engine::Node* cover = layout->GetLayoutItem("PIC_BG");
  // A fade-in that is still running would work against the fade-out.
  cover->stopAllActions();
  cover->runAction(act::fadeOut(kFadeTime));
}
