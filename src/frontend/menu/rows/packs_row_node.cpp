/*
 * Fills a row with pack faces in evenly spaced slots. Render takes the uids from ChoosePacks,
 * makes faces until maxItems slots are taken, and derives the scroll range from the number of
 * slots. A held-back face is in the strip but takes up no slot, until MakeNewEffect reveals it and
 * Reorder moves the faces after it along. Scrolling moves the faces themselves, so update compares
 * the first one's position with the row's edges to choose the arrows.
 */
#include "frontend/menu/rows/packs_row_node.h"

#include <algorithm>

#include "core/particles/eng_particles_node.h"
#include "data/config_loader.h"
#include "engine/base/log.h"
#include "frontend/app/sound_manager.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/rows/row_arrow.h"
#include "frontend/menu/tabs/menu_shop_layer.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/scene/main_scene.h"
#include "online/download_manager.h"
#include "ui/lang_manager.h"
#include "ui/mox_helpers.h"
#include "ui/mox_shared_settings.h"

using engine::Ease;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr float kHeaderRoom = 50;
constexpr float kHeaderDrop = 20;
constexpr float kMargin = 20;        // before the first face and after the last
constexpr float kWideScreen = 1.2f;  // beyond this spread a row holds one face more
constexpr float kSlideTime = 0.1f;
constexpr float kRevealTime = 0.15f;
constexpr float kFireworkTime = 4;
constexpr int kFireworkZ = 10;

// The shop takes what NeedShowInShop admits. The main tab takes available packs, and its row of
// all categories also asks NeedShowInLates, so a pack can be in its category's row and not in that
// one.
bool BelongsInRow(const PuzzlePack& pack, ePackFaceMode mode, int category) {
  const bool allCategories = category == PacksRowNode::kAllCategories;
  if (!allCategories && pack.category != category) return false;
  if (mode == ePackFaceMode::Shop) return pack.NeedShowInShop();
  return pack.IsAvailable() && (!allCategories || pack.NeedShowInLates());
}

void SortNewestFirst(std::vector<const PuzzlePack*>& packs) {
  std::ranges::stable_sort(packs, std::greater{}, &PuzzlePack::GetSortingTS);
}

// The packs that `order` names go to the front, in that order; the others keep theirs.
void PutFirst(std::vector<const PuzzlePack*>& packs, const std::vector<int>& order) {
  // `next` is the end of the part already ordered, and the search starts there, so a uid named
  // twice moves once and an unknown one is skipped. With packs 5, 7, 9 and the order 9, 4, 5, the
  // 9 is rotated to the front, 4 is not found, and 5 follows, which gives 9, 5, 7.
  auto next = packs.begin();
  for (int uid : order) {
    const auto found = std::ranges::find(next, packs.end(), uid, &PuzzlePack::uid);
    if (found != packs.end()) next = std::rotate(next, found, found + 1);
  }
}

// Only a change starts a fade, or the pulse would begin again every frame.
void ShowArrow(RowArrow* arrow, bool show, bool* shown) {
  if (*shown == show) return;
  *shown = show;
  if (show) {
    arrow->Show();
  } else {
    arrow->Hide();
  }
}

}  // namespace

int PacksRowNode::HeightFor(float itemScale) {
  return static_cast<int>(PackFaceNode::GetFullSize().height * itemScale + kHeaderRoom);
}

void PacksRowNode::AddCustomItem(int packUid) {
  isCustom = true;
  customItems.push_back(packUid);
}

void PacksRowNode::SetCustomItems(const std::vector<int>& packUids) {
  // Set here as well as in AddCustomItem, so that an empty list gives an empty row and not the
  // packs of the category.
  isCustom = true;
  customItems.clear();
  for (int uid : packUids) AddCustomItem(uid);
}

void PacksRowNode::SetCustomNameAndSorting(const std::string& name, bool sortItems, bool countItems) {
  customName = name;
  sorting = sortItems;
  countCustom = countItems;
}

void PacksRowNode::Init(int width, int height, ePackFaceMode faceMode, int categoryUid, float delay) {
  mode = faceMode;
  category = categoryUid;
  InitRow(width, height, delay);
}

void PacksRowNode::update(float dt) {
  MenuRow::update(dt);
  // There are no arrows before Render has run, and a row without faces has nothing to measure them
  // by.
  if (firstFace) UpdateArrows();
}

std::vector<PackFaceNode*> PacksRowNode::GetFaces() const { return strip.GetTiles<PackFaceNode>(); }

