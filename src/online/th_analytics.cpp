#include "online/th_analytics.h"

#include <utf8.h>

#include <cmath>
#include <sstream>

#include "core/xml/eng_xml.h"
#include "core/xml/xml_values.h"
#include "data/json.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/platform/java.h"
#include "online/log_mask.h"
#include "ui/lang_manager.h"

namespace files = engine::files;
namespace java = engine::java;

namespace {

constexpr int64_t kSummaryInterval = 43'201;  // seconds; more than half a day
constexpr size_t kShortestStore = 5;          // bytes
constexpr size_t kShortestAdvId = 10;
constexpr char kOptedOutAdvId[] = "00000000-0000-0000-0000-000000000000";

std::string StorePath() { return files::writablePath() + "analytics.xml"; }

THAnalyticsCompletedPuzzle ReadPuzzle(const engXmlNode& element) {
  THAnalyticsCompletedPuzzle puzzle{.pack = xml::Int(element, "pack"),
                                    .pic = xml::Int(element, "pic"),
                                    .pieces = xml::Int(element, "pieces"),
                                    .rotate = xml::Int(element, "rotate") == 1,
                                    .ts = xml::Int64(element, "ts"),
                                    .h1 = xml::Int(element, "h1"),
                                    .h2 = xml::Int(element, "h2"),
                                    .h3 = xml::Int(element, "h3"),
                                    .sizeCode = xml::Int(element, "sizeCode")};
  element.Get("timer", &puzzle.timer);
  if (!std::isfinite(puzzle.timer))
    puzzle.timer = 0;  // JSON has no such number, and the summary would be lost
  return puzzle;
}

void WritePuzzle(const THAnalyticsCompletedPuzzle& puzzle, engXmlNode element) {
  element.Set("pack", puzzle.pack);
  element.Set("pic", puzzle.pic);
  element.Set("rotate", puzzle.rotate);
  element.Set("pieces", puzzle.pieces);
  element.Set("h1", puzzle.h1);
  element.Set("h2", puzzle.h2);
  element.Set("h3", puzzle.h3);
  element.Set("sizeCode", puzzle.sizeCode);
  element.Set("ts", std::to_string(puzzle.ts));
  element.Set("timer", puzzle.timer);
}

void Summarize(const THAnalyticsCompletedPuzzle& puzzle, json::Builder object) {
  object.Add("packUid", puzzle.pack)
      .Add("picUid", puzzle.pic)
      .Add("pieces", puzzle.pieces)
      .Add("rot", puzzle.rotate);
  object.Add("h1", puzzle.h1).Add("h2", puzzle.h2).Add("h3", puzzle.h3);
  object.Add("ts", puzzle.ts).Add("timer", puzzle.timer).Add("sc", puzzle.sizeCode);
}

}  // namespace

THAnalytics* THAnalytics::GetInstance() {
  if (!m_instance) m_instance = new THAnalytics;
  return m_instance;
}

bool THAnalytics::Init() {
  uid = GetUniqueId();
  prevSendTs = 0;
  return Load();
}

bool THAnalytics::Load() {
  const std::string text = files::read(StorePath());
  engXml document;
  if (text.size() < kShortestStore || !document.Parse(text)) return false;

  const engXmlNode& root = document.Root();
  // A text that is not UTF-8 could not be written back so that it parses again.
  const auto readText = [&root](const char* name, std::string* member) {
    if (std::string value; root.Get(name, &value) && utf8::is_valid(value.begin(), value.end()))
      *member = value;
  };
  readText("uid", &uid);
  readText("advId", &advId);
  readText("pushToken", &pushToken);
  readText("langCode", &langCode);
  prevSendTs = xml::Int64(root, "prevSendTs", prevSendTs);
  for (const engXmlNode& element : root.Childs("cp")) completed.push_back(ReadPuzzle(element));
  return true;
}

void THAnalytics::Save() const {
  engXml document;
  engXmlNode& root = document.SetRoot("root");
  root.Set("uid", uid);
  root.Set("advId", advId);
  root.Set("pushToken", pushToken);
  root.Set("langCode", langCode);
  root.Set("prevSendTs", std::to_string(prevSendTs));
  for (const THAnalyticsCompletedPuzzle& puzzle : completed) WritePuzzle(puzzle, root.AddChild("cp"));

  std::ostringstream text;
  text << document;
  // After a failed write the old store stays, and the next change brings it up to date.
  (void)files::write(StorePath(), text.str());
}

std::string THAnalytics::GetUniqueId() const { return java::callString("GetUid"); }

std::string THAnalytics::GetLangCode() const { return java::callString("GetLangCode"); }

void THAnalytics::SetPushToken(const std::string& token) {
  pushToken = token;
  Save();
}

void THAnalytics::SetAdvId(const std::string& id) {
  if (id == kOptedOutAdvId || id.size() < kShortestAdvId) return;
  advId = id;
  Save();
}

void THAnalytics::AddCompletedPuzzle(int pack, int pic, int pieces, int rotate, int h1, int h2, int h3,
                                     float timer, int64_t ts, int sizeCode) {
  const int turned = rotate != 0;
  completed.push_back({pack, pic, pieces, turned, ts, h1, h2, h3, timer, sizeCode});
  Save();
  YandexSendEvent("PuzzleCompleted", {{"pack", std::to_string(pack)},
                                      {"pic", std::to_string(pic)},
                                      {"pieces", std::to_string(pieces)},
                                      {"rot", std::to_string(turned)},
                                      {"timer", engine::format("%.0f", timer)}});
}

void THAnalytics::AppGoesToBackground() {
  if (prevSendTs <= engine::now() - kSummaryInterval) SendData();
}

void THAnalytics::SendData() {
  const std::string summary = MakeSummary();
  engine::log("send params %s", MaskSecrets(summary).c_str());
  YandexSendEvent("exit", {{"json", summary}});
  prevSendTs = engine::now();
  completed.clear();
  Save();
}

std::string THAnalytics::MakeSummary() const {
  const Profile& profile = *Profile::GetInstance();
  json::Document document;
  json::Builder summary(document);
  summary.Add("uid", uid).Add("pushToken", pushToken).Add("advId", advId).Add("fbId", profile.fbUid);
  summary.Add("lang", LangManager::currentLang).Add("platform", kPlatformNumber);
  summary.Add("exp", json::Truncate(profile.exp))
      .Add("level", profile.GetLevel())
      .Add("playerId", profile.uid);

  if (!completed.empty()) {
    json::Builder puzzles = summary.AddArray("completed");
    for (const THAnalyticsCompletedPuzzle& puzzle : completed) Summarize(puzzle, puzzles.AppendObject());
  }
  if (!profile.wishList.empty()) summary.AddArray("wishList").AppendAll(profile.wishList);
  if (!profile.boughtPacks.empty()) {
    json::Builder packs = summary.AddArray("boughtPacks");
    for (const BoughtPack& pack : profile.boughtPacks) {
      packs.AppendObject().Add("uid", pack.uid).Add("ts", pack.ts).Add("type", pack.type);
    }
  }
  return json::ToText(document);
}

void THAnalytics::YandexSendEvent(const std::string& name, std::map<std::string, std::string> params) const {
  params["uid"] = uid;
  if (const int64_t playerId = Profile::GetInstance()->uid) params["playerId"] = std::to_string(playerId);
  params["platform"] = "and";

  json::Document document;
  json::Builder event(document);
  // The service expects the user first, and it comes again in its sorted place.
  event.Add("uid", uid);
  for (const auto& [key, value] : params) event.Add(key, value);
  java::callVoid("YandexSendEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
                 {name, json::ToText(document)});
}
