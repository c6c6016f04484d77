#pragma once

// One pack of pictures. It knows where each of its files lies on the device and where it is fetched from, in
// the size that suits the screen; nothing else builds a pack's paths.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Sprite;
}

// The two packs that are built from the profile.
inline constexpr int CUSTOM_PACK_UID = 10000;
inline constexpr int DAILY_PACK_UID = 11000;

enum class ePackType { Builtin = 1, Download = 2, Custom = 3, Daily = 4 };

// By two-letter language code.
using Translations = std::map<std::string, std::string>;

struct PicInfo {
  // The size at which the picture rows show it.
  engine::Size CalculatePreviewSize() const;

  int n = -1;  // names its files and is its key everywhere
  int w = 0;   // pixels
  int h = 0;
  int relatedPack = -1;  // offered once it is solved

  bool operator==(const PicInfo&) const = default;
};

class PuzzlePack {
 public:
  std::string GetName() const;
  // A picture numbered -1 when the pack has no such picture.
  const PicInfo* GetPic(int n) const;
  // The last picture is followed by the first.
  int GetNextUid(int n) const;

  bool GetIsBought() const;
  // Playable from the pack rows.
  bool IsAvailable() const;
  // The photo pack and the daily pack.
  bool IsPseudoPack() const;
  bool IsFree() const;
  bool NeedShowInShop() const;
  bool NeedShowInLates() const;
  int64_t GetSortingTS() const;

  // In the package for a built-in pack, otherwise in the pack's folder.
  std::string GetLocalPicPath(int n) const;
  std::string GetLocalThumbPath(int n) const;
  std::string GetLocalPreviewPath() const;

  // The pack's folder among the player's files, without a closing separator.
  std::string GetLocalDir() const;
  std::string GetLocalArchivePath() const;
  // The boards of its unfinished puzzles. Makes the folder, so that the file can be written at once.
  std::string GetPackProfilePath() const;
  void CreateLocalDir() const;
  void DeletePackContent() const;

  // One address for each content server, in their order.
  std::vector<std::string> GetPicAddress(int n) const;
  std::vector<std::string> GetThumbAddress(int n) const;
  std::vector<std::string> GetArchiveAddress() const;
  std::vector<std::string> GetPreviewAddress() const;

  bool CheckPicturesDownloaded() const;
  // Null when the picture is not on the device.
  engine::Sprite* GetPuzzleSprite(int n) const;
  engine::Sprite* GetPuzzleThumbSprite(int n) const;
  engine::Sprite* GetPreviewSprite() const;

  int uid = -1;
  ePackType type = ePackType::Builtin;
  int category = 0;
  std::string price;  // the store's text
  int coinsprice = 0;
  std::string sku;
  int64_t downloads = 0;  // as the game server reports them
  int64_t ts = 0;
  bool bought = false;
  int64_t boughtTime = 0;
  int64_t accessTime = 0;  // 0 until the player opens it
  Translations names;
  std::vector<PicInfo> pics;

 private:
  std::string PicturePath(const std::string& name) const;
  std::vector<std::string> Addresses(const std::string& name) const;

  PicInfo sentinelPic;
};

// The key of a puzzle's board within "progresses" of its pack's progress file.
std::string SavedBoardKey(int pack, int pic);

// A file's name as it stands on a large screen, and with "-sd" on a small one.
std::string SizedForScreen(const std::string& name);
