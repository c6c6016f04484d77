/*
 * Starts out hidden and faint, then swings its opacity between 120 and 150 until it is faded out.
 */
#include "frontend/menu/rows/row_arrow.h"

using engine::Ease;
namespace act = engine::act;

namespace {

constexpr float kPulseTime = 2;
constexpr float kFadeTime = 0.2f;
constexpr uint8_t kFirstOpacity = 30;

}  // namespace

bool RowArrow::init() {
  setOpacity(kFirstOpacity);
  setVisible(false);
  return initWithFile("gfx/ui/icons/RowArrow.png");
}

void RowArrow::Show() {
  // Without this, a second call would run another endless pulse on top of the first.
  stopAllActions();
  setVisible(true);
  runAction(act::repeatForever(act::sequence(act::fadeTo(kPulseTime, 120, Ease::SineOut),
                                             act::fadeTo(kPulseTime, 150, Ease::SineOut))));
}

void RowArrow::Hide() {
  stopAllActions();
  runAction(act::fadeOut(kFadeTime, Ease::SineOut));
}
