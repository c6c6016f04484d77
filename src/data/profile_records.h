#pragma once

// The records in the player's profile. Time stamps are seconds since the epoch, and the numbers of the
// enumerations are what the saved files hold.

#include <cstdint>

// How a picture is cut.
enum class eGameMode { Jigsaw = 1 };

// How a pack was acquired.
enum class eBoughtType { Unknown = 1, Coins = 2, Free = 3 };

struct BoughtPack {
  int uid = 0;
  eBoughtType type = eBoughtType::Unknown;
  int64_t ts = 0;

  bool operator==(const BoughtPack&) const = default;
};

// The summary of an unfinished puzzle; its board is in the pack's progress file.
struct PuzzleProgress {
  int pack = 0;
  int pic = 0;
  int rows = 0;
  int cols = 0;
  float progress = 0;  // the fraction of pieces placed
  int64_t ts = 0;      // last saved
  bool rotate = false;
  eGameMode mode{};

  bool operator==(const PuzzleProgress&) const = default;
};

struct CompletedPuzzle {
  int pack = 0;
  int pic = 0;
  int rows = 0;
  int cols = 0;
  bool rotate = false;
  eGameMode mode{};
  int64_t ts = 0;    // first finished
  int64_t time = 0;  // the best, in seconds

  bool operator==(const CompletedPuzzle&) const = default;
};

// A puzzle from one of the player's photos.
struct CustomPuzzle {
  int64_t uid = 0;
  int w = 0;  // pixels
  int h = 0;
  int64_t ts = 0;

  bool operator==(const CustomPuzzle&) const = default;
};

struct DailyPuzzle {
  int64_t uid = 0;
  int w = 0;  // pixels
  int h = 0;
  int64_t ts = 0;
  int adv = 0;  // the pack offered once it is solved, or -1

  bool operator==(const DailyPuzzle&) const = default;
};

// A row of the experience table.
struct LevelItem {
  int level = 0;
  float exp = 0;  // at which the level begins

  bool operator==(const LevelItem&) const = default;
};
