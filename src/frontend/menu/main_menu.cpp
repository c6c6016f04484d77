/*
 * Builds the menu's column, top bar and captions from one layout, then swaps lists in the area
 * right of the column and below the bar. `init` makes the nodes; `Init` writes the profile's
 * values and starts `update`. A click on one of the first four buttons closes the other lists,
 * then builds or wakes its own and hands it to `ShowList`, which selects the button and sets the
 * title. The four list pointers are the shared state: null means no such list, and `GetLists`
 * gathers the rest for enabling, disabling, sleeping and download news.
 */
#include "frontend/menu/main_menu.h"

#include <algorithm>

#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/app/sound_manager.h"
#include "frontend/menu/tabs/menu_custom_layer.h"
#include "frontend/menu/tabs/menu_daily_layer.h"
#include "frontend/menu/tabs/menu_main_layer.h"
#include "frontend/menu/tabs/menu_shop_layer.h"
#include "frontend/menu/tiles/menu_tile.h"
#include "frontend/scene/main_scene.h"
#include "online/download_manager.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_helpers.h"

using engine::Ease;
using engine::Node;
using engine::Touch;
using engine::Vec2;
namespace act = engine::act;

namespace {

// Indexed by `Tab`, so the order here must follow the enum: `LayOutColumn` and `ButtonsAnim` know
// a button by its tab number alone.
constexpr const char* kTabHandles[MainMenu::kTabCount] = {
    "BUTTON_MAIN", "BUTTON_SHOP", "BUTTON_DAILY", "BUTTON_CUSTOM", "BUTTON_FRIENDS", "BUTTON_SETTINGS"};
constexpr int kLayoutZ = 1;
constexpr int kListZ = 2;
// One more than the tabs: separators 0 to 3 go with the first four buttons, 4 closes that group,
// and 5 and 6 belong to the friends and settings buttons.
constexpr int kSeparatorCount = 7;
constexpr float kColumnWidth = 240;
constexpr float kColumnX = 25;
constexpr float kTopBarHeight = 100;
constexpr float kTitleGap = 24;  // between the title and the first button on its right
constexpr float kAvatarSide = 56;
constexpr int kMostNameLines = 3;

constexpr float kEntranceDistance = 200;
// Both the wait between neighbours in the column and the length of one slide, so a button sets off
// as the one before it arrives.
constexpr float kEntranceStep = 0.1f;
constexpr float kTopEntranceDelay = 0.5f;
constexpr float kTopEntranceTime = 0.2f;
constexpr float kCounterInterval = 1;

float ShownHeight(const Node* node) { return node->getContentSize().height * node->getScaleY(); }

// The node jumps to `start`, and slides back to where it was.
void EnterFrom(Node* node, Vec2 start, float delay, float duration) {
  // The destination is read here, before the jump below; with the two statements swapped the node
  // would slide to `start` and stay there. The node must be at its resting place when this is
  // called.
  node->runAction(
      act::sequence(act::delay(delay), act::moveTo(duration, node->getPosition(), Ease::SineOut)));
  node->setPosition(start);
}

template <typename List>
void RemoveList(List*& slot) {
  // The slot is nulled before the node leaves its parent, so `GetLists` cannot return a list that
  // is on its way out. An empty slot is left alone.
  if (slot) std::exchange(slot, nullptr)->removeFromParent();
}

// What every button does that leads away from what is showing.
void Click() {
  MainScene::instance->HideTutorialLayer();
  SoundManager::PlaySound(sndButtonClick);
}

bool IsLoggedIn() { return !Profile::GetInstance()->fbUid.empty(); }

}  // namespace

