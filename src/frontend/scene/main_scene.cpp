/*
 * Opens, covers and removes the game's screens. Each kind has a slot for its current screen, and
 * the stack holds the order in which they lie. Show fills the slot, disables what is below and
 * pushes the new screen; Close only marks a screen and wakes those beneath it, and update calls
 * Remove once the delay is over. The loading dialog and the tutorial hint are children of the
 * scene but not on the stack, so they neither disable a screen nor wait to be closed.
 */
#include "frontend/scene/main_scene.h"

#include <algorithm>

#include "data/config_loader.h"
#include "data/profile.h"
#include "frontend/dialogs/buy_hint_dialog.h"
#include "frontend/dialogs/friends_dialog.h"
#include "frontend/dialogs/loading_dialog.h"
#include "frontend/dialogs/message_boxes.h"
#include "frontend/dialogs/money_dialog.h"
#include "frontend/dialogs/preview_dialog.h"
#include "frontend/dialogs/rate_me_dialog.h"
#include "frontend/dialogs/settings_dialog.h"
#include "frontend/dialogs/stat_dialog.h"
#include "frontend/menu/bgs_slider_node.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/scene/splash_layer.h"
#include "level/level_layer.h"
#include "level/tutorial_layer.h"
#include "online/download_dialog.h"

using engine::Ease;
using engine::Node;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr int kScreenZ = 10;
constexpr int kDialogZ = 20;
constexpr int kTutorialZ = 30;

constexpr float kPackViewGrowTime = 0.1f;
constexpr float kPackViewShrinkTime = 0.25f;

// Null for a null layer and for a node that is no LayersStackChild, so callers check the result
// unless they know the kind.
LayersStackChild* AsStacked(Node* layer) { return dynamic_cast<LayersStackChild*>(layer); }

bool IsClosing(Node* layer) {
  const LayersStackChild* stacked = AsStacked(layer);
  return stacked && stacked->IsMarkedForClose();
}

// A closing screen does not count as open, so a new one of its kind can come up while the old one
// lingers.
bool IsOpen(Node* screen) { return screen && !IsClosing(screen); }

// A slot that a newer screen of its kind has taken over keeps that one.
template <typename... Screens>
void ClearSlotOf(const Node* screen, Screens*&... slots) {
  ((slots = slots == screen ? nullptr : slots), ...);
}

// A saved board is of no use to a puzzle that starts afresh or is cut into other pieces.
void DropUnwantedProgress(int packUid, int picUid, int rows, int cols, bool newGame) {
  Profile* profile = Profile::GetInstance();
  const auto drop = [&] {
    profile->DeleteProgress(packUid, picUid);
    profile->DeleteProgressFromPack(packUid, picUid);
  };
  if (newGame) drop();
  const PuzzleProgress* saved = profile->GetPuzzleProgress(packUid, picUid);
  // A pack below 0 means that no board is saved. A board of 6 by 8 is dropped when the puzzle is
  // now cut 8 by 10, and kept when it is 6 by 8 again.
  if (saved->pack >= 0 && (saved->rows != rows || saved->cols != cols)) drop();
}

}  // namespace

MainScene::~MainScene() {
  // Another scene may have become the instance by now, and its pointer must stay.
  if (instance == this) instance = nullptr;
}

bool MainScene::init() {
  addKeyListener([](engine::Key) {});  // the back key does not leave the game
  MakeDayBg();
  // Without updates no closing screen would ever reach the end of its delay.
  scheduleUpdate();
  return true;
}

void MainScene::update(float dt) {
  // The index moves on only past a layer that stays. Removing one shifts the next into its place,
  // and a step there would skip it for this frame.
  for (size_t i = 0; i < layers.size();) {
    Node* layer = layers[i];
    if (!IsClosing(layer) || !AsStacked(layer)->IncCloseTimer(dt)) {
      ++i;
      continue;
    }
    // Checked before Remove, which sets the level's slot to null.
    if (layer == levelLayer) ShowBg();
    Remove(layer);
  }
}

// The stack. A closing screen lingers on it for a while, and must not shield the one below from being
// covered or uncovered in the meantime; so both reach down to the first screen that is not closing.

template <typename Screen, typename... Args>
bool MainScene::Show(Screen*& slot, int z, Below below, Args... initArguments) {
  if (IsOpen(slot)) return false;
  // If the slot held a closing screen, the new one takes it over. The old one is still on the
  // stack, where update finds it when its time comes.
  Screen* screen = slot = engine::create<Screen>();
  // Init is called if there are arguments for it or if it can be called with none. A screen that
  // has no Init is left as created.
  if constexpr (sizeof...(Args) > 0 || requires { screen->Init(); }) screen->Init(initArguments...);
  addChild(screen, z);
  // This must come before the push, or it would disable the new screen instead of the one it
  // covers.
  DisableLastLayer(below == Below::Hides);
  PushLayer(screen);
  EnableLastLayer();
  return true;
}

