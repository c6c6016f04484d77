#pragma once

// The desktop host's plain messages: a card at the foot of the window, over whatever screen is open, clear of
// the titles at the top. It stops nothing: it goes with the next touch, which it keeps from the screen when
// it lands on the card, or after a while.

#include <string>

#include "engine/scene/node.h"

class Notice : public engine::Node {
 public:
  // Each is its row of the language table.
  enum class Message {
    NoLogin = 600,
    NoVideo,
    FeedbackSaved,
    DropPhoto,
    NoPicture,
    PhotoNotStored,
    PhotoAdded,
    SaveFailed = 640,
    SaveFailedAtClose,
    NoPhotoNumberLeft = 690,
  };

  // Takes the place of the notice that is showing. `detail` is a file's name or path, on a line of its own.
  // The log gets the same words.
  static void Show(Message message, const std::string& detail = {});

  Notice(Message message, const std::string& detail);

 private:
  engine::Vec2 HiddenPosition() const;
  void Appear(float seconds);
  void Leave();

  bool leaving = false;
};