void PacksRowNode::Render() {
  engine::log("Row real init");
  RenderHeader();

  // RealInit has removed the old faces, and AddFace takes the first new one only while this is
  // null.
  firstFace = nullptr;
  int slot = 0;
  for (int uid : ChoosePacks()) {
    // A face counts as beyond the row when its left edge is more than half a face past the right
    // edge. In a row of 1000 with faces 300 wide and 30 apart, slot 3 starts at 1010 and still
    // builds on a timer, while slot 4 at 1340 waits to come into view. The timers grow by one
    // kBuildStep per slot, so the faces appear one after another.
    const bool beyondRow = GetSlotX(slot) - GetFaceWidth() / 2 > getContentSize().width;
    auto* face = engine::create<PackFaceNode>();
    face->Init(uid, mode, beyondRow ? kBuildWhenInView : static_cast<float>(slot + 1) * kBuildStep,
               itemScale);
    face->SetHeldBack(uid == hiddenPack);
    AddFace(face, slot);
    // A held-back face leaves its slot to the next face, so the row shows no hole, and it does not
    // count towards maxItems.
    if (!face->IsHeldBack() && ++slot >= maxItems) break;
  }
  if (mode == ePackFaceMode::Main && category != kAllCategories) {
    auto* face = engine::create<PackFaceNode>();
    face->InitSpecial(eRowItemSpecial::MorePuzzles, itemScale);
    AddFace(face, slot++);
  }
  SetSlotCount(slot);
  AddArrows();
}

void PacksRowNode::RenderHeader() {
  // The category is looked up even for a row with its own name and items, so it must be one that
  // the config knows.
  const CategoryItem& item = *ConfigLoader::GetInstance()->GetCategory(category);
  int count = mode == ePackFaceMode::Main ? std::min(item.availableCount, maxItems) : item.shopCount;
  if (!customName.empty() && countCustom) count = static_cast<int>(customItems.size());

  AddHeader(itemScale < 1 ? HeaderSize::Small : HeaderSize::Large, kHeaderDrop,
            customName.empty() && !isCustom ? item.GetNameForLang() : customName,
            MOXHelpers::FillNumber(LangManager::GetInstance()->GetWord("007"), count));
}

std::vector<int> PacksRowNode::ChoosePacks() const {
  const ConfigLoader& config = *ConfigLoader::GetInstance();
  std::vector<const PuzzlePack*> packs;
  if (isCustom) {
    for (int uid : customItems) {
      // Uids that the config does not know are dropped here, though the header's count of custom
      // items still includes them.
      if (config.packs.contains(uid)) packs.push_back(config.GetPuzzlePack(uid));
    }
    if (sorting) SortNewestFirst(packs);
  } else {
    for (const auto& [uid, pack] : config.packs) {
      if (BelongsInRow(pack, mode, category)) packs.push_back(&pack);
    }
    SortNewestFirst(packs);
    // This comes after the sort by date, so the packs that the config names lead and the rest stay
    // newest first.
    PutFirst(packs, config.GetInCategorySorting(category));
  }

  std::vector<int> uids;
  for (const PuzzlePack* pack : packs) uids.push_back(pack->uid);
  return uids;
}

void PacksRowNode::AddFace(PackFaceNode* face, int slot) {
  face->setPosition(GetSlotX(slot), 0);
  strip.Add(face);
  if (!firstFace) firstFace = face;
}

float PacksRowNode::GetFaceWidth() const { return PackFaceNode::GetFullSize().width * itemScale; }

// The gaps are such that a whole number of faces fills the row.
float PacksRowNode::GetSlotX(int slot) const {
  const float across = (MOXSharedSettings::posScale.x > kWideScreen ? 4 : 3) + (itemScale < 1 ? 1 : 0);
  // What the faces and the two margins leave free is shared among the gaps. With three faces of
  // 300 in a row of 1000 the gap is (1000 - 940) / 2 = 30, so the slots start at 20, 350 and 680,
  // and the last face ends at 980, one margin from the edge.
  const float gap = (getContentSize().width - (GetFaceWidth() * across + 2 * kMargin)) / (across - 1);
  return kMargin + static_cast<float>(slot) * (GetFaceWidth() + gap);
}

void PacksRowNode::SetSlotCount(int count) {
  facesWidth = GetSlotX(count - 1) - kMargin + GetFaceWidth();
  // The two values are the first face's positions at the start and at the end of the scroll. Five
  // faces of 300 with gaps of 30 are 1620 wide, so in a row of 1000 the first one goes from 20
  // down to -640, where the last one ends at 980.
  strip.SetRange(kMargin, getContentSize().width - facesWidth - kMargin);
}

