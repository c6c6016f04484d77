#pragma once

// The background picker: a strip that slides in along the bottom of the level with a thumbnail of every
// board background, the current one first. A tap changes the board at once.

#include <vector>

#include "engine/scene/sprite.h"
#include "frontend/menu/kinetic_scroller.h"
#include "frontend/scene/layers_stack_child.h"

class MOXLayout;
class ThumbnailFrame;

class BgsSliderItem : public engine::Sprite {
 public:
  explicit BgsSliderItem(int backgroundId) : backgroundId(backgroundId) {}

  int GetBackgroundId() const { return backgroundId; }
  void MakeFrame(engine::Color4F color);

 private:
  int backgroundId;
  ThumbnailFrame* frame = nullptr;
};

class BgsSliderNode : public engine::Layer, public LayersStackChild {
 public:
  bool init() override;
  void Init();
  void update(float dt) override;

  void SelectItem(BgsSliderItem* item);

  const std::vector<BgsSliderItem*>& GetItems() const { return items; }
  MOXLayout* GetLayout() const { return layout; }

 private:
  bool OnTouchBegan(const engine::Touch& touch);
  void OnTouchMoved(const engine::Touch& touch);
  void OnTouchEnded(const engine::Touch& touch);
  void OnTouchCancelled();
  void CloseButtonClicked();

  void AddBackdrop();
  void AddThumbnails();
  void AddHeader();
  void FrameItems(int currentId);

  MOXLayout* layout = nullptr;
  std::vector<BgsSliderItem*> items;
  KineticScroller scroller{KineticScroller::Axis::Horizontal};
};
