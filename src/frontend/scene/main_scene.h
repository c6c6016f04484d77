#pragma once

// The game's only scene and the hub of navigation: every screen is opened and closed here, and reaches
// the others through the slots. A closed screen stops taking input at once and is removed by a later
// update. The scene also carries the living backdrop behind the menus and the coin award.

#include "engine/scene/node.h"
#include "frontend/scene/layers_stack_container.h"
#include "level/level_types.h"

namespace engine {
class Sprite;
}

class BgsSliderNode;
class BuyHintDialog;
class DownloadDialog;
class EngParticlesNode;
class FriendsDialog;
class LevelLayer;
class LoadingDialog;
class MainMenu;
class MessageBoxDontBought;
class MessageBoxDownload;
class MessageBoxFB;
class MessageBoxNoPhotoNumber;
class MoneyDialog;
class PackInfoLayer;
class PreviewDialog;
class RateMeDialog;
class SettingsDialog;
class SplashLayer;
class StatDialog;
class TutorialLayer;
enum class eGameMode;
enum class ePreviewLineMode;

class MainScene : public engine::Scene, public LayersStackContainer {
 public:
  static inline MainScene* instance = nullptr;  // null until start-up has made the scene

  bool init() override;
  void update(float dt) override;

  // A Show does nothing while its screen is open and not closing, and a Close nothing while it is not open.
  void ShowSplashLayer();
  void CloseSplashLayer();
  void ShowMainMenu();
  void CloseMainMenu();
  // Removes every other screen at once. The level enables itself when its pieces are ready.
  void ShowLevel(int packUid, int picUid, int seed, int rows, int cols, bool rotate, eGameMode gameMode,
                 eInitMode initMode, bool newGame, int rewardCoins, int difficulty);
  void CloseLevel();
  // The view grows out of the point `from`, and unless `immediate` shrinks back into it.
  void ShowPackInfoLayer(int packUid, ePreviewLineMode mode, engine::Vec2 from);
  void ClosePackInfoLayer(bool immediate);
  // `from` is the tile that was tapped, or null.
  void ShowPreviewDialog(int packUid, int picUid, engine::Node* from);
  void ClosePreviewDialog();
  void ShowDownloadDialog(int packUid);
  void CloseDownloadDialog();
  void ShowMessageBoxDownload(int packUid);
  // The message has left the stack when this returns.
  void CloseMessageBoxDownload();
  void ShowMessageBoxDontBought(int packUid);
  void CloseMessageBoxDontBought();
  void ShowMessageFB();
  void CloseMessageFB();
  void ShowMessageNoPhotoNumber();
  void CloseMessageNoPhotoNumber();
  void ShowStatDialog();
  void CloseStatDialog();
  void ShowFriendsDialog();
  void CloseFriendsDialog();
  void ShowBuyHintDialog(eHintType type);
  void CloseBuyHintDialog();
  void ShowSettingsDialog();
  void CloseSettingsDialog();
  void ShowMoneyDialog();
  void CloseMoneyDialog();
  void ShowRateMeDialog();
  void CloseRateMeDialog();
  void ShowBgsSlider();
  void CloseBgsSlider();

  // These two lie above the stack, disable nothing and go at once.
  void ShowLoadingDialog();
  void CloseLoadingDialog();
  // Replaces the overlay that is showing.
  void ShowTutorialLayer(int kind);
  void HideTutorialLayer();

  void EnableLayer(engine::Node* layer);
  void EnableLastLayer() override;
  void DisableLastLayer(bool hide) override;
  void CloseLastLayer() override;

  // Refreshes the coin counters of the level and the main menu, where they are open.
  void UpdateCoins();
  void ShowMoneyEffect(float amount);

  void ShowBg();
  void HideBg();
  // `delta` is the finger's movement since its last event.
  void MoveParallax(engine::Vec2 delta);

  // The slots: null while the screen is not open. One that is closing stays in its slot until it is removed.
  LevelLayer* levelLayer = nullptr;
  MainMenu* mainMenu = nullptr;
  SplashLayer* splashLayer = nullptr;
  DownloadDialog* downloadDialog = nullptr;
  PreviewDialog* previewDialog = nullptr;
  SettingsDialog* settingsDialog = nullptr;
  MessageBoxDownload* messageBoxDownload = nullptr;
  MessageBoxDontBought* messageBoxDontBought = nullptr;
  PackInfoLayer* packInfoLayer = nullptr;
  LoadingDialog* loadingDialog = nullptr;
  MoneyDialog* moneyDialog = nullptr;
  RateMeDialog* rateMeDialog = nullptr;
  StatDialog* statDialog = nullptr;
  BgsSliderNode* bgsSlider = nullptr;
  FriendsDialog* friendsDialog = nullptr;
  BuyHintDialog* buyHintDialog = nullptr;
  TutorialLayer* tutorialLayer = nullptr;
  MessageBoxFB* messageBoxFB = nullptr;
  MessageBoxNoPhotoNumber* messageNoPhotoNumber = nullptr;

  // The backdrop, far to near.
  engine::Sprite* bgSprite = nullptr;
  EngParticlesNode* fireflies = nullptr;
  engine::Sprite* grassSprite = nullptr;

 protected:
  ~MainScene() override;

 private:
  enum class Below { Stays, Hides };

  template <typename Screen, typename... Args>
  bool Show(Screen*& slot, int z, Below below, Args... initArguments);
  void Close(engine::Node* screen, float delay = 0);
  void Remove(engine::Node* screen);

  void MakeDayBg();
  void RunAsteroid();
  void SetBgVisible(bool value);
};
