/*
 * Keeps the rows in the order in which they were added, places the listed ones and shares input
 * between them and the scroller. Init has the subclass add its rows and then places them at once;
 * later changes go through Relist and Reorder, which slides the rows while the scroller is paused.
 * A touch is offered to the scroller and the visible rows alike, and the finger's recent moves
 * then decide which of them follows the drag. Whenever rows move, they are told whether they are
 * in view.
 */
#include "frontend/menu/tabs/tab_list.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/clipping_node.h"
#include "frontend/menu/rows/packs_row_node.h"
#include "frontend/scene/main_scene.h"

using engine::Ease;
using engine::Touch;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr float kReorderTime = 0.3f;
constexpr float kSlideTime = 0.1f;

float HeightOf(const engine::Node* row) { return row->getContentSize().height; }

}  // namespace

bool TabList::init() {
  addTouchListener({.began = [this](const Touch& touch) { return OnTouchBegan(touch); },
                    .moved = [this](const Touch& touch) { OnTouchMoved(touch); },
                    .ended = [this](const Touch& touch) { OnTouchEnded(touch); },
                    .cancelled = [this](const Touch&) { OnTouchCancelled(); }});
  addWheelListener([this](const engine::Wheel& turn) { OnWheel(turn); });
  return true;
}

void TabList::Init(engine::Size size) {
  setContentSize(size);
  clip = engine::create<engine::ClippingNode>(engine::Rect({}, size));
  addChild(clip);
  AddRows();
  Reorder(true);
  scheduleUpdate();
}

void TabList::update(float /*dt*/) { scroller.update(); }

void TabList::Enable() {
  enabled = true;
  for (const ContentItem& item : content) item.node->Enable();
}

void TabList::Disable() {
  enabled = false;
  OnTouchCancelled();
  for (const ContentItem& item : content) item.node->Disable();
}

void TabList::Hibernate() {
  OnTouchCancelled();
  setInputPaused(true);
  unscheduleUpdate();
  setVisible(false);
}

void TabList::WakeUp() {
  setInputPaused(false);
  scheduleUpdate();
  setVisible(true);
}

std::vector<MenuRow*> TabList::GetListedRows() const {
  std::vector<MenuRow*> rows;
  for (const ContentItem& item : content) {
    if (item.inList) rows.push_back(item.node);
  }
  return rows;
}

bool TabList::IsComingIn() const {
  return slides > 0 || std::ranges::any_of(content, [](const ContentItem& item) {
           return item.inList && item.node->isVisible() && !item.node->IsBuilt();
         });
}

void TabList::DownloadComplete(eDownloadStatus status, eDownloadType type, int packUid, int picUid) {
  for (const ContentItem& item : content) {
    if (auto* row = dynamic_cast<PacksRowNode*>(item.node))
      row->DownloadComplete(status, type, packUid, picUid);
  }
}

MenuRow* TabList::FindRow(int rowId) const {
  for (const ContentItem& item : content) {
    auto* row = dynamic_cast<PacksRowNode*>(item.node);
    if (row && row->GetCategory() == rowId) return row;
  }
  return nullptr;
}

void TabList::SlideToRow(int rowId, bool animated) {
  MenuRow* row = FindRow(rowId);
  const std::vector<MenuRow*> listed = GetListedRows();
  // FindRow may give null or a row that is hidden for want of tiles. Neither is among the listed
  // rows, so the call then does nothing.
  if (std::ranges::find(listed, row) == listed.end()) return;
  row->BuildIfWaiting();

  // In an area 1000 high, a row 300 high with its centre at 400 must rise by 1000 - 150 - 400 =
  // 450 to touch the top.
  const float toTop = getContentSize().height - HeightOf(row) / 2 - row->getPositionY();
  // The first row stands for the scroll position, so its distance to the upper bound is all that
  // the list can still rise.
  const float offset = std::min(toTop, scroller.GetUpperBound() - listed.front()->getPositionY());
  scroller.Stop();
  if (!animated) {
    scroller.MoveBy(offset, nullptr, true);
    return;
  }
  for (MenuRow* each : listed)
    SlideRow(each, each->getPosition() + Vec2(0, offset), kSlideTime, Ease::Linear);
  // The rows move by their own actions here, so the scroller has to wait until they arrive.
  PauseUpdate(kSlideTime);
}

void TabList::AddRow(MenuRow* row, bool inList) {
  row->setVisible(inList);
  clip->addChild(row);
  content.push_back({.node = row, .inList = inList});
}

void TabList::RemoveRows() {
  // The scroller and the list both refer to the rows, so both let go of them before the clip
  // removes them.
  scroller.Clear();
  content.clear();
  clip->removeAllChildren();
}

bool TabList::Relist(MenuRow* row) {
  const auto item = std::ranges::find(content, row, &ContentItem::node);
  if (item == content.end()) return false;
  item->inList = row->GetTileCount() > 0;
  // A row that leaves the list loses its place. When it returns, Reorder sets it straight down at
  // its target instead of sliding it from where it last stood.
  item->placed = item->placed && item->inList;
  row->setVisible(item->inList);
  return true;
}

