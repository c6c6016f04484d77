/*
 * Looks up the pack of a product id, marks it as bought in both the profile and the configuration,
 * and saves before the menus and the statistics hear of it.
 */
#include "data/grant_pack.h"

#include "data/config_loader.h"
#include "data/game_services.h"
#include "data/profile.h"

void GrantPack(const std::string& productId, eBoughtType type) {
  if (productId.empty()) return;
  ConfigLoader& config = *ConfigLoader::GetInstance();
  // A copy: `productId` may belong to the screen that is about to close.
  const PuzzlePack pack = *config.GetPuzzlePackForSku(productId);
  if (pack.uid == -1 || pack.type != ePackType::Download) return;

  // One time stamp for all the records below, so that they agree.
  const int64_t now = engine::now();
  Profile& profile = *Profile::GetInstance();
  profile.AddPackToBought(pack.uid, now, type);
  config.SetPackBought(pack.uid, now);
  profile.UpdatePackAccessTime(pack.uid, now);
  config.PostBuyCheck();
  profile.Save();

  GameServices& services = GameServices::Get();
  services.ShowGrantedPack(pack.uid);
  services.SendBuyStat({pack.uid});
  services.SendEvent("packBought", {{"sku", pack.sku}, {"type", std::to_string(static_cast<int>(type))}});
}