void MainScene::Close(Node* screen, float delay) {
  if (!screen) return;
  AsStacked(screen)->MarkForClose(delay);

  const auto place = std::find(layers.rbegin(), layers.rend(), screen);
  // Take the menu, the settings and a message box, from the bottom up. Closing the settings first
  // wakes nothing, as the box still covers the menu. Closing the box then passes over the
  // settings, which are closing, and enables the menu.
  const bool stillCovered = !std::all_of(layers.rbegin(), place, IsClosing);
  // A screen that is not on the stack must return here, for the loop below starts one past
  // `place`.
  if (place == layers.rend() || stillCovered) return;
  for (auto below = place + 1; below != layers.rend(); ++below) {
    // A closing screen on the way down becomes visible again for the rest of its delay, but takes
    // no input.
    EnableLayer(*below);
    if (!IsClosing(*below)) return;
  }
}

// The stack and the slots forget the screen before it leaves the scene, which may destroy it. A
// new slot has to join this list, or it would go on pointing at a screen that is gone.
void MainScene::Remove(Node* screen) {
  if (!screen) return;
  std::erase(layers, screen);
  ClearSlotOf(screen, levelLayer, mainMenu, splashLayer, downloadDialog, previewDialog, settingsDialog,
              messageBoxDownload, messageBoxDontBought, packInfoLayer, loadingDialog, moneyDialog,
              rateMeDialog, statDialog, bgsSlider, friendsDialog, buyHintDialog, tutorialLayer, messageBoxFB,
              messageNoPhotoNumber);
  screen->removeFromParent();
}

void MainScene::EnableLayer(Node* layer) {
  LayersStackChild* stacked = AsStacked(layer);
  if (!stacked) return;
  // The shared background goes whenever the level comes back to the top, for example after a pack
  // view, which had shown it.
  if (layer == levelLayer) HideBg();
  stacked->Enable();
  layer->setVisible(true);
}

void MainScene::EnableLastLayer() { EnableLayer(GetLastLayer()); }

void MainScene::DisableLastLayer(bool hide) {
  // Covers the closing screens at the top and the first one below them that is not closing, then
  // stops. Screens further down were dealt with when that one came up.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    LayersStackChild* stacked = AsStacked(*layer);
    if (!stacked) return;
    stacked->Disable();
    if (hide) (*layer)->setVisible(false);
    if (!stacked->IsMarkedForClose()) return;
  }
}

void MainScene::CloseLastLayer() { Remove(GetLastLayer()); }

// The screens.

void MainScene::ShowSplashLayer() { Show(splashLayer, kScreenZ, Below::Hides); }
void MainScene::CloseSplashLayer() { Close(splashLayer); }

void MainScene::ShowMainMenu() { Show(mainMenu, kScreenZ, Below::Stays); }
void MainScene::CloseMainMenu() { Close(mainMenu); }

void MainScene::ShowLevel(int packUid, int picUid, int seed, int rows, int cols, bool rotate,
                          eGameMode gameMode, eInitMode initMode, bool newGame, int rewardCoins,
                          int difficulty) {
  if (IsOpen(levelLayer)) return;
  HideBg();
  // The hint goes first, because HideTutorialLayer still calls the screen that it lies over, and
  // the loop below removes that screen.
  HideTutorialLayer();
  while (!layers.empty()) CloseLastLayer();

  // The unwanted board is gone before the level is initialised.
  DropUnwantedProgress(packUid, picUid, rows, cols, newGame);
  Profile::GetInstance()->UpdatePackAccessTime(packUid, engine::now());

  levelLayer = engine::create<LevelLayer>();
  levelLayer->Init(packUid, picUid, seed, rows, cols, rotate, gameMode, initMode, newGame, rewardCoins,
                   difficulty);
  // The loop above has emptied the stack, so there is nothing below to disable as in Show.
  addChild(levelLayer, kScreenZ);
  PushLayer(levelLayer);
}

void MainScene::CloseLevel() {
  ConfigLoader::GetInstance()->PostBuyCheck();
  Close(levelLayer);
}

void MainScene::ShowPackInfoLayer(int packUid, ePreviewLineMode mode, Vec2 from) {
  // Show would refuse a second view too, but by then the hint would be gone, and the lines after
  // it would shrink the open view to nothing and grow it again.
  if (IsOpen(packInfoLayer)) return;
  HideTutorialLayer();
  ShowBg();
  const engine::Size window = engine::windowSize();
  Show(packInfoLayer, kDialogZ, Below::Hides, static_cast<int>(window.width), static_cast<int>(window.height),
       packUid, mode, from, 0.0f);
  // The view starts as a point at `from` and reaches its full size at the origin in 0.1 seconds.
  packInfoLayer->setScale(0);
  packInfoLayer->setPosition(from);
  packInfoLayer->runAction(act::spawn(act::moveTo(kPackViewGrowTime, {}, Ease::SineOut),
                                      act::scaleTo(kPackViewGrowTime, 1, Ease::SineOut)));
}

void MainScene::ClosePackInfoLayer(bool immediate) {
  if (!packInfoLayer) return;
  // The delay equals the length of the animation, so the view is removed as it finishes shrinking.
  // An immediate close has a delay of 0 and is carried out by the next update.
  Close(packInfoLayer, immediate ? 0 : kPackViewShrinkTime);
  if (!immediate) packInfoLayer->CloseAnim(kPackViewShrinkTime);
}

