// The profile's file and its backup. Each record names its keys once, in the file's order, and that list
// serves both reading and writing.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "data/config_loader.h"
#include "data/game_services.h"
#include "data/json.h"
#include "data/profile.h"
#include "engine/files/files.h"
#include "engine/render/image.h"
#include "ui/lang_manager.h"

namespace files = engine::files;

namespace {

constexpr double kStartingCoins = 50;

// A count that is a double in memory and a whole number in the file.
struct Whole {
  double& value;
};

// A number that counts as absent outside its range.
template <typename T>
struct Bounded {
  T& value;
  T least;
  T most;
};
template <typename T>
Bounded(T&, T, T) -> Bounded<T>;

// The level adds experience up in ints, and the screens show coins as whole numbers.
constexpr double kMostExperience = std::numeric_limits<int32_t>::max();
constexpr double kMostCoins = 9007199254740992;  // 2^53: up to here a double holds every whole number
constexpr int kMostCells = 1000;         // of a puzzle's side; the screens multiply the two sides in ints
constexpr int kMostHints = 100'000'000;  // of a kind; far beyond what play gives
constexpr int64_t kLastPictureNumber = Profile::kLastPictureNumber;

struct AccessTime {
  int uid = 0;
  int64_t ts = 0;
};

struct DownloadCount {
  int uid = 0;
  int64_t count = 0;
};

// A key that is absent, or of another type, leaves its member as it is.
struct KeyReader {
  template <typename T>
  void operator()(const char* key, T& member) const {
    if constexpr (std::is_enum_v<T>) {
      member = static_cast<T>(json::Get(object, key, static_cast<int>(member)));
    } else {
      json::Read(object, key, &member);
    }
  }
  void operator()(const char* key, Whole member) const {
    if (int64_t value = 0; json::Read(object, key, &value)) member.value = static_cast<double>(value);
  }
  template <typename T>
  void operator()(const char* key, Bounded<T> member) const {
    T value{};
    if (json::Read(object, key, &value) && value >= member.least && value <= member.most)
      member.value = value;
  }

  const json::Value& object;
};

struct KeyWriter {
  template <typename T>
  void operator()(const char* key, const T& member) {
    object.Add(key, member);
  }
  void operator()(const char* key, Whole member) { object.Add(key, json::Truncate(member.value)); }
  // Play may have raised it past the bound, and beyond it the next start would lose it.
  template <typename T>
  void operator()(const char* key, Bounded<T> member) {
    object.Add(key, std::clamp(member.value, member.least, member.most));
  }

