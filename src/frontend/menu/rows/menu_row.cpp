/*
 * Builds a row when its delay and its place in the list's view call for it, and sorts the touches
 * on it into taps and scrolls. InitRow and SetInView both lead to RealInit, which empties the row
 * and has the subclass fill it through Render. The strip follows a touch from start to end, and
 * only the end decides between OnTap and OnTapMissed.
 */
#include "frontend/menu/rows/menu_row.h"

#include "frontend/menu/tiles/menu_tile.h"
#include "ui/layout/mox_layout.h"

using engine::Touch;

namespace {

constexpr float kHeaderX = 60;
constexpr float kLineX = -25;
constexpr float kCountGap = 20;  // between the title and the count

}  // namespace

bool MenuRow::init() {
  scheduleUpdate();
  return true;
}

void MenuRow::update(float /*dt*/) { strip.update(); }

void MenuRow::InitRow(int width, int height, float delay) {
  setContentSize({static_cast<float>(width), static_cast<float>(height)});
  setAnchor({0.5f, 0.5f});
  if (delay == 0) {
    RealInit();
  } else if (delay != kBuildWhenInView) {
    // A row that is out of view when the time is up stays unbuilt, and SetInView builds it when it
    // comes in.
    runAfter(delay, [this] {
      if (inView) BuildIfWaiting();
    });
  }
}

void MenuRow::RealInit() {
  strip.RemoveAll();
  removeAllChildren();
  // The old header has just been removed, and Render may add no new one, so SetHeaderCount must
  // find null here.
  header = nullptr;
  built = true;
  Render();
  if (!inView) strip.HideTiles();
}

void MenuRow::BuildIfWaiting() {
  if (!built) RealInit();
}

void MenuRow::SetInView(bool value) {
  setVisible(value);
  if (inView == value) return;
  inView = value;
  if (!inView) return strip.HideTiles();
  BuildIfWaiting();
  strip.CatchUp();
}

void MenuRow::Disable() {
  enabled = false;
  OnTouchCancelled();
}

bool MenuRow::OnTouchBegan(const Touch& touch) {
  if (!enabled || !contains(touch.location)) return false;
  strip.OnTouchBegan();
  return true;
}

void MenuRow::OnTouchMoved(const Touch& touch) { strip.OnTouchMoved(touch.delta()); }

void MenuRow::OnTouchEnded(const Touch& touch, float listTravel) {
  if (!strip.IsActive()) return;
  strip.OnTouchEnded();
  // Both the list and the strip must have stayed nearly still, or a scroll in either direction
  // would open a tile.
  if (listTravel < KineticScroller::kTapTravel && strip.IsTap()) {
    OnTap(touch.location);
  } else {
    OnTapMissed();
  }
}

void MenuRow::OnTouchCancelled() {
  if (!strip.IsActive()) return;
  strip.Stop();
  OnTapMissed();
}

void MenuRow::OnWheel(float notches) {
  if (enabled) strip.OnWheel(notches);
}

void MenuRow::AddHeader(HeaderSize size, float drop, const std::string& title, const std::string& count) {
  header = MOXLayout::CreatePrefab("ShopPrefabs",
                                   size == HeaderSize::Small ? "PacksRowHeader1" : "PacksRowHeader");
  header->setContentSize({});
  header->GetLayoutItem("GROUP_PACKSROW")->setPosition(0, 0);
  header->setPosition(kHeaderX, getContentSize().height - drop);
  addChild(header);

  engine::Node* line = header->GetLayoutItem("PIC_LINE");
  line->setAnchor({0, 0.5f});
  line->setPositionX(kLineX);
  // The line stretches rightwards from its left end to half the row's width: one 250 wide in a row
  // of 1000 is scaled by 2.
  line->setScaleX(getContentSize().width / 2 / line->getContentSize().width);

  MOXLayoutLabel* titleLabel = header->SetString("TEXT_TITLE", title);
  titleLabel->setPositionX(0);
  header->SetString("TEXT_TITLE2", count)->setPositionX(titleLabel->realSize.width + kCountGap);
}

void MenuRow::SetHeaderCount(const std::string& count) {
  if (header) header->SetString("TEXT_TITLE2", count);
}