void MainScene::ShowPreviewDialog(int packUid, int picUid, Node* from) {
  if (IsOpen(previewDialog)) return;
  HideTutorialLayer();
  Show(previewDialog, kDialogZ, Below::Hides, packUid, picUid, from);
}

void MainScene::ClosePreviewDialog() {
  if (!previewDialog) return;
  Close(previewDialog);
  // The dialog can still be asked for its source here, since Close only marks it. There is no pack
  // view when the preview was opened from elsewhere.
  if (packInfoLayer) packInfoLayer->FadeMeOut(previewDialog->GetSourceNode());
}

void MainScene::ShowDownloadDialog(int packUid) { Show(downloadDialog, kDialogZ, Below::Stays, packUid); }
void MainScene::CloseDownloadDialog() { Close(downloadDialog); }

void MainScene::ShowMessageBoxDownload(int packUid) {
  Show(messageBoxDownload, kDialogZ, Below::Stays, packUid);
}

void MainScene::CloseMessageBoxDownload() {
  if (!messageBoxDownload) return;
  Close(messageBoxDownload);
  // An update in which no time passes removes a box that has no delay within this call, along with
  // any other screen that is due.
  update(0);
}

void MainScene::ShowMessageBoxDontBought(int packUid) {
  Show(messageBoxDontBought, kDialogZ, Below::Stays, packUid);
}

void MainScene::CloseMessageBoxDontBought() { Close(messageBoxDontBought); }

void MainScene::ShowMessageFB() {
  // Show disables the stack only down to the first screen that is not closing, and the menu may
  // lie deeper, so it is disabled by name. If the box was already open, nothing changes.
  if (Show(messageBoxFB, kDialogZ, Below::Stays) && mainMenu) mainMenu->Disable();
}

void MainScene::CloseMessageFB() { Close(messageBoxFB); }

void MainScene::ShowMessageNoPhotoNumber() { Show(messageNoPhotoNumber, kDialogZ, Below::Stays); }
void MainScene::CloseMessageNoPhotoNumber() { Close(messageNoPhotoNumber); }

void MainScene::ShowStatDialog() { Show(statDialog, kDialogZ, Below::Hides); }
void MainScene::CloseStatDialog() { Close(statDialog); }

void MainScene::ShowFriendsDialog() { Show(friendsDialog, kDialogZ, Below::Hides); }
void MainScene::CloseFriendsDialog() { Close(friendsDialog); }

void MainScene::ShowBuyHintDialog(eHintType type) { Show(buyHintDialog, kDialogZ, Below::Stays, type); }
void MainScene::CloseBuyHintDialog() { Close(buyHintDialog); }

void MainScene::ShowSettingsDialog() { Show(settingsDialog, kDialogZ, Below::Hides); }
void MainScene::CloseSettingsDialog() { Close(settingsDialog); }

// Over a level the board stays visible behind the dialog; otherwise the screen below is hidden.
void MainScene::ShowMoneyDialog() { Show(moneyDialog, kDialogZ, levelLayer ? Below::Stays : Below::Hides); }

void MainScene::CloseMoneyDialog() {
  Close(moneyDialog);
  UpdateCoins();
}

void MainScene::ShowRateMeDialog() { Show(rateMeDialog, kDialogZ, Below::Stays); }
void MainScene::CloseRateMeDialog() { Close(rateMeDialog); }

void MainScene::ShowBgsSlider() { Show(bgsSlider, kDialogZ, Below::Stays); }
void MainScene::CloseBgsSlider() { Close(bgsSlider); }

void MainScene::ShowLoadingDialog() {
  // A plain null check is enough, as this dialog is never marked for close: CloseLoadingDialog
  // removes it at once and clears the slot.
  if (loadingDialog) return;
  loadingDialog = engine::create<LoadingDialog>();
  loadingDialog->Init();
  addChild(loadingDialog, kDialogZ);
}

void MainScene::CloseLoadingDialog() { Remove(loadingDialog); }

void MainScene::ShowTutorialLayer(int kind) {
  HideTutorialLayer();
  tutorialLayer = engine::create<TutorialLayer>();
  tutorialLayer->Init(kind);
  addChild(tutorialLayer, kTutorialZ);
  // The screen keeps a bare pointer to the hint, so its KeepInView can count the hint's boxes.
  if (LayersStackChild* screen = AsStacked(tutorialLayer->GetScreen())) screen->LayOver(tutorialLayer);
}

void MainScene::HideTutorialLayer() {
  if (!tutorialLayer) return;
  // The hint keeps its screen until it goes.
  if (LayersStackChild* screen = AsStacked(tutorialLayer->GetScreen())) screen->LayOver(nullptr);
  // By now the screen has let go of the hint. In the other order it would be left with a pointer
  // to a node that may be destroyed.
  Remove(tutorialLayer);
}

void MainScene::UpdateCoins() {
  // Either may be absent: starting a level, for one, removes a menu that is on the stack.
  if (levelLayer) levelLayer->UpdateCoins();
  if (mainMenu) mainMenu->UpdateCoins();
}
