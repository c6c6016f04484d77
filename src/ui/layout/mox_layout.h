#pragma once

// A screen's nodes, built from a layout file (docs/layouts.md) and found again by their handles. A layout
// listens to nothing itself: its screen hands it the touches. An operation on a handle that names no item,
// or one of another kind, does nothing and returns null.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/node.h"
#include "ui/layout/mox_layout_button.h"
#include "ui/layout/mox_layout_items.h"
#include "ui/layout/mox_layout_progress_bar.h"

class engXml;
class engXmlNode;
class MOXLayoutEffect;

// Where children sit across a row (top, middle, bottom) or a column (left, middle, right).
enum class MOXArrangeMode { Start, Center, End };

class MOXLayout : public engine::Node {
 public:
  // The whole of a loaded layout file, less the items of these structural names. Never null.
  static MOXLayout* Create(const std::string& name, std::initializer_list<std::string> without = {});
  // One prefab of a loaded layout file. Never null.
  static MOXLayout* CreatePrefab(const std::string& name, const std::string& path, bool keepRootSize = false);

  // The same step by step: Parse, any number of SetExclude, one Render.
  void Parse(const std::string& name);
  void SetExclude(const std::string& name) { excludes.push_back(name); }
  void Render();
  // `path` is structural names joined by "/". The layout takes the prefab's size unless it keeps the root's.
  void Render(const std::string& path, bool keepRootSize);
  MOXLayout* Reset() { return this; }

  engine::Node* GetLayoutItem(const std::string& handle) const;
  template <typename Item>
  Item* Get(const std::string& handle) const {
    return dynamic_cast<Item*>(GetLayoutItem(handle));
  }
  MOXLayoutLabel* GetLabel(const std::string& handle) const { return Get<MOXLayoutLabel>(handle); }
  MOXLayoutButton* GetButton(const std::string& handle) const { return Get<MOXLayoutButton>(handle); }
  // In the order of building.
  const std::vector<engine::Ref<engine::Node>>& GetItems() const { return items; }

  void SetItemVisible(const std::string& handle, bool value);
  MOXLayoutLabel* SetString(const std::string& handle, const std::string& text);
  // Shows every label's row in the current language. Labels without a row go blank, for the screen to fill.
  void UpdateStrings();

  MOXLayoutButton* SetButtonCallback(const std::string& handle, MOXLayoutButton::Callback callback);
  // The handler takes the sender or nothing. The target is not retained.
  template <typename Target, typename Handler>
  MOXLayoutButton* SetButtonCallback(const std::string& handle, Target* target, Handler handler) {
    return SetButtonCallback(handle, [target, handler]([[maybe_unused]] MOXLayoutButton* sender) {
      if constexpr (std::is_invocable_v<Handler, Target*>) {
        (target->*handler)();
      } else {
        (target->*handler)(sender);
      }
    });
  }

  // Gives a picture item another picture, scaled to fit a box with its proportions kept. The box is the
  // item as it is shown now, unless both sides are given. Without `scaleUp`, a smaller picture leaves the
  // item's scale alone.
  void ReplaceSprite(const std::string& handle, const std::string& fileName, float width = -1,
                     float height = -1, bool scaleUp = true);
  void ReplaceSprite(const std::string& handle, engine::Sprite* picture, float width = -1, float height = -1,
                     bool scaleUp = true);
  // The bar gets there in five frames.
  MOXLayoutProgressBar* SetBarValue(const std::string& handle, float value, bool colorize);

  // Points are in the world. A callback is the last thing that happens, so it may close the screen.
  bool OnTouchBegan(engine::Vec2 point);  // whether a button took the touch
  bool OnTouchMoved(engine::Vec2 point);  // always true
  bool OnTouchEnded(engine::Vec2 point);  // whether a button was released
  // Releases the pressed buttons without firing them.
  void OnTouchCancelled();

