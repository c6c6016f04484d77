/*
 * Carries calls from the data layer up to the screens, the Java side and the online services, once
 * GameApp::didLaunch has registered the object with GameServices. It keeps no state: every call
 * looks its target up afresh. Calls meant for a screen do nothing while that screen is not there,
 * so the data layer may make them at any point after the registration.
 */
#include "frontend/app/frontend_services.h"

#include "frontend/app/platform_wrapper.h"
#include "frontend/dialogs/settings_dialog.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/tabs/menu_custom_layer.h"
#include "frontend/menu/tabs/menu_main_layer.h"
#include "frontend/scene/main_scene.h"
#include "online/network_manager.h"
#include "online/th_analytics.h"

namespace {

// Null when there is no main scene or it has no menu. A menu that is not null therefore also
// proves that MainScene::instance is set.
MainMenu* OpenMenu() { return MainScene::instance ? MainScene::instance->mainMenu : nullptr; }

}  // namespace

void FrontendServices::UpdateAvatar() {
  if (MainMenu* menu = OpenMenu()) menu->UpdateAvatar();
  // A login ends after the tap that began it, and "Connect" must not be left on a button that disconnects.
  const MainScene* scene = MainScene::instance;
  if (scene && scene->settingsDialog) scene->settingsDialog->UpdateFacebookButton();
}

void FrontendServices::UpdateDailyPuzzleIcon() {
  if (MainMenu* menu = OpenMenu()) menu->UpdateDailyPuzzleIcon();
}

void FrontendServices::ReinitCustomTab() {
  MainMenu* menu = OpenMenu();
  if (menu && menu->customLayer) menu->customLayer->Reinit();
}

void FrontendServices::ShowGrantedPack(int packUid) {
  MainScene* scene = MainScene::instance;
  MainMenu* menu = OpenMenu();
  // `scene` needs no test of its own, as OpenMenu found the menu through it. Without an open pack
  // info layer the call does nothing.
  if (!menu || !scene->packInfoLayer) return;

  scene->ClosePackInfoLayer(true);
  menu->CloseAllLayers(true);
  // Must come before SlideToRow, which is reached through menu->mainLayer.
  menu->ShowMainLayer(packUid, true);
  menu->ButtonsAnim(MainMenu::kMainTab);
  menu->mainLayer->SlideToRow(MenuMainLayer::kNewPacksRow, false);
  menu->Disable();
  scene->ShowDownloadDialog(packUid);
}

GameServices::Installation FrontendServices::GetInstallation() {
  // Read anew at each call; nothing is cached here.
  const THAnalytics* analytics = THAnalytics::GetInstance();
  return {.version = PlatformWrapper::GetInstance()->GetVersion(),
          .langCode = analytics->GetLangCode(),
          .uniqueId = analytics->GetUniqueId(),
          .advId = analytics->advId};
}

void FrontendServices::UpdateFacebookData() { PlatformWrapper::GetInstance()->UpdateFacebookData(); }

void FrontendServices::CancelNotifications() { PlatformWrapper::GetInstance()->CancelNotifications(); }

void FrontendServices::RegisterNotification(int64_t delay, const std::string& text,
                                            const std::string& secondText, int id) {
  PlatformWrapper::GetInstance()->RegisterNotification(delay, text, secondText, id);
}

void FrontendServices::SaveEnded(bool written) { PlatformWrapper::GetInstance()->SaveEnded(written); }

void FrontendServices::SendBuyStat(const std::vector<int>& packUids) {
  NetworkManager::GetInstance()->SendBuyStat(packUids);
}

void FrontendServices::SendEvent(const std::string& name, const std::map<std::string, std::string>& params) {
  THAnalytics::GetInstance()->YandexSendEvent(name, params);
}
