#pragma once

// The records of the content configuration other than packs. A name is that of the current language, and
// time stamps are seconds since the epoch.

#include <cstdint>
#include <string>
#include <vector>

#include "data/puzzle_pack.h"

struct CategoryItem {
  std::string GetNameForLang() const;

  int uid = -1;
  int availableCount = 0;
  int shopCount = 0;
  Translations names;
};

// An extra row of packs in the shop.
struct CustomRow {
  std::string GetName() const;

  Translations names;
  std::vector<int> packs;
  int position = 0;  // among the shop's rows
};

enum class eBadgeTypes { None = 0, New = 1, Best = 3, New1 = 4 };

// A badge on a pack's cover.
struct BadgeItem {
  bool InBadgeTime(int64_t t) const;

  int64_t fromTs = 0;
  int64_t toTs = 0;
  eBadgeTypes type = eBadgeTypes::None;
  int pack = -1;
};

// A background of the board.
struct BackgroundItem {
  // Null when the package has no such picture.
  engine::Sprite* GetSprite() const;
  engine::Sprite* GetThumb() const;

  int id = -1;
};

// A promotion of another game.
struct PromoItem {
  std::string GetDescriptionForLang() const;
  std::vector<std::string> GetPictureAddress() const;

  int uid = -1;
  int64_t fromTs = 0;
  int64_t toTs = 0;
  std::string linkIos;
  std::string linkAndroid;
  std::string pic;
  Translations descriptions;
};
