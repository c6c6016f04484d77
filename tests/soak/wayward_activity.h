#pragma once

// A Java side that answers the game's requests late or never, and that calls the game unasked.

#include <functional>
#include <map>
#include <string>

#include "support/dice.h"
#include "support/rig.h"

class WaywardActivity {
 public:
  // Pictures of people are said to lie at `pictureUrl`.
  WaywardActivity(Rig& rig, Dice& dice, std::string pictureUrl)
      : rig(rig), dice(dice), pictureUrl(std::move(pictureUrl)) {}

  // Once a frame.
  void Act();

  bool allowsLogin = false;
  int entriesCalled = 0;

 private:
  void Answer(const RecordingActivity::Call& call);
  void CallUnasked();
  void SendFriends();
  void ImportPhoto();

  Rig& rig;
  Dice& dice;
  std::string pictureUrl;
  int frame = 0;
  std::multimap<int, RecordingActivity::Call> requests;  // by the frame of their answer
};