bool MainMenu::init() {
  addTouchListener({.began =
                        [this](const Touch& touch) {
                          // A disabled menu neither presses a button nor claims the touch.
                          if (enabled) layout->OnTouchBegan(touch.location);
                          return enabled;
                        },
                    .moved = [this](const Touch& touch) { layout->OnTouchMoved(touch.location); },
                    .ended = [this](const Touch& touch) { layout->OnTouchEnded(touch.location); },
                    .cancelled = [this](const Touch&) { layout->OnTouchCancelled(); }});

  layout = MOXLayout::Create("MainMenu", {"bg", "eff_clouds", "test"});
  layout->SnapToRight("GROUP_RIGHT");
  layout->SnapToLeft("GROUP_LEFT");
  layout->SnapToTop("GROUP_TOP");
  addChild(layout, kLayoutZ);

  // Has to come before the next two calls, which read the `tabButtons` that it fills.
  BindButtons();
  LayOutColumn();
  FitCaptions();
  UpdateAvatar();
  ConfigLoader::GetInstance()->CheckFBIcon(1);
  return true;
}

void MainMenu::Init() {
  UpdateCoins();
  UpdateTitle();
  UpdateDailyPuzzleIcon();
  UpdateExp();
  scheduleUpdate();
}

void MainMenu::BindButtons() {
  layout->SetButtonCallback("BUTTON_MAIN", this, &MainMenu::MainButtonClicked);
  layout->SetButtonCallback("BUTTON_PROGRESS", this, &MainMenu::ProgressButtonClicked);
  layout->SetButtonCallback("BUTTON_CUSTOM", this, &MainMenu::CustomButtonClicked);
  layout->SetButtonCallback("BUTTON_SHOP", this, &MainMenu::ShopButtonClicked);
  layout->SetButtonCallback("BUTTON_DAILY", this, &MainMenu::DailyButtonClicked);
  layout->SetButtonCallback("BUTTON_SETTINGS", this, &MainMenu::SettingsButtonClicked);
  layout->SetButtonCallback("BUTTON_FRIENDS", this, &MainMenu::FriendsButtonClicked);
  layout->SetButtonCallback("BUTTON_AVATAR", this, &MainMenu::AvatarButtonClicked);
  layout->SetButtonCallback("BUTTON_COIN", this, &MainMenu::CoinsButtonClicked);
  layout->SetButtonCallback("BUTTON_LEVEL", this, &MainMenu::LevelButtonClicked);
  for (int tab = 0; tab < kTabCount; ++tab) tabButtons[tab] = layout->GetButton(kTabHandles[tab]);
}

Node* MainMenu::GetSeparator(int index) const {
  // The layout counts its lines from 1: index 0 is `PIC_LINE1` and index 6 is `PIC_LINE7`.
  return layout->GetLayoutItem(engine::format("PIC_LINE%d", index + 1));
}

void MainMenu::LayOutColumn() {
  // With this anchor a node's y is its upper edge, so walking down the column means subtracting
  // shown heights.
  const Vec2 topLeft(0, 1);
  for (int i = 0; i < kSeparatorCount; ++i) {
    GetSeparator(i)->setAnchor(topLeft);
    GetSeparator(i)->setPositionX(kColumnX);
  }

  // The four tabs follow each other. One separator closes them, and the last two buttons hang from their own.
  float y = GetSeparator(0)->getPositionY();
  for (int tab = 0; tab < kTabCount; ++tab) {
    // Steps over the closing separator: tab 3 takes separator 3, but tab 4 takes separator 5. From
    // there `y` restarts at the separator's own place, so the last two buttons stay put however
    // tall the first four are.
    const Node* separator = GetSeparator(tab < kFriendsTab ? tab : tab + 1);
    if (tab >= kFriendsTab) y = separator->getPositionY();
    y -= ShownHeight(separator);
    tabButtons[tab]->setAnchor(topLeft);
    tabButtons[tab]->setPosition(kColumnX, y);
    y -= ShownHeight(tabButtons[tab]);
  }
}

