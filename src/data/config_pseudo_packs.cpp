// The photo pack and the daily pack. The profile's lists are the truth, and the packs are rebuilt from them
// after every change.

#include <algorithm>
#include <functional>

#include "core/base/base64.h"
#include "core/xml/eng_xml.h"
#include "core/xml/xml_values.h"
#include "data/config_loader.h"
#include "data/game_services.h"
#include "data/local_time.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/net/http.h"
#include "engine/render/image.h"
#include "ui/mox_helpers.h"

namespace files = engine::files;
namespace http = engine::http;

namespace {

// DeleteOldDailyPuzzles drops a daily puzzle once it is older than this: 180 days of 86,400
// seconds, or 15,552,000 seconds.
constexpr int64_t kDailyPuzzleLife = 180 * kSecondsADay;

// Takes the records by value because it sorts them, so the profile's own list keeps its order. The
// newest comes first, and records with the same time stamp stay in the order of the list.
template <typename Record>
PuzzlePack MakePack(int uid, ePackType type, const char* name, std::vector<Record> records) {
  PuzzlePack pack;
  pack.uid = uid;
  pack.type = type;
  pack.names["en"] = name;
  pack.bought = true;
  std::ranges::stable_sort(records, std::greater(), &Record::ts);
  // The 64-bit record number is cut to the int that names a picture, so ExportCustomPuzzle and
  // DailyRequestCompleted check IsPictureNumber before they add a record.
  for (const Record& record : records)
    pack.pics.push_back({static_cast<int>(record.uid), record.w, record.h});
  pack.CreateLocalDir();
  return pack;
}

// Compares calendar days, not spans of 24 hours: at 00:10 a puzzle from 23:50 the evening before
// no longer counts. The year is compared too, because tm_yday starts again every January.
bool ArrivedToday(const DailyPuzzle& puzzle) {
  const std::tm arrival = LocalTime(puzzle.ts);
  const std::tm today = LocalTime(engine::now());
  return arrival.tm_yday == today.tm_yday && arrival.tm_year == today.tm_year;
}

std::string DecodeChild(const engXmlNode& root, const char* tag) {
  // Text() may give null, and an empty string is decoded in its place.
  const char* text = root.LastChild(tag).Text();
  return base64_decode(text ? text : "");
}

}  // namespace

void ConfigLoader::LoadCustomPack() {
  packs[CUSTOM_PACK_UID] =
      MakePack(CUSTOM_PACK_UID, ePackType::Custom, "Custom", Profile::GetInstance()->custom);
}

void ConfigLoader::LoadDailyPack() {
  packs[DAILY_PACK_UID] =
      MakePack(DAILY_PACK_UID, ePackType::Daily, "Daily", Profile::GetInstance()->dailyPuzzles);
}

void ConfigLoader::ExportCustomPuzzle(int64_t uid, int w, int h) {
  if (!Profile::IsPictureNumber(uid)) {
    engine::log("Custom puzzle %ld refused: it is not a picture number", static_cast<long>(uid));
    return;
  }
  Profile& profile = *Profile::GetInstance();
  // A number that is already in the list keeps its old record, with the old size and time. The
  // next free number moves on in either case: from 7, photo 7 makes it 8 and photo 20 makes it 21.
  profile.AddCustomPuzzle(uid, w, h, engine::now());
  // Also past a photo that was stored under a number of its own.
  profile.customUid = std::max(profile.customUid + 1, uid + 1);
  profile.Save();
  profile.SortCustomPuzzles();
  // MakePack copies the list, so the pack shows the new photo only after this call, and the tab
  // has to be refreshed after it.
  LoadCustomPack();
  GameServices::Get().ReinitCustomTab();
}

void ConfigLoader::DeleteCustomPuzzle(int64_t uid) {
  // The record leaves the list first, because DeletePuzzleOf saves the profile and the save must
  // no longer hold it.
  Profile::GetInstance()->RemoveCustomPuzzle(uid);
  DeletePuzzleOf(CUSTOM_PACK_UID, uid);
  LoadCustomPack();
}

// The number has to be a copy: DeleteOldDailyPuzzles passes it straight from the record that
// RemoveDailyPuzzle erases.
void ConfigLoader::DeleteDailyPuzzle(int64_t uid) {
  Profile::GetInstance()->RemoveDailyPuzzle(uid);
  DeletePuzzleOf(DAILY_PACK_UID, uid);
  LoadDailyPack();
}

