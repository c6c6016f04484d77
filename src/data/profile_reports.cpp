// What the profile tells others: the game server, and the developers when the player sends feedback.

#include <cinttypes>

#include "data/config_loader.h"
#include "data/game_services.h"
#include "data/json.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "ui/mox_helpers.h"
#include "ui/mox_shared_settings.h"

using engine::format;

namespace {

// The width in `%05` is only a minimum, so a longer time would print a sixth digit and lengthen
// the code.
constexpr int64_t kLongestCodedTime = 99'999;  // seconds; five digits

const char* Tick(bool value) { return value ? "V" : "X"; }

// One row under the header that GetFeedbackString prints, in the same column order. A pack that is
// not bought never reaches IsPackBought, so its type prints as 0, which no eBoughtType has, and
// its time is that of stamp 0. The files are looked up only for a recorded pack that is not built
// in.
std::string FeedbackLine(const Profile& profile, const PuzzlePack& pack) {
  int64_t ts = 0;
  eBoughtType type{};
  const bool recorded = pack.GetIsBought() && profile.IsPackBought(pack.uid, &ts, &type);
  const bool packaged = pack.type == ePackType::Builtin;
  return format("Pack %d\t%s\t%d\t%s\t%s\t%s\n", pack.uid, Tick(packaged || recorded), static_cast<int>(type),
                MOXHelpers::TimestampToString(ts).c_str(),
                Tick(packaged || (recorded && pack.CheckPicturesDownloaded())), pack.price.c_str());
}

}  // namespace

std::string Profile::GetBoughtJson() const {
  json::Document document;
  json::Builder packs = json::Builder(document).AddArray("packs");
  for (const BoughtPack& record : boughtPacks) {
    const PuzzlePack& pack = *ConfigLoader::GetInstance()->GetPuzzlePack(record.uid);
    // Goes by the pack's present price, not by the type in the record: one bought for coins is
    // left out if it is free now. A uid of -1 marks a pack that the table does not have.
    if (pack.uid == -1 || pack.IsFree()) continue;
    packs.AppendObject().Add("uid", record.uid).Add("ts", record.ts).Add("type", record.type);
  }
  return json::ToText(document);
}

std::string Profile::GetCompletedLevelsString() const {
  json::Document document;
  json::Builder codes = json::Builder(document).AddArray("completed");
  for (const CompletedPuzzle& record : completedPuzzles) {
    if (record.pack == CUSTOM_PACK_UID || record.pack == DAILY_PACK_UID || record.time > kLongestCodedTime)
      continue;
    // Fields are padded with zeros and joined without separators, so their order and widths are
    // the format. Pack 12, picture 3, 6 by 8, rotated, in 754 seconds gives 00120030608100754.
    codes.Append(format("%04d%03d%02d%02d%d%05" PRId64, record.pack, record.pic, record.rows, record.cols,
                        record.rotate, record.time));
  }
  return json::ToText(document);
}

// Plain text with tab-separated columns. Coins and first launch come from memory, so they may be
// newer than the saved file.
std::string Profile::GetFeedbackString() const {
  const GameServices::Installation installation = GameServices::Get().GetInstallation();
  const int64_t firstLaunch = json::Truncate(firstLaunchTime);

  std::string report =
      format("%s v.%s\nTime: %s\t%s\n", "Android", installation.version.c_str(),
             MOXHelpers::TimestampToString(engine::now()).c_str(), installation.langCode.c_str());
  report += format("Unique id:%s\nAdv id : %s\n", installation.uniqueId.c_str(), installation.advId.c_str());
  report += format("Config version: %d, %s\n", ConfigLoader::kFormatNumber,
                   ConfigLoader::IsLocalConfigPathExists() ? "file exists" : "file not exists");
  report += format("Coins: %f\t HiRes:%s\n", coins, MOXSharedSettings::hiRes ? "yes" : "no");
  report += format("FirstLaunch : %" PRId64 "(%s)\nUID: %" PRId64 "\n\n", firstLaunch,
                   MOXHelpers::TimestampToString(firstLaunch).c_str(), uid);

  report += "Pack\t\tStatus\tType\tTime\t\t\tDownl\tPrice\n";
  for (const auto& [packUid, pack] : ConfigLoader::GetInstance()->packs) report += FeedbackLine(*this, pack);
  return report;
}