// The tabs' names share the size of the one that needs the smallest, so that the column reads as one.
void MainMenu::FitCaptions() {
  std::vector<MOXLayoutLabel*> captions;
  for (const MOXLayoutButton* button : tabButtons) {
    for (Node* child : button->getChildren()) {
      if (auto* caption = dynamic_cast<MOXLayoutLabel*>(child)) captions.push_back(caption);
    }
  }

  // The size only goes down from here. If the first name fits at 24 and the second needs 20, the
  // third starts at 20, and the second loop brings the first down to 20 as well. A change of
  // language begins at `kTabNameHeight` again, so the names can grow back.
  int shared = kTabNameHeight;
  for (MOXLayoutLabel* caption : captions) {
    caption->SetHeight(shared);
    caption->UpdateLines();
    caption->ShrinkUntil(
        [caption] { return caption->linesCount <= 2 && caption->realSize.width <= caption->GetWidth(); });
    shared = std::min(shared, caption->GetHeight());
  }
  for (MOXLayoutLabel* caption : captions) {
    if (caption->GetHeight() == shared) continue;
    caption->SetHeight(shared);
    caption->UpdateLines();
  }
}

void MainMenu::InitAnim(float delay) {
  const auto enterFromLeft = [delay](Node* node, int turn) {
    EnterFrom(node, {-kEntranceDistance, node->getPositionY()},
              delay + kEntranceStep * static_cast<float>(turn), kEntranceStep);
  };
  // Seven separators share six turns, so the last two come in together. The last turn starts 0.5
  // seconds after `delay`, the same moment as the account group and the title.
  for (int i = 0; i < kSeparatorCount; ++i) enterFromLeft(GetSeparator(i), std::min(i, kTabCount - 1));
  for (int tab = 0; tab < kTabCount; ++tab) enterFromLeft(tabButtons[tab], tab);

  // The group starts at a y of 200 within its parent, while the title below starts 200 above its
  // own place.
  Node* account = layout->GetLayoutItem("GROUP_TOPLEFT");
  EnterFrom(account, {account->getPositionX(), kEntranceDistance}, delay + kTopEntranceDelay,
            kTopEntranceTime);
  Node* title = layout->GetLayoutItem("TEXT_TITLE");
  EnterFrom(title, title->getPosition() + Vec2(0, kEntranceDistance), delay + kTopEntranceDelay,
            kTopEntranceTime);

  for (const char* handle : {"PIC_LOGO1", "PIC_LOGO2"}) {
    Node* logo = layout->GetLayoutItem(handle);
    if (!logo) continue;
    logo->setOpacity(0);
    logo->runAction(act::sequence(act::delay(delay), act::fadeIn(kTopEntranceTime, Ease::SineOut)));
  }
}

ShownBoxes MainMenu::ScreenShows() const {
  ShownBoxes boxes = LayersStackChild::ScreenShows();
  AddBoxesOf<engine::Sprite>(layout->GetLayoutItem("GROUP_TOP"), boxes);
  for (const char* logo : {"PIC_LOGO1", "PIC_LOGO2"}) {
    if (const engine::Node* item = layout->GetLayoutItem(logo)) boxes.push_back(item->getWorldBox());
  }
  AddBoxesOf<MenuTile>(this, boxes);
  return boxes;
}

bool MainMenu::IsComingIn() const {
  return std::ranges::any_of(GetLists(),
                             [](const TabList* list) { return list->isVisible() && list->IsComingIn(); });
}

void MainMenu::ShowMainMenuWithTimeout(float delay) {
  runAfter(delay, [this] { MainButtonClicked(nullptr); });
}

void MainMenu::update(float dt) {
  downloadsTimer += dt;
  // The timer begins at 1, so the first frame writes the count at once. Later writes come slightly
  // more than a second apart, since the excess is dropped.
  if (downloadsTimer <= kCounterInterval) return;
  downloadsTimer = 0;
  layout->SetString("TEXT_DOWNLOADS", std::to_string(DownloadManager::GetInstance()->GetQueueSize()));
}

void MainMenu::Enable() {
  LayersStackChild::Enable();
  // The flag is read back after the base call, so the lists are enabled only together with the
  // menu.
  if (!enabled) return;
  for (TabList* list : GetLists()) list->Enable();
}

void MainMenu::Disable() {
  LayersStackChild::Disable();
  // The listener refuses new touches from now on, but a button that is already held has to be let
  // go here.
  layout->OnTouchCancelled();
  for (TabList* list : GetLists()) list->Disable();
}

