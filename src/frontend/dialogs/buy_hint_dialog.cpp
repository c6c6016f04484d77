/*
 * Looks up one offer for the hint type and uses it at two moments: when the dialog opens, to fill
 * in the layout and keep the price, and when the player agrees, to find which stock of the profile
 * grows. A purchase changes the profile first, then closes the dialog through the main scene, and
 * last has the level, if there is one, refresh its coins and hints.
 */
#include "frontend/dialogs/buy_hint_dialog.h"

#include "data/profile.h"
#include "engine/base/log.h"
#include "frontend/app/sound_manager.h"
#include "frontend/scene/main_scene.h"
#include "level/level_layer.h"
#include "online/th_analytics.h"
#include "ui/layout/mox_layout.h"

namespace {

constexpr int kHintsInAPurchase = 10;

struct Offer {
  int price;
  // A pointer to member lets one purchase routine add to whichever counter the type uses.
  int Profile::*stock;
  const char* analyticsName;
  const char* otherPages[2];  // the layout has a page for each kind of hint
};

Offer OfferFor(eHintType type) {
  switch (type) {
    case eHintType::Square:
      return {30, &Profile::hintsSquare, "square", {"dialog", "dialog2"}};
    case eHintType::Random:
      return {10, &Profile::hintsRandom, "random", {"dialog", "dialog1"}};
    // Any type but the two above gets this offer, eHintType::None included.
    default:
      return {10, &Profile::hintsPic, "pic", {"dialog1", "dialog2"}};
  }
}

}  // namespace

void BuyHintDialog::Init(eHintType type) {
  const Offer offer = OfferFor(type);
  hintType = type;
  price = offer.price;

  BuildLayout("BuyHintsDialog", {offer.otherPages[0], offer.otherPages[1]});
  layout->SetButtonCallback("BUTTON_OK", this, &BuyHintDialog::OkButtonClicked);
  layout->SetButtonCallback("BUTTON_CLOSE", this, &BuyHintDialog::CloseButtonClicked);
  layout->SetString("TEXT_HINTCOUNT", engine::format("+%d", kHintsInAPurchase));
  layout->SetString("TEXT_HINTPRICE", engine::format("%d", price));
  layout->GetLabel("TEXT_BUY")->ShrinkToOneLine();
  Appear();
}

void BuyHintDialog::OkButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene* scene = MainScene::instance;
  Profile* profile = Profile::GetInstance();
  // Having just the price is enough: 30 coins buy an offer of 30 and leave 0. With fewer, the
  // profile is left as it was.
  if (profile->coins < price) {
    scene->ShowMoneyDialog();
    return;
  }

  const Offer offer = OfferFor(hintType);
  profile->*offer.stock += kHintsInAPurchase;
  profile->coins -= price;
  // Sent after the deduction, so the event carries the coins that are left.
  THAnalytics::GetInstance()->YandexSendEvent(
      "hintBought", {{"coins", engine::format("%.0f", profile->coins)}, {"hint", offer.analyticsName}});

  scene->CloseBuyHintDialog();
  if (LevelLayer* level = scene->levelLayer) {
    level->UpdateCoins();
    level->UpdateHintsUi();
  }
}

void BuyHintDialog::CloseButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene::instance->CloseBuyHintDialog();
}
