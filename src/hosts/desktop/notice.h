#pragma once

// The desktop host's plain messages: a card laid over whatever screen is open, where it covers none of the
// buttons, words and pieces that the screen must leave in view; near the foot of the window when it can,
// and smaller, narrower or with tighter margins where the screen leaves little room, though never below the
// main menu's tab names. Where even that finds no free place, it may lie as a slim bar along the window's
// top edge, over the screen's title; else it covers pictures rather than words, and words rather than
// buttons. A screen that slides, or brings in its rows one after another, is let come to rest before the
// card moves for it, once, and it does not move from under a mouse pointer that rests on it. It stops
// nothing: it goes with the next touch, which it keeps from the screen when it lands on the card, or after a
// while. A press on where it is going, or on where it showed a moment ago, counts as on the card, and so do
// the further clicks of a double or triple click; the player has not seen what lies there.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/scene/node.h"
#include "ui/layout/shown_boxes.h"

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
    // Why a file gives no photo: NoPicture, or one of these.
    PhotoMissing = 612,
    PhotoIsAFolder,
    PhotoUnreadable,
    PhotoCutShort,
    PhotoTooLong,        // "%1" is the longest side, in pixels
    PhotoTooManyPixels,  // "%1" is the most memory that reading may take, in megabytes
    PhotoFileTooLarge,   // "%1" is the largest file, in megabytes
    MakingPuzzle,
    PhotoEmpty,
    FeedbackNotWritten,
    SaveFailed = 640,
    SaveFailedAtClose,
    // Why a write failed, after the words of PhotoNotStored, FeedbackNotWritten or a save's.
    DiskFull,
    FolderLocked,
    FileLocked,
    DiskReadOnly,
    WriteRefused,  // "%1" is the system's words
    NoPhotoNumberLeft = 690,
  };

  // Takes the place of the notice that is showing. `detail` is a file's name or path, on a line of its own,
  // and `number` stands for "%1" in the words. The log gets the same words.
  static void Show(Message message, const std::string& detail = {}, const std::string& number = {});
  // The message followed by why the write failed, and the path that the player can mend below.
  static void ShowWriteFailure(Message message, const engine::files::WriteFailure& failure);
  // A notice with a turning clock, which stays until EndWork and passes every touch on, so that play goes
  // on. Other notices take its place for their time, and it comes back after them. With `now`, it takes the
  // place of the notice that is showing; without, it waits until that has gone.
  static void ShowWhileWorking(Message message, const std::string& detail, bool now);
  static void EndWork();

  Notice(Message message, const std::string& words, const std::string& detail, bool working);

  // Moves the card on when another screen comes, or what the screen must leave in view comes under it, once
  // the screen keeps still.
  void update(float dt) override;

 private:
  static void Put(Message message, const std::string& words, const std::string& detail, bool working);
  // Lays the card out with its words wrapped at that width, and that margin around them, in design units.
  void Build(float wrapWidth, float margin);
  // The height of the smallest letters on the card at scale 1.
  float SmallestLetters() const;
  // Picks the card's shape, scale and place.
  void Place();
  // Another screen has come since, or what it must leave in view under a place that was free.
  bool IsOutOfPlace() const;
  // In the world: on the card, where it is going, or where it showed a moment ago.
  bool IsAimedAt(engine::Vec2 point) const;
  bool IsPointedAt() const;
  // Keeps where the card shows now, and where it is going, as places that a click may still be aimed at
  // for that many seconds after the slide away.
  void LeaveTrace(float afterglow);
  engine::Vec2 RestingPosition() const;
  engine::Vec2 HiddenPosition() const;
  void SlideTo(engine::Vec2 position);
  void Appear();
  // `afterglow` as for LeaveTrace.
  void Leave(float afterglow);
  // Once it has left and no click may still be aimed at it.
  void Go();

  Message message;
  std::string words;
  std::string detail;
  bool working = false;
  engine::Rect place;            // in the world: the card where it rests
  std::uint64_t placedOver = 0;  // the serial of the screen of that place
  bool free = false;             // the place covered nothing when it was chosen
  ShownBoxes seen;               // what the screen must leave in view, at the last frame
  std::uint64_t seenOver = 0;    // and the serial of that screen
  float stillFor = 0;            // seconds since that last changed
  float waitedFor = 0;           // seconds that the card has been out of place
  float enteringFor = 0;         // of those, seconds that the screen has said it is still coming in
  bool atTop = false;            // laid out as a bar along the window's top edge
  bool sliding = false;
  bool leaving = false;
  bool hidden = false;  // it has slid out of the window
  float clock = 0;      // seconds since the card was made
  float readFor = 0;    // seconds on view, without those that a pointer rested on it
  struct Trace {
    engine::Rect box;  // in the world
    float until = 0;   // on the card's clock
  };
  std::vector<Trace> traces;  // where the card showed lately, and until when a click there is aimed at it
};