std::vector<TabList*> MainMenu::GetLists() const {
  // Sleeping lists are included, so `Enable`, `Disable` and download results reach them too.
  std::vector<TabList*> lists{mainLayer, shopLayer, dailyLayer, customLayer};
  std::erase(lists, nullptr);
  return lists;
}

void MainMenu::AddList(TabList* list) {
  const engine::Size window = engine::windowSize();
  // A window of 1024 by 768 leaves the list 784 by 668.
  list->Init({window.width - kColumnWidth, window.height - kTopBarHeight});
  list->setPosition(kColumnWidth, 0);
  addChild(list, kListZ);
}

void MainMenu::ShowList(TabList* list, Tab tab, const std::string& titleRow) {
  // A list that is made under a dialog, as the first one may be, must not take the dialog's touches.
  if (enabled) list->Enable();
  ButtonsAnim(tab);
  FitTitle(layout->SetString("TEXT_TITLE", LangManager::GetInstance()->GetWord(titleRow)));
}

// A long title in a narrow window would run into the buttons on its right.
void MainMenu::FitTitle(MOXFont* title) const {
  const Node* button = layout->GetLayoutItem("BUTTON_PROGRESS");
  // With the button at 700 and the title at 300 there is room for 376, and a title 470 wide is
  // scaled to 0.8. One that fits stays at 1.
  const float room = button->getWorldBox().x - kTitleGap - title->toWorld({}).x;
  title->setScale(std::min(1.0f, room / title->realSize.width));
}

void MainMenu::ShowMainLayer(int newPack, bool recreate) {
  // `newPack` is read only when a list is built; a list that is merely woken ignores it. With a
  // list already there, a new pack therefore needs `recreate`.
  if (recreate) RemoveList(mainLayer);
  if (mainLayer) {
    mainLayer->WakeUp();
  } else {
    AddList(mainLayer = engine::create<MenuMainLayer>(newPack));
  }
  ShowList(mainLayer, kMainTab, "006");
}

void MainMenu::ShowShopLayer() {
  if (shopLayer) {
    shopLayer->WakeUp();
  } else {
    AddList(shopLayer = engine::create<MenuShopLayer>());
  }
  ShowList(shopLayer, kShopTab, "009");
}

void MainMenu::ShowDailyLayer() {
  // The button's handler has closed the old list already, but this method is public, and a direct
  // call must not leave two.
  RemoveList(dailyLayer);
  AddList(dailyLayer = engine::create<MenuDailyLayer>());
  ShowList(dailyLayer, kDailyTab, "010");
  UpdateDailyPuzzleIcon();
}

void MainMenu::ShowCustomLayer() {
  RemoveList(customLayer);
  AddList(customLayer = engine::create<MenuCustomLayer>());
  ShowList(customLayer, kCustomTab, "104");
}

void MainMenu::CloseAllLayers(bool destroy) {
  MainScene::instance->HideTutorialLayer();
  RemoveList(dailyLayer);
  RemoveList(customLayer);
  if (destroy) {
    RemoveList(mainLayer);
    RemoveList(shopLayer);
  }
  // By now `GetLists` finds the main and shop lists at most, and after a full destroy it finds
  // none.
  for (TabList* list : GetLists()) list->Hibernate();
}

void MainMenu::ButtonsAnim(int index) {
  // `kNoTab` is -1 and equals no index, so it clears the whole column.
  for (int tab = 0; tab < kTabCount; ++tab) tabButtons[tab]->SetChecked(tab == index);
}

void MainMenu::MainButtonClicked(engine::Object* sender) {
  // `CloseAllLayers` hides the tutorial as well, so all that a null sender spares is the click
  // sound.
  if (sender) Click();
  CloseAllLayers(false);
  ShowMainLayer(-1, false);
}

void MainMenu::ShopButtonClicked() {
  Click();
  CloseAllLayers(false);
  ShowShopLayer();
}

void MainMenu::DailyButtonClicked() {
  ConfigLoader::GetInstance()->LoadDailyPuzzleFromServer();
  Click();
  CloseAllLayers(false);
  ShowDailyLayer();
}

void MainMenu::CustomButtonClicked() {
  Click();
  CloseAllLayers(false);
  ShowCustomLayer();
}