  json::Builder object;
};

void Keys(Profile& profile, auto&& key, bool withTutorials = true) {
  key("coins", Bounded{profile.coins, -kMostCoins, kMostCoins});
  key("lang", LangManager::currentLang);
  key("soundVol", profile.soundVol);
  key("bgNum", profile.bgNum);
  key("bgPic", profile.bgPic);
  key("prevRouleteTime", Whole{profile.prevRouleteTime});
  key("incomeVideo", profile.incomeVideo);
  key("launchesNum", Whole{profile.launchesNum});
  key("advCounter", Whole{profile.advCounter});
  key("pfLastTime", Whole{profile.pfLastTime});
  key("pfCompleted", profile.pfCompleted);
  key("pfDisabled", profile.pfDisabled);
  key("ssAvailable", profile.ssAvailable);
  key("interstNum", profile.interstNum);
  key("cpAvailable", profile.cpAvailable);
  key("firstLaunchTime", profile.firstLaunchTime);
  // Kept past the last picture number once that has been given, so that it is never given again.
  key("customUid", Bounded{profile.customUid, int64_t{1}, Profile::kNoPictureNumberLeft});
  key("dailyUid", Bounded{profile.dailyUid, int64_t{1}, Profile::kNoPictureNumberLeft});
  key("prevDailyPuzzleTime", profile.prevDailyPuzzleTime);
  key("fbUid", profile.fbUid);
  key("fbName", profile.fbName);
  key("fbIcon", profile.fbIcon);
  key("fbIconTime", profile.fbIconTime);
  key("exp", Bounded{profile.exp, 0.0, kMostExperience});
  key("statLevels", profile.statLevels);
  key("statPieces", profile.statPieces);
  key("statTime", profile.statTime);
  key("configTime", profile.configTime);
  key("uid", profile.uid);
  key("fbRedeemed", profile.fbRedeemed);
  key("hintsPic", Bounded{profile.hintsPic, 0, kMostHints});
  key("hintsSquare", Bounded{profile.hintsSquare, 0, kMostHints});
  key("hintsRandom", Bounded{profile.hintsRandom, 0, kMostHints});
  if (withTutorials) {
    key("t1", profile.t1);
    key("t2", profile.t2);
    key("t3", profile.t3);
    key("t4", profile.t4);
    key("t5", profile.t5);
    key("t6", profile.t6);
    key("t7", profile.t7);
    key("t8", profile.t8);
  }
  key("fbMessageTime", profile.fbMessageTime);
}

void Keys(BoughtPack& record, auto&& key) {
  key("uid", record.uid);
  key("ts", record.ts);
  key("type", record.type);
}

void PuzzleKeys(auto& record, auto&& key) {
  key("pack", record.pack);
  key("pic", record.pic);
  key("rows", Bounded{record.rows, 0, kMostCells});
  key("cols", Bounded{record.cols, 0, kMostCells});
}

void Keys(PuzzleProgress& record, auto&& key) {
  PuzzleKeys(record, key);
  key("progress", record.progress);
  key("ts", record.ts);
  key("rotate", record.rotate);
  key("mode", record.mode);
}

void Keys(CompletedPuzzle& record, auto&& key) {
  PuzzleKeys(record, key);
  key("rotate", record.rotate);
  key("mode", record.mode);
  key("ts", record.ts);
  key("time", record.time);
}

void PictureKeys(auto& record, auto&& key) {
  key("uid", Bounded{record.uid, int64_t{1}, kLastPictureNumber});
  // The picture rows and the puzzle's cut are sized in proportion, in ints.
  key("w", Bounded{record.w, 1, engine::kLongestImageSide});
  key("h", Bounded{record.h, 1, engine::kLongestImageSide});
  key("ts", record.ts);
}

void Keys(CustomPuzzle& record, auto&& key) { PictureKeys(record, key); }

void Keys(DailyPuzzle& record, auto&& key) {
  PictureKeys(record, key);
  key("adv", record.adv);
}

void Keys(AccessTime& record, auto&& key) {
  key("uid", record.uid);
  key("ts", record.ts);
}

void Keys(DownloadCount& record, auto&& key) {
  key("uid", record.uid);
  key("d", record.count);
}

template <typename Record>
std::vector<Record> ReadList(const json::Value& root, const char* key) {
  std::vector<Record> records;
  for (const json::Value& element : json::Elements(root, key)) {
    if (element.IsObject()) Keys(records.emplace_back(), KeyReader{element});
  }
  return records;
}

template <typename Record>
void WriteList(json::Builder& root, const char* key, std::vector<Record>& records) {
  if (records.empty()) return;
  json::Builder array = root.AddArray(key);
  for (Record& record : records) Keys(record, KeyWriter{array.AppendObject()});
}

template <typename Record>
int64_t LastUidOf(const std::vector<Record>& records) {
  return records.empty() ? 0 : std::ranges::max(records, {}, &Record::uid).uid;
}

// For a profile that still has its initial values.
void ReadProfile(const json::Value& root, Profile& profile) {
  profile.firstLaunchTime = static_cast<double>(engine::now());
  // The tutorial marks count only together with the first.
  Keys(profile, KeyReader{root}, json::Read(root, "t1", &profile.t1));

  for (const json::Value& element : json::Elements(root, "wishList")) {
    if (int uid = 0; json::Read(element, &uid)) profile.wishList.push_back(uid);
  }
  for (const auto& [uid, type, ts] : ReadList<BoughtPack>(root, "boughtPacks")) {
    profile.AddPackToBought(uid, ts, type);
  }
  profile.progresses = ReadList<PuzzleProgress>(root, "progresses");
  profile.completedPuzzles = ReadList<CompletedPuzzle>(root, "completedPuzzles");

  for (const auto& [uid, w, h, ts] : ReadList<CustomPuzzle>(root, "custom"))
    profile.AddCustomPuzzle(uid, w, h, ts);
  if (json::FindArray(root, "custom")) profile.SortCustomPuzzles();
  for (const auto& [uid, w, h, ts, adv] : ReadList<DailyPuzzle>(root, "dailyPuzzles")) {
    profile.AddDailyPuzzle(uid, w, h, ts, adv);
  }
  if (json::FindArray(root, "dailyPuzzles")) profile.SortDailyPuzzles();

  for (const auto& [uid, ts] : ReadList<AccessTime>(root, "accessTime")) profile.accessTime[uid] = ts;
  for (const auto& [uid, count] : ReadList<DownloadCount>(root, "downloads")) profile.downloads[uid] = count;

  // A next number that is damaged, or was saved at its bound, must not hand out a picture that is taken.
  profile.customUid = std::max(profile.customUid, LastUidOf(profile.custom) + 1);
  profile.dailyUid = std::max(profile.dailyUid, LastUidOf(profile.dailyPuzzles) + 1);
  // A background that is not in the list would leave the board bare.
  if (ConfigLoader::GetInstance()->GetBackground(profile.bgPic)->id == -1)
    profile.bgPic = Profile::kFirstBackground;
}

void WriteProfile(Profile& profile, json::Builder root) {
  Keys(profile, KeyWriter{root});

  if (!profile.wishList.empty()) root.AddArray("wishList").AppendAll(profile.wishList);
  WriteList(root, "boughtPacks", profile.boughtPacks);
  WriteList(root, "progresses", profile.progresses);
  WriteList(root, "completedPuzzles", profile.completedPuzzles);
  WriteList(root, "custom", profile.custom);
  WriteList(root, "dailyPuzzles", profile.dailyPuzzles);

  std::vector<AccessTime> accessTimes;
  for (const auto& [uid, ts] : profile.accessTime) accessTimes.push_back({uid, ts});
  WriteList(root, "accessTime", accessTimes);

  // The pack table has the latest counts from the server.
  std::vector<DownloadCount> counts;
  for (const auto& [uid, pack] : ConfigLoader::GetInstance()->packs) counts.push_back({uid, pack.downloads});
  WriteList(root, "downloads", counts);
}

}  // namespace

std::string Profile::GetProfilePath() { return files::writablePath() + "com.quenlor.tumbleharvest.txt"; }

// Misspelt, but that is the name which players' devices have.
std::string Profile::GetBackupPath() { return files::writablePath() + "com.quenlor.tumbleharvst_bak.txt"; }

std::string Profile::GetSaveString() const { return files::read(GetProfilePath()); }

void Profile::Load(bool fromBackup) {
  const std::string text = files::read(fromBackup ? GetBackupPath() : GetProfilePath());
  json::Document document;
  if (json::Parse(text, &document)) {
    ReadProfile(document, *this);
    if (!fromBackup) (void)files::write(GetBackupPath(), text);
    isLoaded = true;
    ConfigLoader::GetInstance()->SortByDownloads();
  } else if (!fromBackup) {
    Load(true);
  } else {
    coins = kStartingCoins;
    isLoaded = true;
  }
}

bool Profile::Save(bool boardWritten) {
  if (!isLoaded) return false;
  json::Document document;
  WriteProfile(*this, json::Builder(document));
  const bool written = json::WriteFile(GetProfilePath(), document);
  // Otherwise the player would leave, and lose what was played since the last good save, without a word.
  GameServices::Get().SaveEnded(written && boardWritten);
  return written;
}
