/*
 * Draws random values from the channels' curves, and loads and saves each channel as a group of
 * named curves. Each derived kind handles its base class's curves first and then adds one of its
 * own.
 */
#include "core/particles/emitter/channels.h"

#include "core/base/platform.h"

namespace particles {

float Channel1::GetMid(int step) const {
  const float value = GetValue(step);
  // The draw lies in [0, 1), so a value of 10 gives results from -5 up to 5.
  return value * Platform::rand_float() + value * -0.5f;
}

bool Channel1::Load(const engXmlNode* node, const BaseString<char>& name) { return base.Load(node, name); }

void Channel1::Save(engXmlNode* node, const BaseString<char>& name) const { base.Save(node, name); }

float Channel2::GetVariation(int step) const {
  return Platform::rand_float() * variation.GetValueOnCurve(static_cast<float>(step));
}

float Channel2::GetVariationMid(int step) const {
  const float spread = variation.GetValueOnCurve(static_cast<float>(step));
  // A spread of 10 and a draw of 0.25 give 20 * 0.25 - 10 = -5.
  return 2 * spread * Platform::rand_float() - spread;
}

bool Channel2::Load(const engXmlNode* node, const BaseString<char>& name) {
  return Channel1::Load(node, name) && variation.Load(node, name + "Variation");
}

void Channel2::Save(engXmlNode* node, const BaseString<char>& name) const {
  Channel1::Save(node, name);
  variation.Save(node, name + "Variation");
}

bool Channel3::Load(const engXmlNode* node, const BaseString<char>& name) {
  // The suffixes must match those in Save, or a saved channel would not load again.
  return Channel2::Load(node, name) && overLife.Load(node, name + "OverLife");
}

void Channel3::Save(engXmlNode* node, const BaseString<char>& name) const {
  Channel2::Save(node, name);
  overLife.Save(node, name + "OverLife");
}

}  // namespace particles
