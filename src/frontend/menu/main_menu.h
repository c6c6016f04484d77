#pragma once

// The screen between puzzles: a column of tab buttons, a bar with the player's coins and level, and an area
// that shows one tab's list at a time. The main and shop lists sleep while another tab shows; the daily and
// photo lists are built each time.

#include <array>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "frontend/scene/layers_stack_child.h"

class MenuCustomLayer;
class MenuDailyLayer;
class MenuMainLayer;
class MenuShopLayer;
class MOXFont;
class MOXLayout;
class MOXLayoutButton;
class TabList;
enum class eDownloadStatus;
enum class eDownloadType;

class MainMenu : public engine::Layer, public LayersStackChild {
 public:
  // The buttons of the column, for ButtonsAnim.
  enum Tab { kNoTab = -1, kMainTab, kShopTab, kDailyTab, kCustomTab, kFriendsTab, kSettingsTab, kTabCount };
  // Of a tab's name, unless one is too long; a hint's cloud shows no smaller words.
  static constexpr int kTabNameHeight = 24;

  bool init() override;
  void Init();
  void update(float dt) override;
  void Enable() override;
  void Disable() override;

  // The entrance at start-up, and the first tab after it. Delays are in seconds.
  void InitAnim(float delay);
  void ShowMainMenuWithTimeout(float delay);

  // `newPack` has just been granted and stays hidden until its download ends; -1 for none.
  void ShowMainLayer(int newPack, bool recreate);
  void ShowShopLayer();
  void ShowDailyLayer();
  void ShowCustomLayer();
  // With `destroy` the main and shop lists are removed too, rather than sent to sleep.
  void CloseAllLayers(bool destroy);
  // Shows one button of the column as selected; no tab changes.
  void ButtonsAnim(int index);

  void UpdateCoins();
  void UpdateTitle();
  void UpdateExp();
  void UpdateDailyPuzzleIcon();
  void UpdateAvatar();
  void UpdateLang();
  void DownloadComplete(eDownloadStatus status, eDownloadType type, int packUid, int picUid);

  // Without a sender it makes no sound.
  void MainButtonClicked(engine::Object* sender);
  void ShopButtonClicked();

  MOXLayout* GetLayout() const { return layout; }
  // Also the top bar, the logo and every tile shown.
  ShownBoxes ScreenShows() const override;
  bool IsComingIn() const override;

  // Each is null while the menu has no such list.
  MenuMainLayer* mainLayer = nullptr;
  MenuShopLayer* shopLayer = nullptr;
  MenuDailyLayer* dailyLayer = nullptr;
  MenuCustomLayer* customLayer = nullptr;

 private:
  void DailyButtonClicked();
  void CustomButtonClicked();
  void ProgressButtonClicked();
  void SettingsButtonClicked();
  void FriendsButtonClicked();
  void AvatarButtonClicked();
  void CoinsButtonClicked();
  void LevelButtonClicked();

  void BindButtons();
  void LayOutColumn();
  void FitCaptions();
  engine::Node* GetSeparator(int index) const;
  void AddList(TabList* list);
  void ShowList(TabList* list, Tab tab, const std::string& titleRow);
  void FitTitle(MOXFont* title) const;
  std::vector<TabList*> GetLists() const;

  MOXLayout* layout = nullptr;
  std::array<MOXLayoutButton*, kTabCount> tabButtons{};
  float downloadsTimer = 1;  // seconds since the download counter was written
};
