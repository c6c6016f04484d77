#pragma once

// Everything the game remembers about the player. Screens read and write the members directly; a change
// reaches the file at the next Save.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/profile_records.h"
#include "engine/base/calendar.h"

class Profile {
 public:
  static Profile* GetInstance();

  Profile() = default;
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // The file (profile_file.cpp).
  static std::string GetProfilePath();
  static std::string GetBackupPath();
  // Falls back from the main file to the backup, and from that to a new player.
  void Load(bool fromBackup);
  // False when nothing was written: before Load, or on a full disk. The old file is then whole.
  // `boardWritten` tells whether the puzzle's board, saved just before at the same save point, reached the
  // disk: the Java side hears whether the whole save did.
  bool Save(bool boardWritten = true);
  std::string GetSaveString() const;

  // Experience (profile_levels.cpp). Outputs may be null: the fraction of the level done, the experience
  // that the level covers, and how much of that has been gained.
  void LoadLevelItems();
  int GetLevel(float* progress = nullptr, float* span = nullptr, float* into = nullptr) const;
  int GetLevelForExp(float experience, float* progress = nullptr, float* span = nullptr,
                     float* into = nullptr) const;

  // Packs.
  void AddPackToBought(int packUid, int64_t ts, eBoughtType type);
  // Outputs may be null.
  bool IsPackBought(int packUid, int64_t* ts = nullptr, eBoughtType* type = nullptr) const;
  bool IsPackAvailable(int packUid) const;
  void UpdatePackAccessTime(int packUid, int64_t ts);
  void AddToWishList(int packUid);
  void RemoveFromWishList(int packUid);
  bool IsPackInWishList(int packUid) const;

  // Unfinished puzzles. With `update`, a record of the same picture and size takes the progress and time.
  void AddOrUpdateProgress(int pack, int pic, int rows, int cols, float progress, int64_t ts, bool rotate,
                           eGameMode mode, bool update);
  // A record whose pack is -1 when there is none. Good until the list changes.
  PuzzleProgress* GetPuzzleProgress(int pack, int pic);
  // Forgetting a puzzle takes both: one drops the summary, the other the board in the pack's progress file.
  void DeleteProgress(int pack, int pic);
  void DeleteProgressFromPack(int pack, int pic);

  // Finished puzzles. With `check`, one finished before at this size and rotation keeps the better time,
  // and the time it had is returned; a new record gives -1.
  int64_t AddCompletedPuzzle(int pack, int pic, int rows, int cols, int64_t ts, int64_t time, bool rotate,
                             eGameMode mode, bool check);
  // The first two records at most; rows 0 stands for any size.
  std::vector<CompletedPuzzle> GetCompletedPuzzle(int pack, int pic, int rows, int cols) const;
  // Counts pictures, however often each was finished.
  int GetCompletedPuzzlesFromPack(int pack) const;
  void UpdateRotationForCompletedPuzzle(int pack, int pic, int rows, int cols);

  // Photo and daily puzzles. The sorts put the newest first. An id is the puzzle's picture number, an int
  // from 1; a new puzzle takes the next one, and once they are all given no further puzzle can be added.
  static constexpr int64_t kLastPictureNumber = 2'147'483'647;
  // The next number once every one has been given, in memory and in the file.
  static constexpr int64_t kNoPictureNumberLeft = kLastPictureNumber + 1;
  static bool IsPictureNumber(int64_t id) { return id >= 1 && id <= kLastPictureNumber; }
  void AddCustomPuzzle(int64_t id, int w, int h, int64_t ts);
  void SortCustomPuzzles();
  void RemoveCustomPuzzle(int64_t id);
  void AddDailyPuzzle(int64_t id, int w, int h, int64_t ts, int adv);
  void SortDailyPuzzles();
  void RemoveDailyPuzzle(int64_t id);

  // Seconds until 18:00 tomorrow and in three days. One that is too near to announce is not written.
  void GetDailyPuzzleNotificationTime(int64_t* tomorrowDelay, int64_t* inThreeDaysDelay) const;
  bool IsApplySettings() const;
  bool IsTimeAtNight(int64_t ts) const;

  // Reports (profile_reports.cpp).
  // The packs that were paid for, for the game server.
  std::string GetBoughtJson() const;
  std::string GetCompletedLevelsString() const;
  std::string GetFeedbackString() const;

  double coins = 0;
  double exp = 1;
  int hintsPic = 10;
  int hintsSquare = 5;
  int hintsRandom = 10;

  double statLevels = 0;  // puzzles finished
  double statPieces = 0;  // in those puzzles
  double statTime = 0;    // seconds spent on them
  double launchesNum = 0;
  double firstLaunchTime = static_cast<double>(engine::now());

  float soundVol = 0.8f;  // 0 to 1
  int bgNum = 1;
  static constexpr int kFirstBackground = 11;
  int bgPic = kFirstBackground;  // the id of the board's background
  // 1 once the tutorial of that kind has been shown.
  int t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0, t6 = 0, t7 = 0, t8 = 0;

  int64_t uid = 0;    // on the game server; 0 until it gives one
  std::string fbUid;  // on the social network; empty while logged out
  std::string fbName;
  std::string fbIcon;         // the address of the player's picture
  int64_t fbIconTime = 0;     // when that was last fetched
  int64_t fbMessageTime = 0;  // when the player was last invited to log in
  bool fbRedeemed = false;    // the bonus for the first login has been paid

  int64_t customUid = 1;            // the next photo puzzle's; past every recorded one
  int64_t dailyUid = 1;             // the next daily puzzle's; past every recorded one
  std::string prevDailyPuzzleTime;  // the date of the last one received

  std::vector<BoughtPack> boughtPacks;
  std::vector<PuzzleProgress> progresses;
  std::vector<CompletedPuzzle> completedPuzzles;
  std::vector<CustomPuzzle> custom;
  std::vector<DailyPuzzle> dailyPuzzles;
  std::vector<int> wishList;
  std::map<int, int64_t> accessTime;  // by pack
  std::map<int, int64_t> downloads;   // by pack, as of the last save

  // Only carried from one save to the next.
  double prevRouleteTime = 0;
  double incomeVideo = 0;
  double advCounter = 0;
  double pfLastTime = 0;
  int pfCompleted = 0;
  bool pfDisabled = false;
  bool ssAvailable = true;
  bool cpAvailable = true;
  int64_t interstNum = 0;
  int64_t configTime = 0;

  // Not saved.
  bool isLoaded = false;
  bool hasNewDailyPuzzle = false;
  bool videoAdAvailable = true;
  std::vector<LevelItem> levelItems;

 private:
  PuzzleProgress progressSentinel;
};
