#pragma once

// The game with a player who browses its menus, and a way to set up what that player has done before.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config_loader.h"
#include "data/profile.h"
#include "frontend/menu/main_menu.h"
#include "player/game.h"
#include "support/http_server.h"

class MenuRow;

class Menus : public Game {
 protected:
  // Packs of the packaged catalogue.
  static constexpr int kFlowers = 1, kForest = 2, kStillLife = 4;  // these come with the game
  static constexpr int kMeadow = 7;                                // free, with six pictures
  static constexpr int kWindAndRain = 8;                           // 20 coins
  static constexpr int kCrystals = 12;                             // 60 coins

  // `past` changes the profile and the configuration before the first tab is built.
  void LaunchAfter(const std::function<void()>& past, const Device& device = {});
  // A device whose content server has the shop's packs.
  Device Online();

  static Profile& Me() { return *Profile::GetInstance(); }
  static ConfigLoader& Config() { return *ConfigLoader::GetInstance(); }
  MainMenu& Menu() const { return *Scene().mainMenu; }

  // An unfinished puzzle of 24 pieces.
  static void LeaveUnfinished(int pack, int pic, float progress, int64_t ts);
  // These store a picture's files and return its number. The host tells the game of a photo.
  static int StorePhoto();
  static int ReceiveDaily(int64_t ts);
  // Copies of a shop pack, numbered from `firstUid`. No server has their files.
  static void AddShopPacks(int firstUid, int count, int category);

  // The open tab's listed rows, from the top. Reading them builds those that are out of view.
  std::vector<std::string> RowTitles() const;
  MenuRow* Row(const std::string& title) const;
  std::vector<int> PacksIn(const std::string& title) const;
  // As "pack/picture".
  std::vector<std::string> PicturesIn(const std::string& title) const;
  // What the visible labels at or below a node say.
  static std::vector<std::string> TextsOn(engine::Node* node);

  // Taps a picture's delete icon, then one of the two buttons.
  void AnswerDelete(int pack, int pic, const std::string& button);

 private:
  std::unique_ptr<HttpServer> contentServer;
};
