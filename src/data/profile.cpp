// The profile's lists of records. They are short, so every lookup is a scan and the first match counts.

#include "data/profile.h"

#include <algorithm>
#include <cinttypes>
#include <functional>
#include <set>

#include "data/config_loader.h"
#include "data/json.h"
#include "data/local_time.h"
#include "engine/base/log.h"

namespace {

constexpr size_t kMostCompletedRecords = 2;  // of one size: turned and not

constexpr int kReminderHour = 18;
constexpr int64_t kShortestReminderDelay = 300;  // seconds
// Ten hours.
constexpr double kSettlingInTime = 36'000;       // seconds after the first launch
constexpr int kNightBegins = 22;
constexpr int kNightEnds = 9;

auto OfPicture(int pack, int pic) {
  return [=](const auto& record) { return record.pack == pack && record.pic == pic; };
}

auto OfPuzzle(int pack, int pic, int rows, int cols) {
  return [=](const auto& record) {
    return OfPicture(pack, pic)(record) && record.rows == rows && record.cols == cols;
  };
}

auto WithUid(int64_t uid) {
  return [=](const auto& record) { return record.uid == uid; };
}

// The pointer leads into the list itself, so it is good only until the list gains or loses a
// record. Null means no match.
template <typename List, typename Test>
auto* FindFirst(List& list, Test test) {
  const auto found = std::ranges::find_if(list, test);
  return found == list.end() ? nullptr : &*found;
}

template <typename List, typename Test>
void EraseFirst(List& list, Test test) {
  const auto found = std::ranges::find_if(list, test);
  if (found != list.end()) list.erase(found);
}

// A known uid leaves the list as it is. A pack that is bought a second time thus keeps its first
// time stamp and type.
template <typename Record>
void AddUnlessKnown(std::vector<Record>& list, const Record& record) {
  if (!FindFirst(list, WithUid(record.uid))) list.push_back(record);
}

}  // namespace

Profile* Profile::GetInstance() {
  // Never deleted, so it can still be used while other static objects are being destroyed at exit.
  static auto* instance = new Profile;
  return instance;
}

void Profile::AddPackToBought(int packUid, int64_t ts, eBoughtType type) {
  AddUnlessKnown(boughtPacks, {packUid, type, ts});
}

// Either output may be null, and both stay untouched when the pack is not bought.
bool Profile::IsPackBought(int packUid, int64_t* ts, eBoughtType* type) const {
  const BoughtPack* record = FindFirst(boughtPacks, WithUid(packUid));
  if (!record) return false;
  if (ts) *ts = record->ts;
  if (type) *type = record->type;
  return true;
}

bool Profile::IsPackAvailable(int /*packUid*/) const { return true; }

// The time is kept in the profile's map and also passed to the configuration, so that both hold
// the same one.
void Profile::UpdatePackAccessTime(int packUid, int64_t ts) {
  accessTime[packUid] = ts;
  ConfigLoader::GetInstance()->SetPackAccessTime(packUid, ts);
}

void Profile::AddToWishList(int packUid) {
  if (!IsPackInWishList(packUid)) wishList.push_back(packUid);
}

void Profile::RemoveFromWishList(int packUid) {
  EraseFirst(wishList, [=](int wished) { return wished == packUid; });
}

bool Profile::IsPackInWishList(int packUid) const { return std::ranges::count(wishList, packUid) > 0; }

// With `update` false a new record is added even if the puzzle has one already. An update changes
// just the progress and the time stamp; the rotation and the mode stay as they were first
// recorded.
void Profile::AddOrUpdateProgress(int pack, int pic, int rows, int cols, float progress, int64_t ts,
                                  bool rotate, eGameMode mode, bool update) {
  PuzzleProgress* record = update ? FindFirst(progresses, OfPuzzle(pack, pic, rows, cols)) : nullptr;
  if (!record) {
    progresses.push_back({pack, pic, rows, cols, progress, ts, rotate, mode});
    return;
  }
  engine::log("Update progress with ts %" PRId64, ts);
  record->progress = progress;
  record->ts = ts;
}

// Never null: a picture without progress gives a shared record whose pack is -1. That record is
// reset at every miss, so nothing a caller wrote into it carries over, and it must not be kept
// across calls.
PuzzleProgress* Profile::GetPuzzleProgress(int pack, int pic) {
  if (PuzzleProgress* record = FindFirst(progresses, OfPicture(pack, pic))) return record;
  progressSentinel = {.pack = -1};
  return &progressSentinel;
}

void Profile::DeleteProgress(int pack, int pic) { EraseFirst(progresses, OfPicture(pack, pic)); }

void Profile::DeleteProgressFromPack(int pack, int pic) {
  const PuzzlePack& record = *ConfigLoader::GetInstance()->GetPuzzlePack(pack);
  if (record.uid == -1) return;
  const std::string path = record.GetPackProfilePath();
  json::Document file;
  // A file that cannot be read as an object, even with non-finite numbers replaced, is left alone.
  if (!json::SalvageFile(path, &file)) return;
  // The file is written only if a board was really removed. An empty "progresses" that OpenObject
  // may have added does not reach the disk by itself.
  if (json::Builder(file).OpenObject("progresses").Remove(SavedBoardKey(pack, pic)))
    json::WriteFile(path, file);
}

