/*
 * Routes the engine's touches through overridable handlers to the layout, fits the layout's shared
 * groups to the window, and starts the entrance. The handlers and the entrance cope with a missing
 * layout, so a dialog may build its own some time after init, as the preview does. Whether a touch
 * is taken is decided when it begins, and moves and ends are checked again, since the dialog can
 * be disabled in between.
 */
#include "frontend/dialogs/generic_dialog.h"

#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

using engine::Ease;
using engine::Node;
using engine::Touch;
namespace act = engine::act;

namespace {

constexpr uint8_t kDimmerOpacity = 130;

// The place that the layout gave the group is read before the group is moved away, as it is where
// the slide ends. Only x changes: in a window 1000 wide the group starts at 2000. A layout without
// the group is skipped.
void SlideIn(Node* group, float delay, float duration) {
  if (!group) return;
  const engine::Vec2 home = group->getPosition();
  group->setPositionX(2 * engine::windowSize().width);
  group->runAction(act::sequence(act::delay(delay), act::moveTo(duration, home, Ease::SineInOut)));
}

}  // namespace

bool GenericDialog::init() {
  addTouchListener({
      .began = [this](const Touch& touch) { return OnTouchBeganInner(touch); },
      .moved = [this](const Touch& touch) { OnTouchMovedInner(touch); },
      .ended = [this](const Touch& touch) { OnTouchEndedInner(touch); },
      .cancelled = [this](const Touch&) { DropTouches(); },
  });
  return true;
}

void GenericDialog::Disable() {
  LayersStackChild::Disable();
  // Once the dialog is disabled, the end of a touch no longer reaches the layout, so a button held
  // at this moment would stay pressed.
  DropTouches();
}

void GenericDialog::BuildLayout(const char* name, std::initializer_list<std::string> excluded) {
  layout = MOXLayout::Create(name, excluded);
  addChild(layout);
  layout->RescaleForResolution("PIC_FADE", MOXSharedSettings::posScale);
  layout->SnapToCenter("GROUP_CENTER");
  layout->SnapToTop("GROUP_TOP");
  layout->SnapToLeft("GROUP_LEFT");
  layout->SnapToRight("GROUP_RIGHT");
}

void GenericDialog::WidenContent() {
  layout->RescaleForResolution("PIC_BG", MOXSharedSettings::posScale);
  layout->RepositionForResolution("GROUP_CONTENT", MOXSharedSettings::posScale);
}

void GenericDialog::AppearanceAnim(float delay, float duration, bool fade) {
  if (!layout) return;
  Node* dimmer = layout->GetLayoutItem("PIC_FADE");
  if (dimmer && fade) {
    dimmer->setOpacity(0);
    dimmer->runAction(act::sequence(act::delay(delay), act::fadeTo(duration, kDimmerOpacity, Ease::SineOut)));
  } else if (dimmer) {
    dimmer->setVisible(false);
  }
  // With no delay and a duration of 0.25, the right group moves from 0 to 0.25 seconds and the
  // content from 0.125 to 0.375. Any fitting of the groups has to be done before this, or the
  // slide would end at the old place.
  SlideIn(layout->GetLayoutItem("GROUP_CONTENT"), delay + duration / 2, duration);
  SlideIn(layout->GetLayoutItem("GROUP_RIGHT"), delay, duration);
}

bool GenericDialog::OnTouchBeganInner(const Touch& touch) {
  if (!enabled) return false;
  if (layout) layout->OnTouchBegan(touch.location);
  // An enabled dialog claims the touch whether or not it hit a button.
  return true;
}

void GenericDialog::OnTouchMovedInner(const Touch& touch) {
  if (enabled && layout) layout->OnTouchMoved(touch.location);
}

void GenericDialog::OnTouchEndedInner(const Touch& touch) {
  if (enabled && layout) layout->OnTouchEnded(touch.location);
}

void GenericDialog::DropTouches() {
  if (layout) layout->OnTouchCancelled();
}
