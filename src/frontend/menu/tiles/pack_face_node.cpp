/*
 * Builds a pack's tile in layers: the cover at the bottom, a layout with the name and figures over
 * it, and in the shop modes a badge on top. Init stores what to show and schedules the build;
 * Build then reads the pack from the configuration. If the cover is not on the device, the layout
 * goes up all the same over a spinner, and UpdateSprite later adds just the cover. A special face
 * stops after its icon and has no layout.
 */
#include "frontend/menu/tiles/pack_face_node.h"

#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "frontend/menu/tiles/coin_price.h"
#include "online/download_manager.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_helpers.h"
#include "ui/mox_shared_settings.h"

namespace {

constexpr float kMorePuzzlesScale = 0.75f;
constexpr int kPrefabZ = 1;
constexpr int kBadgeZ = 2;

constexpr int kPriceBandWidth = 246;
constexpr int kPriceBandEnd = 216;
constexpr float kFreeTagX = -70;
constexpr float kFreeTagFill = 0.9f;  // the part of the tag that its word may take
constexpr float kFreeWordSqueeze = 0.8f;

// Each type goes with the name of its item in the badge layout. RenderBadge goes by this table
// both to show a badge and to leave out the others, so a new type needs a row here.
constexpr std::pair<eBadgeTypes, const char*> kBadges[] = {
    {eBadgeTypes::New, "New"}, {eBadgeTypes::New1, "New1"}, {eBadgeTypes::Best, "Best"}};

// The exclusions go in between parsing and rendering, so that the items named in `without` are
// already ruled out when the prefab is rendered.
MOXLayout* RenderPrefab(const char* layoutName, const char* prefabName,
                        const std::vector<const char*>& without) {
  auto* layout = engine::create<MOXLayout>();
  layout->Parse(layoutName);
  for (const char* name : without) layout->SetExclude(name);
  layout->Render(prefabName, false);
  return layout;
}

void ShowName(MOXLayout& prefab, const PuzzlePack& pack) {
  prefab.SetString("TEXT_NAME", pack.GetName())->ShrinkToWrapWidth();
}

}  // namespace

engine::Size PackFaceNode::GetFullSize() { return ConfigLoader::GetInstance()->packFaceSize * 0.5f; }

// A delay of 0 builds the tile at once, so the pack, the mode and the size must be set before
// BuildAfter.
void PackFaceNode::Init(int pack, ePackFaceMode faceMode, float delay, float scale) {
  packUid = pack;
  mode = faceMode;
  setContentSize(GetFullSize());
  setScale(scale);
  BuildAfter(delay);
}

// The kind is set first, because Init passes a delay of 0 and Build has to find it.
void PackFaceNode::InitSpecial(eRowItemSpecial kind, float scale) {
  special = kind;
  Init(-1, ePackFaceMode::Main, 0, scale);
}

void PackFaceNode::SetHeldBack(bool value) {
  heldBack = value;
  setVisible(!heldBack);
}

// A strip asks this before it shows or builds a tile, so its passes leave a face that is held back
// hidden.
bool PackFaceNode::IsInView(float stripWidth, float shift) const {
  return !heldBack && MenuTile::IsInView(stripWidth, shift);
}

// Before the build there is nothing to do, since Build looks for the cover itself. The check for a
// cover keeps a second one from being added, and keeps a special face, which has no pack, away
// from ShowCover.
void PackFaceNode::UpdateSprite() {
  if (IsBuilt() && !cover) ShowCover();
}

void PackFaceNode::Build() {
  // This must return before the lookup below, for a special face has the pack uid -1.
  if (special == eRowItemSpecial::MorePuzzles) {
    cover = engine::Sprite::fromFile("gfx/ui/icons/more_puzzles.png");
    cover->setScale(kMorePuzzlesScale);
    AddCentered(cover);
    Fade(cover);
    return;
  }

  const PuzzlePack& pack = *ConfigLoader::GetInstance()->GetPuzzlePack(packUid);
  if (!ShowCover()) {
    ShowSpinner();
    // Packs of other types get the spinner but no request. The -1 fills the place of a picture's
    // uid, as the cover belongs to the whole pack.
    if (pack.type == ePackType::Download) {
      DownloadManager::GetInstance()->StartDownload(eDownloadType::Cover, pack.GetPreviewAddress(),
                                                    pack.GetLocalPreviewPath(), packUid, -1);
    }
  }

  if (mode == ePackFaceMode::Main) return RenderNormalPrefab(pack);
  RenderShopPrefab(pack);
  RenderBadge();
}