void PacksRowNode::AddArrows() {
  leftArrow = engine::create<RowArrow>();
  rightArrow = engine::create<RowArrow>();
  const float inset = rightArrow->getContentSize().width / 2;
  const float y = PackFaceNode::GetFullSize().height * itemScale / 2;
  leftArrow->setFlippedX(true);
  leftArrow->setPosition(inset, y);
  rightArrow->setPosition(getContentSize().width - inset, y);
  addChild(leftArrow);
  addChild(rightArrow);
  // The new arrows have not been shown yet. A flag left true from an earlier build would make
  // ShowArrow take its arrow for visible and do nothing.
  leftArrowShown = false;
  rightArrowShown = false;
}

void PacksRowNode::UpdateArrows() {
  const float start = firstFace->getPositionX();
  // In the example of SetSlotCount the first face starts at 20, so only the right arrow shows. At
  // -640 the faces end at 980, inside the row, and only the left one does.
  ShowArrow(leftArrow, start < 0, &leftArrowShown);
  ShowArrow(rightArrow, start + facesWidth > getContentSize().width, &rightArrowShown);
}

// The cast relies on AddFace being the one place that fills this strip. A tap between faces gives
// null, which SelectPack ignores.
void PacksRowNode::OnTap(Vec2 point) { SelectPack(static_cast<PackFaceNode*>(strip.TileAt(point))); }

void PacksRowNode::SelectPack(PackFaceNode* face) {
  if (!face) return;
  SoundManager::PlaySound(sndButtonClick);

  MainScene* scene = MainScene::instance;
  // This face stands for no pack, so it must be dealt with before the pack uid is used.
  if (face->GetSpecial() == eRowItemSpecial::MorePuzzles) {
    scene->mainMenu->ShopButtonClicked();
    scene->mainMenu->shopLayer->SlideToRow(category, false);
    return;
  }
  scene->ShowPackInfoLayer(face->GetPackUid(),
                           mode == ePackFaceMode::Main ? ePreviewLineMode::Owned : ePreviewLineMode::Shop,
                           face->toWorld(face->getContentSize().center()));
}

PackFaceNode* PacksRowNode::FindFace(int packUid) const {
  const std::vector<PackFaceNode*> faces = GetFaces();
  const auto found = std::ranges::find(faces, packUid, &PackFaceNode::GetPackUid);
  return found == faces.end() ? nullptr : *found;
}

void PacksRowNode::DownloadComplete(eDownloadStatus status, eDownloadType type, int packUid, int /*picUid*/) {
  if (status != eDownloadStatus::Finished || type != eDownloadType::Cover) return;
  if (PackFaceNode* face = FindFace(packUid)) face->UpdateSprite();
}

void PacksRowNode::MakeNewEffect(int packUid) {
  // The row may not have come into view yet, and then it has no face to reveal.
  BuildIfWaiting();
  PackFaceNode* face = FindFace(packUid);
  if (!face || !face->IsHeldBack()) return;

  auto* firework = EngParticlesNode::Create("finish_firework1");
  if (firework->instance) firework->instance->Stop();
  firework->setPosition(face->getPosition() + face->getContentSize().center());
  addChild(firework, kFireworkZ);

  // Cleared so that a later rebuild shows this pack like the others.
  hiddenPack = -1;
  face->SetHeldBack(false);
  face->RealInit();
  face->setScale(0);
  // The firework starts when the face has grown to full size, and its node is removed
  // kFireworkTime later.
  face->runAction(act::sequence(act::scaleTo(kRevealTime, itemScale, Ease::SineOut),
                                act::call([firework] { firework->Start(); }), act::delay(kFireworkTime),
                                act::call([firework] { firework->removeFromParent(); })));
  SoundManager::PlaySound(sndHint);
  // The face is no longer held back, so it now counts for a slot, and the faces from there on move
  // one to the right.
  Reorder();
}

void PacksRowNode::Reorder() {
  int slot = 0;
  for (PackFaceNode* face : GetFaces()) {
    // The slots are those of an unscrolled row, so a row that was scrolled slides back to its
    // start.
    if (!face->IsHeldBack()) face->runAction(act::moveTo(kSlideTime, {GetSlotX(slot++), 0}, Ease::SineOut));
  }
  SetSlotCount(slot);
  runAfter(kSlideTime, [this] { strip.CatchUp(); });
}