// The files go last, so that the saved profile never names a picture that is gone.
void ConfigLoader::DeletePuzzleOf(int packUid, int64_t uid) {
  const int pic = static_cast<int>(uid);
  Profile& profile = *Profile::GetInstance();
  // Progress is kept in two places: the profile's list in memory, and the pack's own file of saved
  // boards.
  profile.DeleteProgress(packUid, pic);
  profile.DeleteProgressFromPack(packUid, pic);
  profile.Save();

  const PuzzlePack& pack = *GetPuzzlePack(packUid);
  // A uid of -1 marks a pack that was not found. The progress is gone and saved by then, and just
  // the files are skipped.
  if (pack.uid == -1) return;
  files::removeFile(pack.GetLocalPicPath(pic));
  files::removeFile(pack.GetLocalThumbPath(pic));
}

// Deletes at most one puzzle a call and tells whether it did, so clearing several takes repeated
// calls until the result is false.
bool ConfigLoader::DeleteOldDailyPuzzles() {
  const std::vector<DailyPuzzle>& puzzles = Profile::GetInstance()->dailyPuzzles;
  const int64_t oldestKept = engine::now() - kDailyPuzzleLife;
  const auto old =
      std::ranges::find_if(puzzles, [=](const DailyPuzzle& puzzle) { return puzzle.ts < oldestKept; });
  if (old == puzzles.end()) return false;
  // The deletion erases from the list that was searched, so `old` must not be used after it.
  DeleteDailyPuzzle(old->uid);
  return true;
}

void ConfigLoader::LoadDailyPuzzleFromServer() {
  if (!dailyPuzzle) return;
  const Profile& profile = *Profile::GetInstance();
  const std::string today = MOXHelpers::GetDDMMYYYY();
  // DailyRequestCompleted sets this date only once a puzzle is stored, so a failed request can be
  // repeated on the same day.
  if (today == profile.prevDailyPuzzleTime) {
    engine::log("Daily puzzle not ready");
    return;
  }
  if (std::ranges::none_of(profile.dailyPuzzles, ArrivedToday)) LoadDailyXml(today, true);
}

void ConfigLoader::LoadDailyXml(const std::string& date, bool restart) {
  // Without a restart the request goes to the server that the index already points at. An index
  // past the last server sends nothing.
  if (restart) dailyServerIndex = 0;
  dailyDate = date;
  if (dailyServerIndex >= packServers.size()) return;
  // Each request keeps its own date, since one may still be under way at midnight.
  http::send({.url = packServers[dailyServerIndex] + "daily/" + SizedForScreen(dailyDate + ".xml")},
             [this, date](const http::Response& response) { DailyRequestCompleted(date, response); });
}

void ConfigLoader::DailyRequestCompleted(const std::string& date, const http::Response& response) {
  Profile& profile = *Profile::GetInstance();
  // Every press of the daily tab asks again until the first reply is in.
  if (!response.succeeded || date == profile.prevDailyPuzzleTime) return;
  engXml document;
  if (!document.Parse(response.body)) return;

  const engXmlNode& root = document.Root();
  const PuzzlePack& pack = *GetPuzzlePack(DAILY_PACK_UID);
  // The number is used here but moves on only after the record is added. A reply that fails
  // halfway leaves it free, and the next attempt writes over the same files.
  const int pic = static_cast<int>(profile.dailyUid);
  // Once every number is given, a new puzzle could only take the place of one that is kept.
  if (pack.uid == -1 || !Profile::IsPictureNumber(profile.dailyUid) ||
      !files::write(pack.GetLocalPicPath(pic), DecodeChild(root, "img")) ||
      !files::write(pack.GetLocalThumbPath(pic), DecodeChild(root, "thumb"))) {
    return;
  }
  // Read back from the disk, which shows that the stored file can be decoded and gives the width
  // and height for the record.
  const std::optional<engine::Image> picture = engine::loadImage(pack.GetLocalPicPath(pic));
  if (!picture) return;

  profile.AddDailyPuzzle(profile.dailyUid, picture->width, picture->height, engine::now(),
                         xml::Int(root, "adv", -1));
  // The next number and the date change before the save, so that they are written together with
  // the record they belong to.
  ++profile.dailyUid;
  profile.prevDailyPuzzleTime = date;
  profile.SortDailyPuzzles();
  profile.Save();
  profile.hasNewDailyPuzzle = true;
  GameServices::Get().UpdateDailyPuzzleIcon();
  LoadDailyPack();
}
