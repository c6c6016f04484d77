// The lookups in the tables and their upkeep.

#include "data/config_loader.h"

#include <algorithm>
#include <functional>

#include "core/base/random.h"
#include "data/profile.h"

namespace {

constexpr int kAllCategories = 0;

// Serves const and non-const maps alike, and unlike operator[] never inserts an entry for an
// unknown key.
template <typename Map>
auto* FindIn(Map& map, int key) {
  const auto entry = map.find(key);
  return entry == map.end() ? nullptr : &entry->second;
}

template <typename Test>
int CountPacks(const std::map<int, PuzzlePack>& packs, Test test) {
  // std::invoke lets test be a lambda or a member function such as &PuzzlePack::IsAvailable.
  return static_cast<int>(
      std::ranges::count_if(packs, [&](const auto& entry) { return std::invoke(test, entry.second); }));
}

}  // namespace

ConfigLoader* ConfigLoader::GetInstance() {
  // Never deleted, so the records it hands out are not torn down with other statics at exit.
  static auto* instance = new ConfigLoader;
  return instance;
}

const PuzzlePack* ConfigLoader::GetPuzzlePack(int uid) const {
  const PuzzlePack* pack = FindIn(packs, uid);
  return pack ? pack : &sentinelPack;
}

const PuzzlePack* ConfigLoader::GetPuzzlePackForSku(const std::string& sku) const {
  for (const auto& [uid, pack] : packs) {
    // The map is walked by rising uid, so of two packs with one sku the lower uid is found.
    if (pack.sku == sku) return &pack;
  }
  return &sentinelPack;
}

const PuzzlePack* ConfigLoader::GetRandomRelatedPuzzlePack(int uid) const {
  const PuzzlePack* given = FindIn(packs, uid);
  if (!given) return &sentinelPack;

  std::vector<const PuzzlePack*> related;
  for (const auto& [otherUid, pack] : packs) {
    if (otherUid != uid && pack.category == given->category && !pack.GetIsBought()) related.push_back(&pack);
  }
  // An empty list must be caught first, as there is no index to draw from.
  return related.empty() ? &sentinelPack : related[RandomIndex(related.size())];
}

const CategoryItem* ConfigLoader::GetCategory(int uid) const {
  const CategoryItem* category = FindIn(categories, uid);
  return category ? category : &sentinelCategory;
}

const std::vector<int>& ConfigLoader::GetInCategorySorting(int category) const {
  const std::vector<int>* order = FindIn(inCategoryOrder, category);
  return order ? *order : emptySorting;
}

const BadgeItem* ConfigLoader::GetBadgeItemForPack(int uid) const {
  // The first badge listed for a pack wins. fromTs and toTs are not looked at, so whether it is
  // current is for the caller to check.
  const auto badge = std::ranges::find(badges, uid, &BadgeItem::pack);
  return badge == badges.end() ? &sentinelBadge : &*badge;
}

const BackgroundItem* ConfigLoader::GetBackground(int id) const {
  const auto background = std::ranges::find(backgrounds, id, &BackgroundItem::id);
  return background == backgrounds.end() ? &sentinelBackground : &*background;
}

bool ConfigLoader::IsFreePack(int /*uid*/) const { return false; }

std::vector<std::string> ConfigLoader::GetContentAddresses(const std::string& path) const {
  std::vector<std::string> addresses;
  // Joined as they stand, so the slash between them has to come from the server entry or from
  // path.
  for (const std::string& server : packServers) addresses.push_back(server + path);
  return addresses;
}

void ConfigLoader::GetPacksNumberForCategory(int category, int* shopCount, int* availableCount) const {
  if (category != kAllCategories) {
    *shopCount = GetPacksNumberForCategory(category, true);
    *availableCount = GetPacksNumberForCategory(category, false);
    return;
  }
  *shopCount = GetShopPacksNum();
  *availableCount =
      CountPacks(packs, [](const PuzzlePack& pack) { return pack.IsAvailable() && pack.NeedShowInLates(); });
}

int ConfigLoader::GetPacksNumberForCategory(int category, bool shop) const {
  return CountPacks(packs, [=](const PuzzlePack& pack) {
    return pack.category == category && (shop ? pack.NeedShowInShop() : pack.IsAvailable());
  });
}

int ConfigLoader::GetAvailablePacksNum() const { return CountPacks(packs, &PuzzlePack::IsAvailable); }

int ConfigLoader::GetShopPacksNum() const { return CountPacks(packs, &PuzzlePack::NeedShowInShop); }

void ConfigLoader::PostProfileCheck() {
  const Profile& profile = *Profile::GetInstance();
  for (auto& [uid, pack] : packs) {
    // Ownership is only ever added here: a pack already marked as bought stays so when the profile
    // does not list it.
    if (profile.IsPackBought(uid, &pack.boughtTime)) pack.bought = true;
  }
  for (const auto& [uid, time] : profile.accessTime) SetPackAccessTime(uid, time);
  for (const auto& [uid, count] : profile.downloads) SetPackDownloads(uid, count);
  // Until the server reports, or if it cannot be reached, the shop goes by the counts of the last run.
  if (!profile.downloads.empty()) SortByDownloads();
  PostBuyCheck();
}

void ConfigLoader::PostBuyCheck() {
  for (auto& [uid, category] : categories) {
    // A category with uid 0 gets the totals over all packs. The counts are a snapshot, which
    // SetPackBought does not refresh.
    GetPacksNumberForCategory(uid, &category.shopCount, &category.availableCount);
  }
}

void ConfigLoader::SetPackAccessTime(int uid, int64_t time) {
  if (PuzzlePack* pack = FindIn(packs, uid)) pack->accessTime = time;
}

void ConfigLoader::SetPackDownloads(int uid, int64_t count) {
  // Does not reorder the shop; that takes a call to SortByDownloads once the counts are in.
  if (PuzzlePack* pack = FindIn(packs, uid)) pack->downloads = count;
}

void ConfigLoader::SetPackBought(int uid, int64_t time) {
  PuzzlePack* pack = FindIn(packs, uid);
  if (!pack) return;
  pack->bought = true;
  pack->boughtTime = time;
}

void ConfigLoader::SortByDownloads() {
  shopOrder.clear();
  for (const auto& [uid, pack] : packs) {
    if (pack.NeedShowInShop()) shopOrder.push_back(uid);
  }
  // Stable, so equal counts keep the rising uid order of the map: packs 3, 5 and 8 with 10, 40 and
  // 10 downloads come out as 5, 3, 8. The call to at cannot throw, because each uid was just taken
  // from packs.
  std::ranges::stable_sort(shopOrder, std::greater(), [this](int uid) { return packs.at(uid).downloads; });
}
