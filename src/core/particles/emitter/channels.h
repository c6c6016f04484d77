#pragma once

// The value sources of an effect. A channel has a base curve over the steps since the effect's start; the
// second kind adds a random spread, and the third a curve over each particle's life.

#include "core/particles/emitter/curve.h"

namespace particles {

inline constexpr float kPercent = 0.01f;

// What an editor shows of a curve. It limits no value and is not saved.
struct ValueRange {
  float min = 0;
  float max = 0;
};

class Channel1 {
 public:
  Channel1(float value, ValueRange range) : base{{0, value}}, baseRange(range) {}
  Channel1(const Channel1&) = default;
  Channel1& operator=(const Channel1&) = default;
  virtual ~Channel1() = default;

  float GetValue(int step) const { return base.GetValueOnCurve(static_cast<float>(step)); }
  // The value of a curve of percentages, as a factor.
  float GetValueKf(int step) const { return GetValue(step) * kPercent; }
  virtual float Get(int step) const { return GetValue(step); }
  // Random, within half the value on either side of 0.
  virtual float GetMid(int step) const;

  // False when one of the channel's elements is missing; those after it are not read.
  virtual bool Load(const engXmlNode* node, const BaseString<char>& name);
  virtual void Save(engXmlNode* node, const BaseString<char>& name) const;
  void Copy(const Channel1* other) { *this = *other; }

  Curve base;
  ValueRange baseRange;
};

class Channel2 : public Channel1 {
 public:
  Channel2(float value, ValueRange range) : Channel1(value, range) {}

  // Each of these draws one random number, with or without a variation. The first two spread upward from
  // the base, the others to both sides.
  float Get(int step) const override { return GetValue(step) + GetVariation(step); }
  float GetVariation(int step) const;
  float GetMid(int step) const override { return GetValue(step) + GetVariationMid(step); }
  float GetVariationMid(int step) const;

  bool Load(const engXmlNode* node, const BaseString<char>& name) override;
  void Save(engXmlNode* node, const BaseString<char>& name) const override;
  void Copy(const Channel2* other) { *this = *other; }

  Curve variation{{0, 0}};
  ValueRange variationRange{0, 2000};
};

class Channel3 : public Channel2 {
 public:
  Channel3(float value, ValueRange range, ValueRange overLifeRange)
      : Channel2(value, range), overLifeRange(overLifeRange) {}

  // The factor at a fraction of a particle's life.
  float GetKf(float t) const { return overLife.GetValueOnCurve(t) * kPercent; }

  bool Load(const engXmlNode* node, const BaseString<char>& name) override;
  void Save(engXmlNode* node, const BaseString<char>& name) const override;
  void Copy(const Channel3* other) { *this = *other; }

  Curve overLife{{0, 100}, {1, 100}};
  ValueRange overLifeRange;
};

}  // namespace particles
