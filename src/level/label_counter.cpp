/*
 * Moves a value in a straight line from one number to another and writes it on the label at each
 * step after the delay.
 */
#include "level/label_counter.h"

#include "ui/mox_helpers.h"
#include "ui/text/mox_font.h"

LabelCounter::LabelCounter(MOXFont* label, float from, float to, float duration, float delay,
                           const char* prefix, const char* suffix, bool asTime)
    : label(label),
      from(from),
      to(to),
      duration(duration),
      prefix(prefix),
      suffix(suffix),
      asTime(asTime),
      value(from),
      elapsed(-delay) {
  ShowValue();
}

void LabelCounter::update(float dt) {
  if (completed) return;
  elapsed += dt;
  if (elapsed < 0) return;
  // The end is set exactly, without overshoot. A duration of 0 completes here too, so the division
  // below is not reached.
  completed = elapsed >= duration;
  value = completed ? to : from + elapsed / duration * (to - from);
  ShowValue();
}

void LabelCounter::ShowValue() const {
  if (!label) return;
  const std::string number =
      asTime ? MOXHelpers::SecondsToFullTimeString(value) : std::to_string(static_cast<int>(value));
  label->SetString(prefix + number + suffix);
}