  // To the window's middle, or to the middle of its top or bottom edge; left and right keep their y.
  void SnapToCenter(const std::string& handle);
  void SnapToTop(const std::string& handle);
  void SnapToBottom(const std::string& handle);
  void SnapToLeft(const std::string& handle);
  void SnapToRight(const std::string& handle);
  // Multiplies the item's scale.
  void RescaleForResolution(const std::string& handle, engine::Vec2 factors);
  void RescaleForResolution(const std::string& handle, float factor);
  // Spreads the item's children away from the middle of its right edge.
  void RepositionForResolution(const std::string& handle, engine::Vec2 factors);
  // Spreads the layout's own children away from its origin.
  void RepositionForResolution(engine::Vec2 factors);
  void AddPositionX(const std::string& handle, float x) { AddPositionXY(handle, x, 0); }
  void AddPositionY(const std::string& handle, float y) { AddPositionXY(handle, 0, y); }
  void AddPositionXY(const std::string& handle, float x, float y);
  // The layout takes the item's size, and the item moves to the origin.
  void SetSizeByLevelItem(const std::string& handle);

  // Of every item too, whatever alpha the file gave it.
  void setOpacity(uint8_t value) override;

  // Lines the node's visible children up, left to right or top to bottom, sizes the node to them and
  // returns its new length. `before` and `after` are the margins along the line, the other two those across
  // it. The node is no smaller than `minSize`, and no thicker than a positive `maxSize` allows. With
  // `fitParent`, a nine-slice or a button that holds the node is resized around it.
  static float RearrangeNodeHor(engine::Node* node, int spacing, int before, int after, int top, int bottom,
                                bool fitParent, engine::Size minSize, engine::Size maxSize,
                                MOXArrangeMode mode);
  static float RearrangeNodeVer(engine::Node* node, int spacing, int before, int after, int left, int right,
                                bool fitParent, engine::Size minSize, engine::Size maxSize,
                                MOXArrangeMode mode);

  // The forms of attributes: numbers joined by "|". A missing number is 0, or 255 in a colour.
  static engine::Vec2 ParsePoint(const std::string& text);
  static void ParsePoints(const std::string& text, engine::Vec2* first, engine::Vec2* second);
  static engine::Color3 ParseColor(const std::string& text, uint8_t* alpha);

 private:
  ~MOXLayout() override;

  static engXmlNode Find(const std::string& path, const engXmlNode& start);
  static void ApplyCommonParams(engine::Node* node, const MOXLayoutItem& record);
  static void ApplyRGBAParams(engine::Node* node, const MOXLayoutItem& record);

  void Build(const engXmlNode& element, engine::Size rootSize);
  void ParseNode(const engXmlNode& element);
  engine::Node* AddItem(const engXmlNode& element);
  engine::Node* AddSprite(const engXmlNode& element);
  MOXLayoutButton* AddButton(const engXmlNode& element);
  MOXLayoutGroup* AddGroup(const engXmlNode& element);
  MOXLayoutLabel* AddLabel(const engXmlNode& element);
  MOXLayoutEffect* AddEffect(const engXmlNode& element);
  MOXLayoutProgressBar* AddProgressBar(const engXmlNode& element);
  template <typename Item>
  Item* NewItem(const engXmlNode& element);
  void ParseCommonParams(const engXmlNode& element, MOXLayoutItem* record) const;
  engine::Vec2 ConvertPosition(engine::Vec2 point) const;
  void AddToLayout(engine::Node* node, const std::string& handle);

  std::string layoutName;
  std::shared_ptr<engXml> xml;
  std::vector<std::string> excludes;
  std::vector<engine::Node*> parentStack;        // the enclosing nodes while building, the layout first
  std::vector<engine::Ref<engine::Node>> items;  // held, so that a screen may remove one from the scene
  std::vector<MOXLayoutButton*> buttons;
  std::map<std::string, engine::Node*> handles;
};