void TabList::Reorder(bool immediate) {
  // A finger that is down keeps its drag, from the rows' new places.
  scroller.ClearItems();
  scroller.ForgetFling();
  const auto [width, height] = getContentSize();
  const MenuRow* first = nullptr;
  float top = height;
  for (ContentItem& item : content) {
    if (!item.inList) continue;
    MenuRow* row = item.node;
    const Vec2 target(width / 2, top - HeightOf(row) / 2);
    // A row that has just joined appears in its place, while the others slide to make room.
    if (immediate || !item.placed) {
      row->setPosition(target);
      row->SetInView(IsInView(row, target.y));
    } else {
      SlideRow(row, target, kReorderTime, Ease::SineOut);
    }
    item.placed = true;
    scroller.AddItem(row);
    if (!first) first = row;
    top -= HeightOf(row) + spacing.rowGap;
  }
  if (!first) return;

  // The list scrolls until its last row ends a margin above the bottom, and not at all when it already does.
  const float start = height - HeightOf(first) / 2;
  // The loop also subtracted a gap after the last row, which is given back here. Two rows of 600
  // with a gap of 30 in an area of 1000 leave top at -260, so the last row ends at -230. With a
  // margin of 10 the overhang is 240, and the first row's centre may go from 700 to 940.
  const float overhang = spacing.endMargin - (top + spacing.rowGap);
  scroller.SetBounds(start, start + overhang);
  if (!immediate) PauseUpdate(kReorderTime);
}

void TabList::SlideRow(MenuRow* row, Vec2 target, float duration, Ease ease) {
  // Both ends count, so a row that slides out of view stays in view until the slide is over.
  // UnpauseUpdate then settles it by its final position.
  row->SetInView(IsInView(row, row->getPositionY()) || IsInView(row, target.y));
  row->runAction(act::moveTo(duration, target, ease));
}

void TabList::PauseUpdate(float duration) {
  ++slides;
  scroller.SetUpdatePaused(true);
  runAfter(duration, [this] { UnpauseUpdate(); });
}

void TabList::UnpauseUpdate() {
  // Slides may overlap. If a second starts before the first ends, the count is 2, and only the
  // later end wakes the scroller.
  if (--slides > 0) return;
  scroller.SetUpdatePaused(false);
  UpdateVisibility();
}

bool TabList::IsInView(const MenuRow* row, float y) const {
  const float half = HeightOf(row) / 2;
  // The position is the row's centre, so a row counts as soon as any part of its height is inside.
  return y - half < getContentSize().height + spacing.topAllowance && y + half > 0;
}

void TabList::UpdateVisibility() {
  for (const ContentItem& item : content) {
    if (item.inList) item.node->SetInView(IsInView(item.node, item.node->getPositionY()));
  }
}

bool TabList::OnTouchBegan(const Touch& touch) {
  if (!enabled || !contains(touch.location)) return false;
  scroller.OnTouchBegan();
  recentMoves = {};
  nextMove = 0;
  rowTookTouch = false;
  for (const ContentItem& item : content) {
    // The loop does not stop at the first taker, so each visible row hears of the touch.
    if (item.node->isVisible() && item.node->OnTouchBegan(touch)) rowTookTouch = true;
  }
  return true;
}

void TabList::OnTouchMoved(const Touch& touch) {
  if (!scroller.IsActive()) return;
  const Vec2 delta = touch.delta();
  recentMoves[nextMove] = {std::abs(delta.x), std::abs(delta.y)};
  nextMove = (nextMove + 1) % recentMoves.size();
  const Vec2 way = std::accumulate(recentMoves.begin(), recentMoves.end(), Vec2());

  // Recent moves that add up to (30, 12) go to the rows, and a sum of (12, 30) does not. Because
  // signs are dropped, moves to and fro add up instead of cancelling out.
  if (way.x > way.y) {
    for (const ContentItem& item : content) item.node->OnTouchMoved(touch);
  }
  // A drag that no row took may move the list whatever its direction. During a slide the list must
  // not follow, since the actions are setting the rows' positions.
  scroller.OnTouchMoved(delta, slides == 0 && (way.y > way.x || !rowTookTouch));
  MainScene::instance->MoveParallax(delta);
}

void TabList::OnTouchEnded(const Touch& touch) {
  if (!scroller.IsActive()) return;
  scroller.OnTouchEnded();
  // A copy, because a tap may change the list.
  for (MenuRow* row : GetListedRows()) row->OnTouchEnded(touch, scroller.GetTravel());
}

void TabList::OnWheel(const engine::Wheel& turn) {
  if (!enabled || !contains(turn.cursor)) return;
  // Where the rows all fit, the wheel has only the row under the cursor to scroll.
  const bool listScrolls = scroller.CanScroll();
  if (listScrolls) scroller.OnWheel(turn.scroll);
  // For a turn of 2 with 1 sideways, the row gets 1 if the list scrolls and 3 if it does not.
  const float sideways = listScrolls ? turn.sideways : turn.scroll + turn.sideways;
  for (const ContentItem& item : content) {
    if (item.inList && item.node->isVisible() && item.node->contains(turn.cursor))
      item.node->OnWheel(sideways);
  }
}

void TabList::OnTouchCancelled() {
  // Disable and Hibernate call this whether or not a touch is under way.
  if (!scroller.IsActive()) return;
  scroller.Stop();
  for (const ContentItem& item : content) item.node->OnTouchCancelled();
}
