#pragma once

// One pack on the whole screen: its name, all its pictures in a strip two high, and the buttons that suit
// its state. The player picks a picture of an own pack here, and takes, buys or wishes for one of the shop.

#include <vector>

#include "engine/scene/node.h"
#include "frontend/menu/menu_types.h"
#include "frontend/menu/tiles/tile_strip.h"
#include "frontend/scene/layers_stack_child.h"

class MOXLayout;
class PackInfoItem;
class PuzzlePack;
struct PicInfo;
enum class eDownloadStatus;
enum class eDownloadType;

class PackInfoLayer : public engine::Node, public LayersStackChild {
 public:
  bool init() override;
  // `origin` is the point that the view grows from. It is built at once for a `delay` of 0, by the caller's
  // RealInit for -1, and otherwise after that many seconds.
  void Init(int width, int height, int pack, ePreviewLineMode viewMode, engine::Vec2 origin, float delay);
  void RealInit();
  void update(float dt) override;
  void Disable() override;

  // Shrinks the view back to where it came from.
  void CloseAnim(float duration);
  // Fades the pictures back in, all but one, when the preview dialog has closed. `except` is only compared.
  void FadeMeOut(const engine::Node* except);
  // The pack's pictures have arrived, so the download button goes.
  void DisableButton();
  void DownloadComplete(eDownloadStatus status, eDownloadType type, int pack, int picUid);
  void SelectItem(PackInfoItem* item);

  std::vector<PackInfoItem*> GetItems() const;
  MOXLayout* GetLayout() const { return layout; }
  // Also the top bar and the pictures.
  ShownBoxes ScreenShows() const override;

 private:
  bool OnTouchBegan(const engine::Touch& touch);
  void OnTouchMoved(const engine::Touch& touch);
  void OnTouchEnded(const engine::Touch& touch);
  void OnTouchCancelled();

  void CloseButtonClicked();
  void BuyButtonClicked();
  void BuyCoinsButtonClicked();
  void DownloadButtonClicked();
  void WishButtonClicked();

  void BuildFrame();
  void BuildStrip(const PuzzlePack& pack);
  PackInfoItem* MakeItem(const PicInfo& picture, float delay) const;
  void ShowTitle(const PuzzlePack& pack);
  void ShowOwnerButtons(const PuzzlePack& pack);
  void ShowShopButtons(const PuzzlePack& pack);
  void SyncWishSprite();
  const PuzzlePack& GetPack() const;

  int viewWidth = 0;  // design units; also the content size
  int viewHeight = 0;
  int packUid = -1;
  ePreviewLineMode mode = ePreviewLineMode::Owned;
  engine::Vec2 from;
  MOXLayout* layout = nullptr;
  TileStrip strip{*this};
};
