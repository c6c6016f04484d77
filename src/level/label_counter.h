#pragma once

// Counts a label from one number, or time, to another. The level-complete screen has one each for the
// coins, the experience and the time played.

#include <string>

class MOXFont;

class LabelCounter {
 public:
  // The label may be null, and is not owned. Times are in seconds.
  LabelCounter(MOXFont* label, float from, float to, float duration, float delay, const char* prefix,
               const char* suffix, bool asTime);

  void update(float dt);
  float GetValue() const { return value; }

 private:
  void ShowValue() const;

  MOXFont* label;
  float from;
  float to;
  float duration;
  std::string prefix;
  std::string suffix;
  bool asTime;
  float value;
  float elapsed;  // negative during the delay
  bool completed = false;
};
