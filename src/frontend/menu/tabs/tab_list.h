#pragma once

// The list in the main menu's tab area: rows stacked from the top and clipped to the area. The list scrolls
// up and down and each row sideways, and a drag goes to whichever it mostly follows; the wheel scrolls the
// list, and a sideways turn the row under the cursor. The four tabs differ in their rows and their spacing.

#include <array>
#include <vector>

#include "engine/scene/node.h"
#include "frontend/menu/kinetic_scroller.h"

class MenuRow;
enum class eDownloadStatus;
enum class eDownloadType;

struct ContentItem {
  MenuRow* node = nullptr;
  bool inList = false;  // false for a row with nothing to show: it is hidden and takes no place
  bool placed = false;  // it has had a place since it joined the list
};

class TabList : public engine::Layer {
 public:
  bool init() override;
  void update(float dt) override;

  // Builds the rows for an area of this size.
  void Init(engine::Size size);

  void Enable();
  void Disable();
  // A dormant list is hidden and still, and keeps its rows and its scroll position.
  void Hibernate();
  void WakeUp();

  // The rows that are in the list, from the top.
  std::vector<MenuRow*> GetListedRows() const;
  // A row in view waits to be built, or the rows slide to new places.
  bool IsComingIn() const;
  // Brings the pack row of a category to the top, as far as the list scrolls.
  void SlideToRow(int rowId, bool animated);
  void DownloadComplete(eDownloadStatus status, eDownloadType type, int packUid, int picUid);

 protected:
  struct Spacing {
    float rowGap = 0;
    float endMargin = 0;     // below the last row
    float topAllowance = 0;  // how far above the area a row still counts as in view
  };

  explicit TabList(Spacing spacing) : spacing(spacing) {}

  virtual void AddRows() = 0;
  // Null when there is no such row.
  virtual MenuRow* FindRow(int rowId) const;

  int GetRowWidth() const { return static_cast<int>(getContentSize().width); }
  bool IsEnabled() const { return enabled; }
  const std::vector<ContentItem>& GetContent() const { return content; }
  void AddRow(MenuRow* row, bool inList);
  void RemoveRows();
  // Lists the row if it has tiles, and hides it if not. False for a row that is not this list's.
  bool Relist(MenuRow* row);
  // Stacks the listed rows from the top, at once or with a slide.
  void Reorder(bool immediate);

 private:
  bool OnTouchBegan(const engine::Touch& touch);
  void OnTouchMoved(const engine::Touch& touch);
  void OnTouchEnded(const engine::Touch& touch);
  void OnTouchCancelled();
  void OnWheel(const engine::Wheel& turn);

  bool IsInView(const MenuRow* row, float y) const;
  void UpdateVisibility();
  void SlideRow(MenuRow* row, engine::Vec2 target, float duration, engine::Ease ease);
  void PauseUpdate(float duration);
  void UnpauseUpdate();

  Spacing spacing;
  std::vector<ContentItem> content;
  engine::Node* clip = nullptr;
  KineticScroller scroller{KineticScroller::Axis::Vertical, [this] { UpdateVisibility(); }};
  std::array<engine::Vec2, 5> recentMoves{};  // a ring of the finger's last moves, without their signs
  size_t nextMove = 0;
  int slides = 0;  // those under way; the scroller waits for them
  bool rowTookTouch = false;
  bool enabled = false;
};