// Keeps the best time and returns the one recorded before, or -1 for a new record. With 90 on
// record, a time of 75 stores 75 and returns 90, while 120 leaves 90 and returns 90. Turned and
// unturned games of one size have separate records. With `check` false a new record is always
// added.
int64_t Profile::AddCompletedPuzzle(int pack, int pic, int rows, int cols, int64_t ts, int64_t time,
                                    bool rotate, eGameMode mode, bool check) {
  const auto same = [=](const CompletedPuzzle& record) {
    return OfPuzzle(pack, pic, rows, cols)(record) && record.rotate == rotate;
  };
  CompletedPuzzle* record = check ? FindFirst(completedPuzzles, same) : nullptr;
  if (!record) {
    completedPuzzles.push_back({pack, pic, rows, cols, rotate, mode, ts, time});
    return -1;
  }
  const int64_t previous = record->time;
  record->time = std::min(previous, time);
  return previous;
}

std::vector<CompletedPuzzle> Profile::GetCompletedPuzzle(int pack, int pic, int rows, int cols) const {
  std::vector<CompletedPuzzle> found;
  for (const CompletedPuzzle& record : completedPuzzles) {
    // Zero rows stands for any size, and `cols` is then ignored.
    if (rows == 0 ? OfPicture(pack, pic)(record) : OfPuzzle(pack, pic, rows, cols)(record))
      found.push_back(record);
    if (found.size() == kMostCompletedRecords) break;
  }
  return found;
}

// Counts pictures, not records: one that was completed in three sizes counts once.
int Profile::GetCompletedPuzzlesFromPack(int pack) const {
  std::set<int> pictures;
  for (const CompletedPuzzle& record : completedPuzzles) {
    if (record.pack == pack) pictures.insert(record.pic);
  }
  return static_cast<int>(pictures.size());
}

void Profile::UpdateRotationForCompletedPuzzle(int pack, int pic, int rows, int cols) {
  if (CompletedPuzzle* record = FindFirst(completedPuzzles, OfPuzzle(pack, pic, rows, cols)))
    record->rotate = true;
}

void Profile::AddCustomPuzzle(int64_t id, int w, int h, int64_t ts) {
  AddUnlessKnown(custom, {id, w, h, ts});
}

void Profile::SortCustomPuzzles() {
  // Newest first, as in the pack that ConfigLoader builds.
  std::ranges::stable_sort(custom, std::greater(), &CustomPuzzle::ts);
  engine::log("CP sorted");
}

void Profile::RemoveCustomPuzzle(int64_t id) { EraseFirst(custom, WithUid(id)); }

void Profile::AddDailyPuzzle(int64_t id, int w, int h, int64_t ts, int adv) {
  AddUnlessKnown(dailyPuzzles, {id, w, h, ts, adv});
}

void Profile::SortDailyPuzzles() {
  std::ranges::stable_sort(dailyPuzzles, std::greater(), &DailyPuzzle::ts);
  engine::log("DP sorted");
}

void Profile::RemoveDailyPuzzle(int64_t id) { EraseFirst(dailyPuzzles, WithUid(id)); }

// An output is written only when its delay is long enough, so the caller has to set both
// beforehand. RegisterNotifications starts them at 0, which it takes as no reminder.
void Profile::GetDailyPuzzleNotificationTime(int64_t* tomorrowDelay, int64_t* inThreeDaysDelay) const {
  const int64_t now = engine::now();
  std::tm evening = LocalTime(now);
  evening.tm_hour = kReminderHour;
  evening.tm_min = 0;
  // Lets mktime work out whether daylight saving applies in the evening, which may differ from now
  // on the day the clocks change.
  evening.tm_isdst = -1;
  // Negative once the evening hour has passed. At 20:00 it is about -7,200, which makes tomorrow's
  // delay about 79,200 seconds, or 22 hours.
  const int64_t untilEvening = std::mktime(&evening) - now;

  const auto offer = [=](int days, int64_t* out) {
    const int64_t delay = untilEvening + days * kSecondsADay;
    if (delay > kShortestReminderDelay) *out = delay;
  };
  offer(1, tomorrowDelay);
  offer(3, inThreeDaysDelay);
}

// False during the first ten hours after the first launch.
bool Profile::IsApplySettings() const {
  return static_cast<double>(engine::now()) - firstLaunchTime > kSettlingInTime;
}

bool Profile::IsTimeAtNight(int64_t ts) const {
  const int hour = LocalTime(ts).tm_hour;
  // Joined by "or" because the night runs over midnight: 22, 23 and 0 to 8 are night hours, and 9
  // is not.
  return hour < kNightEnds || hour >= kNightBegins;
}
