#pragma once

// Owns the content configuration and the table of packs, and keeps that table in step with the profile.
// A lookup never answers null: an unknown id gives a record whose own id is -1. Copy a pack to keep it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/config_records.h"
#include "data/puzzle_pack.h"
#include "engine/base/geometry.h"

class engXmlNode;

namespace engine::http {
struct Response;
}

class ConfigLoader {
 public:
  // Names the main configuration on the server and on the device.
  static constexpr int kFormatNumber = 3;

  static ConfigLoader* GetInstance();

  ConfigLoader() = default;
  ConfigLoader(const ConfigLoader&) = delete;
  ConfigLoader& operator=(const ConfigLoader&) = delete;

  // The files (config_files.cpp). The server's copy replaces the packaged one from the next start on.
  void Init();
  void Load();
  void LoadFromServer();
  void SaveLocal() {}
  static std::string GetLocalConfigPath();
  static std::string GetLocalPacksConfigPath();
  static bool IsLocalConfigPathExists();
  static void CleanupConfigFolder();

  // Lookups.
  const PuzzlePack* GetPuzzlePack(int uid) const;
  const PuzzlePack* GetPuzzlePackForSku(const std::string& sku) const;
  // Another pack of the same category that the player has yet to get.
  const PuzzlePack* GetRandomRelatedPuzzlePack(int uid) const;
  const CategoryItem* GetCategory(int uid) const;
  const std::vector<int>& GetInCategorySorting(int category) const;
  // Without a badge, its pack is -1 and its type None.
  const BadgeItem* GetBadgeItemForPack(int uid) const;
  const BackgroundItem* GetBackground(int id) const;
  bool IsFreePack(int uid) const;
  // The address of a file on each content server, in their order.
  std::vector<std::string> GetContentAddresses(const std::string& path) const;

  // Category 0 stands for all packs, except built-in ones that were never opened.
  void GetPacksNumberForCategory(int category, int* shopCount, int* availableCount) const;
  int GetPacksNumberForCategory(int category, bool shop) const;
  int GetAvailablePacksNum() const;
  int GetShopPacksNum() const;

  // Upkeep. The setters ignore an unknown pack.
  // Copies ownership, access times and download counts from the loaded profile.
  void PostProfileCheck();
  // Counts every category again.
  void PostBuyCheck();
  void SetPackAccessTime(int uid, int64_t time);
  void SetPackDownloads(int uid, int64_t count);
  void SetPackBought(int uid, int64_t time);
  void SortByDownloads();

  // The photo pack and the daily pack (config_pseudo_packs.cpp).
  void LoadCustomPack();
  void LoadDailyPack();
  // For a photo whose picture and thumbnail the host has stored under this id.
  void ExportCustomPuzzle(int64_t uid, int w, int h);
  void DeleteCustomPuzzle(int64_t uid);
  void DeleteDailyPuzzle(int64_t uid);
  // Deletes one puzzle at most, and says whether it did.
  bool DeleteOldDailyPuzzles();
  // Fetches today's puzzle unless the player has had it.
  void LoadDailyPuzzleFromServer();
  void LoadDailyXml(const std::string& date, bool restart);

  // The player's picture and the reminders (config_player.cpp).
  static std::string GetAvatarPath();
  // Once the picture is a day old: 1 asks the Java side for its address again, anything else fetches it.
  void CheckFBIcon(int n);
  void RegisterNotifications();

  int64_t settingsTs = 0;
  bool adVideo = true;
  bool adTJ = true;
  bool adSS = true;
  bool dailyPuzzle = true;
  engine::Size packFaceSize;

  std::map<int, PuzzlePack> packs;
  std::map<int, CategoryItem> categories;
  std::vector<int> categoryOrder;
  std::map<int, std::vector<int>> inCategoryOrder;
  std::vector<int> shopOrder;  // the most downloaded first
  std::vector<CustomRow> customRows;
  std::vector<BadgeItem> badges;
  std::vector<PromoItem> promos;
  std::vector<BackgroundItem> backgrounds;
  std::vector<std::string> packServers;  // base addresses of the content servers

 private:
  void ReadSettings(const engXmlNode& root);
  void ReadPromos(const engXmlNode& root);
  void ReadBadges(const engXmlNode& root);
  void ReadServers(const engXmlNode& root);
  void ReadSortings(const engXmlNode& root);
  void ReadCustomRows(const engXmlNode& root);
  void LoadPacks();
  void LoadBgs();
  static void RequestCompleted(const engine::http::Response& response);

  void DeletePuzzleOf(int packUid, int64_t uid);
  void DailyRequestCompleted(const std::string& date, const engine::http::Response& response);

  const PuzzlePack sentinelPack{};
  const CategoryItem sentinelCategory{};
  const BadgeItem sentinelBadge{};
  const BackgroundItem sentinelBackground{};
  const std::vector<int> emptySorting{};
  size_t dailyServerIndex = 0;
  std::string dailyDate;  // of the last request
};