void MainMenu::ProgressButtonClicked() {
  ButtonsAnim(kNoTab);
  CloseAllLayers(false);
}

void MainMenu::SettingsButtonClicked() {
  Click();
  MainScene::instance->ShowSettingsDialog();
}

void MainMenu::FriendsButtonClicked() {
  Click();
  if (IsLoggedIn()) {
    MainScene::instance->ShowFriendsDialog();
  } else {
    PlatformWrapper::GetInstance()->FacebookLogin();
  }
}

void MainMenu::AvatarButtonClicked() {
  Click();
  if (IsLoggedIn()) {
    PlatformWrapper::GetInstance()->FacebookUnlogin();
    // The name and picture are refreshed right after a logout. The login branch leaves them as
    // they are until `UpdateAvatar` next runs.
    UpdateAvatar();
  } else {
    PlatformWrapper::GetInstance()->FacebookLogin();
  }
}

void MainMenu::CoinsButtonClicked() {
  Click();
  MainScene::instance->ShowMoneyDialog();
}

void MainMenu::LevelButtonClicked() {
  Click();
  MainScene::instance->ShowStatDialog();
}

void MainMenu::UpdateCoins() {
  const auto coins = static_cast<int64_t>(Profile::GetInstance()->coins);
  layout->SetString("TEXT_COINS", Defines::FormatNumber(coins))->ScaleToWrapWidth();
}

// Undoes the scale that `FitTitle` set; `ShowList` fits the next title anew.
void MainMenu::UpdateTitle() { layout->GetLayoutItem("TEXT_TITLE")->setScale(1); }

void MainMenu::UpdateExp() {
  layout->SetString("TEXT_LEVEL", std::to_string(Profile::GetInstance()->GetLevel()));
}

void MainMenu::UpdateDailyPuzzleIcon() {
  // Reads the flag and clears it in one go, so a new puzzle lights the mark for one call only.
  // `Init` may light it, and opening the daily tab puts it out unless the flag has been set again
  // in between.
  const bool isNew = std::exchange(Profile::GetInstance()->hasNewDailyPuzzle, false);
  layout->SetItemVisible("PIC_NEW", isNew);
  layout->SetItemVisible("EFF_NEWDP", isNew);
}

void MainMenu::UpdateAvatar() {
  const Profile& profile = *Profile::GetInstance();
  if (profile.fbRedeemed) layout->SetItemVisible("PIC_FBBONUS", false);
  layout->SetItemVisible("TEXT_CONNECT", !IsLoggedIn());

  // For a player who is logged in but has no avatar file on disk, neither branch runs and the
  // picture stays as it was.
  if (!IsLoggedIn()) {
    layout->ReplaceSprite("PIC_AVATAR", "gfx/ui/icons/fb.png", kAvatarSide, kAvatarSide);
  } else if (engine::files::fileExists(ConfigLoader::GetAvatarPath())) {
    layout->ReplaceSprite("PIC_AVATAR", ConfigLoader::GetAvatarPath(), kAvatarSide, kAvatarSide);
  }

  MOXLayoutLabel* name = layout->GetLabel("TEXT_NAME");
  name->SetString(IsLoggedIn() ? profile.fbName : "");
  name->ShrinkUntil([name] { return name->linesCount <= kMostNameLines; });
  name->ScaleToWrapWidth();
}

void MainMenu::UpdateLang() {
  // Comes first, because the captions are measured with the new words and the coins, name and
  // level are written over the layout's own texts. The lists are destroyed, not put to sleep, so
  // that none wakes with words of the old language. The player lands on the main tab whichever tab
  // was showing.
  layout->UpdateStrings();
  FitCaptions();
  UpdateCoins();
  UpdateAvatar();
  UpdateExp();
  CloseAllLayers(true);
  ShowMainLayer(-1, true);
}

void MainMenu::DownloadComplete(eDownloadStatus status, eDownloadType type, int packUid, int picUid) {
  for (TabList* list : GetLists()) list->DownloadComplete(status, type, packUid, picUid);
}
