#pragma once

// A strip of items that the player drags sideways behind a window. When the finger lifts, the item nearest
// to the middle slides there, pops and is reported to the callback.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"

class HorizontalPickerItem : public engine::Node {
 public:
  explicit HorizontalPickerItem(engine::Node* animNode = nullptr) : animNode(animNode) {}

  void Init();
  void Select();
  void Deselect();
  // Pops the animated node after `delay` seconds.
  void AdditionalAnim(float delay);
  bool IsPointInside(engine::Vec2 world) const { return contains(world); }

 private:
  engine::Ref<engine::Node> animNode;
};

class HorizontalPicker : public engine::Node {
 public:
  using Callback = std::function<void(HorizontalPicker*)>;

  bool init() override;
  // Touches count within `width`; items show within `stencilWidth`, centred on it. Clears the callback.
  void Init(int width, int height, int stencilWidth);

  void SetCallback(Callback value) { callback = std::move(value); }
  void CallCallback();

  // `animNode` is what pops when the item is picked; it may be null.
  void AddItem(engine::Node* content, engine::Node* animNode);
  // A text with a puzzle piece before it.
  void AddDefaultItem(const std::string& text);
  const std::vector<HorizontalPickerItem*>& GetItems() const { return pickerItems; }
  int GetSelectedIndex() const { return selectedIndex; }

  bool IsPointInside(engine::Vec2 world) const { return contains(world); }
  // Past its limits the strip moves half as far. False when there are no items.
  bool MoveBy(float dx, float* speedOut, bool ignoreLimits);
  // Picks the item nearest to the middle, and reports when it has arrived there.
  void CentrizeItem();
  // Reports at once, and again on arrival unless that is skipped. Ignores an index of no item.
  void CentrizeItem(int index, bool skipEndCallback);

 private:
  bool OnTouchBegan(const engine::Touch& touch);
  void OnTouchMoved(const engine::Touch& touch);
  void OnTouchEnded(const engine::Touch& touch);
  void SlideTo(int index, bool reportArrival);
  float Middle() const;

  std::vector<HorizontalPickerItem*> pickerItems;
  engine::Node* clipNode = nullptr;
  Callback callback;
  int pickerWidth = 0;
  int pickerHeight = 0;
  int itemSpacing = 10;  // pixels between two items
  float leftLimit = 0;   // the range of the first item's x in which the strip moves freely
  float rightLimit = 0;
  int selectedIndex = 0;
  bool touchActive = false;
  bool pickerEnabled = false;
};