// On failure `cover` stays null, which is what lets UpdateSprite try again later.
bool PackFaceNode::ShowCover() {
  cover = ConfigLoader::GetInstance()->GetPuzzlePack(packUid)->GetPreviewSprite();
  if (!cover) return false;

  RemoveSpinner();
  if (MOXSharedSettings::hiRes) cover->setScale(0.5f);
  AddCentered(cover);
  Fade(cover);
  return true;
}

void PackFaceNode::AddOverlay(MOXLayout* overlay, int z) {
  overlay->SetSizeByLevelItem("GROUP_BUYPREFAB");
  AddCentered(overlay, z);
}

void PackFaceNode::RenderNormalPrefab(const PuzzlePack& pack) {
  prefab = RenderPrefab("ShopPrefabs", "NormalItem", {"pattern4", "textPics19"});
  AddOverlay(prefab, kPrefabZ);

  const int completed = Profile::GetInstance()->GetCompletedPuzzlesFromPack(packUid);
  const int total = static_cast<int>(pack.pics.size());
  // With 24 pictures the corner reads "24" while none is solved, and "5/24" after five.
  prefab
      ->SetString("TEXT_CORNER",
                  completed < 1 ? std::to_string(total) : engine::format("%d/%d", completed, total))
      ->ScaleToWrapWidth();
  ShowName(*prefab, pack);
}

void PackFaceNode::RenderShopPrefab(const PuzzlePack& pack) {
  prefab = RenderPrefab("ShopPrefabs", "ShopItem", {"pattern6"});
  AddOverlay(prefab, kPrefabZ);

  prefab->SetString("TEXT_CORNER", std::to_string(pack.pics.size()));
  prefab->SetString("TEXT_DOWNLOADS", Defines::FormatNumber(pack.downloads));
  ShowName(*prefab, pack);
  UpdatePrice(pack);
}

void PackFaceNode::UpdatePrice(const PuzzlePack& pack) {
  if (pack.IsFree()) return ShowFreePrice();
  // The text is emptied first, so a pack that is not free but has a coin price below 1 shows no
  // price.
  prefab->SetString("TEXT_PRICE", "");
  if (pack.coinsprice >= 1) ShowCoinPrice(*prefab, pack.coinsprice, kPriceBandWidth, kPriceBandEnd);
}

void PackFaceNode::ShowFreePrice() {
  prefab->SetItemVisible("PIC_COIN", false);
  MOXLayoutLabel* word = prefab->SetString("TEXT_PRICE", LangManager::GetInstance()->GetWord("011"));
  engine::Node* tag = prefab->GetLayoutItem("PIC_PRICEBG");
  // With the anchor in the middle of its left edge, the tag stays put at kFreeTagX and grows only
  // to the right when it is stretched.
  tag->setAnchor({0, 0.5f});
  tag->setPositionX(kFreeTagX);

  const float tagWidth = tag->getContentSize().width;
  const float room = kFreeTagFill * tagWidth * tag->getScaleX();
  // Take a tag 100 wide at scale 1: the room is 90. A word of 120 is squeezed to 0.8, and the
  // tag's scale becomes 0.9 * 120 / 90 = 1.2, which makes it 120 wide.
  if (word->realSize.width > room) {
    word->setScaleX(kFreeWordSqueeze);
    tag->setScaleX(kFreeTagFill * word->realSize.width / room);
  }
  // Half the tag's final width leads to its middle, so this has to follow the stretching. In the
  // example above the word lands at -70 + 60 + 3 = -7.
  word->setPositionX(kFreeTagX + tagWidth * tag->getScaleX() / 2 + 3);
}

void PackFaceNode::RenderBadge() {
  const eBadgeTypes badge = ConfigLoader::GetInstance()->GetBadgeItemForPack(packUid)->type;
  std::vector<const char*> without{"pattern4"};
  bool known = false;
  // For Best, the names New and New1 join the exclusions and Best alone is left. A type that is
  // not in the table adds no overlay.
  for (const auto& [type, name] : kBadges) {
    if (type == badge) {
      known = true;
    } else {
      without.push_back(name);
    }
  }
  if (known) AddOverlay(RenderPrefab("Badges", "NormalItem", without), kBadgeZ);
}
