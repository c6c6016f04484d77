/*
 * Fits the shop to the window, writes both rewards on it, and offers only the ways of earning that
 * are open to the player. All this is done in init, so the offers show the profile as it was at
 * that moment. The two offer buttons just start a video or a login through the platform wrapper;
 * no coins are added here.
 */
#include "frontend/dialogs/money_dialog.h"

#include "data/profile.h"
#include "engine/base/log.h"
#include "frontend/app/coin_rewards.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/app/sound_manager.h"
#include "frontend/scene/main_scene.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

namespace {

constexpr uint8_t kDimmerOpacity = 220;
constexpr float kOnlyOfferX = 25;  // the middle of the offers' group

}  // namespace

bool MoneyDialog::init() {
  GenericDialog::init();
  BuildLayout("Money_Dialog");
  layout->RepositionForResolution("GROUP_CENTER", MOXSharedSettings::posScale);
  layout->SetButtonCallback("BUTTON_CLOSE", this, &MoneyDialog::CloseButtonClicked);
  layout->SetButtonCallback("BUTTON_VIDEO", this, &MoneyDialog::FreeButtonClicked);
  layout->SetButtonCallback("BUTTON_FB", this, &MoneyDialog::FBButtonClicked);
  layout->SetString("TEXT_VIDEOREWARD", engine::format("+%d", kVideoReward));
  layout->SetString("TEXT_FBREWARD", engine::format("+%d", kFirstLoginReward));

  DimLevel();
  Enable();
  UpdateAdditionalButtons();
  return true;
}

// Over the menus there is nothing to dim: the main scene hides them.
void MoneyDialog::DimLevel() {
  const engine::Size window = engine::windowSize();
  engine::Node* dimmer = layout->GetLayoutItem("PIC_BG");
  const engine::Size size = dimmer->getContentSize();
  // The two axes are scaled apart, with a fifth to spare in width: a picture of 100 by 100 in a
  // window of 1000 by 500 is scaled by 12 and 5.
  dimmer->setScale(1.2f * window.width / size.width, window.height / size.height);
  dimmer->setOpacity(0);
  if (!MainScene::instance->levelLayer) return;
  dimmer->runAction(engine::act::fadeTo(0.25f, kDimmerOpacity, engine::Ease::SineOut));
}

void MoneyDialog::UpdateAdditionalButtons() {
  const Profile* profile = Profile::GetInstance();
  MOXLayoutButton* video = layout->GetButton("BUTTON_VIDEO");
  MOXLayoutButton* login = layout->GetButton("BUTTON_FB");
  video->SetAvailable(profile->videoAdAvailable);
  // Both conditions are needed: someone who has had the reward and is logged out has no id, but is
  // not offered it again.
  login->SetAvailable(profile->fbUid.empty() && !profile->fbRedeemed);
  // Only a lone offer moves to the middle; with both or neither, the places stay as the layout has
  // them. The test has to follow the SetAvailable calls, whose result it reads.
  if (video->enabled != login->enabled) (video->enabled ? video : login)->setPositionX(kOnlyOfferX);
}

void MoneyDialog::CloseButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene::instance->CloseMoneyDialog();
}

void MoneyDialog::FreeButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  PlatformWrapper::GetInstance()->ShowRewardedVideo();
}

void MoneyDialog::FBButtonClicked() { PlatformWrapper::GetInstance()->FacebookLoginIfNeeded(); }
