/*
 * Builds the JSON packets for the game's server, posts them and applies the replies. Each Send
 * method makes its packet with a Make method and hands it to Post together with a static handler,
 * so a reply needs no manager object. ReadReply filters out failures before a handler touches
 * anything; the init reply then feeds the profile and the pack list, and the friends reply feeds
 * the ranking dialog if it is open. Numbers in replies pass through Decimal, which tells a missing
 * value from a zero.
 */
#include "online/network_manager.h"

#include <md5.h>

#include <cctype>
#include <charconv>
#include <optional>

#include "data/config_loader.h"
#include "data/json.h"
#include "data/profile.h"
#include "data/server_settings.h"
#include "engine/base/log.h"
#include "engine/net/http.h"
#include "frontend/dialogs/friends_dialog.h"
#include "frontend/scene/main_scene.h"
#include "online/log_mask.h"
#include "online/th_analytics.h"

namespace http = engine::http;

namespace {

enum class Act { BuyStat = 10, PlayerStat = 12, FriendsStat = 13, Init = 20 };

constexpr char kApiPath[] = "/jigsaw/server/simpleApi.php";
constexpr char kBodyPrefix[] = "json=";
constexpr int kLoginReplacesUid = 10;
constexpr float kBonusLimit = 10'000;  // coins

// False when nothing went out. The server expects the JSON as it stands, not URL-encoded.
bool Post(const std::string& packet, http::ReplyHandler handler) {
  const std::string url = ServerSettings::Get().Url(kApiPath);
  if (url.empty() || packet.empty()) return false;
  http::send({url, http::Method::Post, kBodyPrefix + packet}, std::move(handler));
  return true;
}

// What goes into the log is a masked copy of the body; the packet that is sent keeps its real
// values.
std::string BodyForLog(const std::string& packet) { return kBodyPrefix + MaskSecrets(packet); }

void AddUid(json::Builder& packet) {
  // A uid of 0 stands for a player who has none yet, and the field is then left out.
  if (const int64_t uid = Profile::GetInstance()->uid) packet.Add("uid", uid);
}

void AddDevice(json::Builder& packet) {
  const THAnalytics& analytics = *THAnalytics::GetInstance();
  // The platform number goes in front, so on platform 2 an id "abc" is sent as "2-abc".
  if (!analytics.advId.empty()) packet.Add("advId", std::to_string(kPlatformNumber) + "-" + analytics.advId);
  if (!analytics.pushToken.empty()) packet.Add("pushToken", analytics.pushToken);
}

void AddProgress(json::Builder& packet) {
  const Profile& profile = *Profile::GetInstance();
  packet.Add("lvl", profile.GetLevel())
      .Add("exp", json::Truncate(profile.exp))
      .Add("compl", json::Truncate(profile.statLevels))
      .Add("coins", profile.coins);
}

bool ReadReply(const http::Response& response, json::Document* reply) {
  if (!response.succeeded || !json::Parse(response.body, reply)) return false;
  // The mere presence of "errorCode" makes the reply a failure, whatever its value.
  if (!json::Find(*reply, "errorCode")) return true;
  engine::log("Error");
  return false;
}

// The server writes its numbers as strings. The digits at the start count, and a text without any is 0.
// Another kind of value, or a number that does not fit, is nothing.
template <typename T>
std::optional<T> Decimal(const json::Value* value) {
  std::string text;
  if (!value || !json::Read(*value, &text)) return std::nullopt;

  // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand,
  // while a minus is left for it to read. Thus " +12x" gives 12, "-5" gives -5 and "abc" gives 0.
  // The loop stops at the terminating null, so an empty text gives 0 too.
  const char* start = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*start))) ++start;
  const char* digits = *start == '+' || *start == '-' ? start + 1 : start;
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return T{};
  if (*start == '+') start = digits;

  T number{};
  const char* end = text.data() + text.size();
  std::from_chars_result result;
  // The fixed format takes no exponent: "1e3" reads as 1.
  if constexpr (std::is_floating_point_v<T>) {
    result = std::from_chars(start, end, number, std::chars_format::fixed);
  } else {
    result = std::from_chars(start, end, number);
  }
  // A number out of range ends here, such as "3000000000" for a 32-bit int.
  return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

// An absent key finds a null value and so gives nothing, not 0, which lets callers choose their
// own default.
template <typename T>
std::optional<T> Decimal(const json::Value& object, const char* key) {
  return Decimal<T>(json::Find(object, key));
}

void TakeUid(const json::Value& reply) {
  Profile& profile = *Profile::GetInstance();
  const auto uid = Decimal<int64_t>(reply, "uid");
  // A uid the player already has is replaced only when the server says so by the login type. An
  // absent type compares unequal to the constant, so the old uid then stays.
  if (uid && (profile.uid == 0 || Decimal<int>(reply, "loginType") == kLoginReplacesUid)) profile.uid = *uid;
}

void TakeDownloadCount(const json::Value& uidText, const json::Value& countText) {
  const auto uid = Decimal<int>(&uidText);
  const auto count = Decimal<int64_t>(&countText);
  // Both halves must be readable, or the pair is skipped and the others still count.
  if (uid && count) ConfigLoader::GetInstance()->SetPackDownloads(*uid, *count);
}

// Each element is either ["12", "340"] or {"12": "340"}.
void TakeDownloadCounts(const json::Value& reply) {
  const json::Value* counts = json::FindArray(reply, "packsStat");
  if (!counts) return;
  for (const json::Value& element : json::Elements(*counts)) {
    if (const auto pair = json::Elements(element); pair.size() == 2) {
      TakeDownloadCount(pair[0], pair[1]);
    } else if (element.IsObject() && element.MemberCount() == 1) {
      TakeDownloadCount(element.MemberBegin()->name, element.MemberBegin()->value);
    }
  }
  // Sorted once, after the last count is in.
  ConfigLoader::GetInstance()->SortByDownloads();
}

void TakeBonus(const json::Value& reply) {
  const float bonus = Decimal<float>(reply, "bc").value_or(0);
  // Both bounds are exclusive, so 9999 is credited and 10000 is not. A missing or unreadable bonus
  // becomes 0 and is dropped here.
  if (bonus <= 0 || bonus >= kBonusLimit) return;
  engine::log("Add bonus %.0f", bonus);
  Profile::GetInstance()->coins += bonus;
}

}  // namespace

NetworkManager* NetworkManager::GetInstance() {
  if (!m_instance) m_instance = new NetworkManager;
  return m_instance;
}

void NetworkManager::SendInitPacket() {
  const std::string packet = MakeInitPacket();
  if (Post(packet, GotInitResponse)) engine::log("Send init %s", BodyForLog(packet).c_str());
}

void NetworkManager::SendBuyStat(const std::vector<int>& packUids) {
  Post(MakeBuyStatPackPacket(packUids), GotBuyStatResponse);
}

void NetworkManager::SendFBStat() {
  // Without a uid there is no player for the server to file the progress under.
  if (Profile::GetInstance()->uid == 0) return;
  const std::string packet = MakeFBStatSendPacket();
  if (Post(packet, GotFBStatSendResponse)) engine::log("Save post data: %s", BodyForLog(packet).c_str());
}

void NetworkManager::SendGetFBStat(const std::vector<std::string>& friendIds) {
  // When nothing goes out no reply will come, so the handler is given a failed one, and the
  // ranking learns of it instead of waiting.
  if (!Post(MakeFBStatGetPacket(friendIds), GotFBStatGetResponse)) GotFBStatGetResponse({.succeeded = false});
}

std::string NetworkManager::MakeSign() const {
  // The signed text is the decimal uid followed directly by the key, so for uid 42 it is "42" and
  // then the key. The server can only match it if the order and form stay the same.
  const std::string text = std::to_string(Profile::GetInstance()->uid) + ServerSettings::Get().signingKey;
  char digest[MD5_DIGEST_STRING_LENGTH];
  // MD5Data writes the hex digest into `digest` and returns a pointer to it; the returned string
  // copies it before the array goes.
  return MD5Data(reinterpret_cast<const uint8_t*>(text.data()), text.size(), digest);
}

std::string NetworkManager::MakeInitPacket() const {
  const Profile& profile = *Profile::GetInstance();
  json::Document document;
  json::Builder packet(document);
  packet.Add("act", Act::Init);
  AddUid(packet);
  AddDevice(packet);
  if (!profile.fbUid.empty()) packet.Add("fb", profile.fbUid);
  packet.Add("pl", kPlatformNumber);
  AddProgress(packet);
  // The signature is made over the uid, so a first start, which has none, goes out unsigned.
  if (profile.uid != 0) packet.Add("sign", MakeSign());
  packet.Add("packs", profile.GetBoughtJson());
  return json::ToText(document);
}

std::string NetworkManager::MakeBuyStatPackPacket(const std::vector<int>& packUids) const {
  json::Document document;
  json::Builder(document).Add("act", Act::BuyStat).AddArray("packs").AppendAll(packUids);
  return json::ToText(document);
}

std::string NetworkManager::MakeFBStatSendPacket() const {
  const Profile& profile = *Profile::GetInstance();
  json::Document document;
  json::Builder packet(document);
  packet.Add("act", Act::PlayerStat);
  AddUid(packet);
  AddDevice(packet);
  packet.Add("pl", kPlatformNumber).Add("fb", profile.fbUid);
  AddProgress(packet);
  packet.Add("sign", MakeSign()).Add("packs", profile.GetBoughtJson());
  return json::ToText(document);
}

std::string NetworkManager::MakeFBStatGetPacket(const std::vector<std::string>& friendIds) const {
  json::Document document;
  json::Builder packet(document);
  AddUid(packet);
  packet.Add("act", Act::FriendsStat).Add("fb", Profile::GetInstance()->fbUid).Add("sign", MakeSign());
  packet.AddArray("fuids").AppendAll(friendIds);
  return json::ToText(document);
}

// A failed reply changes nothing. Otherwise the three parts are taken independently, and one that
// is absent does not stop the rest.
void NetworkManager::GotInitResponse(const http::Response& response) {
  json::Document reply;
  if (!ReadReply(response, &reply)) return;
  TakeUid(reply);
  TakeDownloadCounts(reply);
  TakeBonus(reply);
}

void NetworkManager::GotFBStatGetResponse(const http::Response& response) {
  json::Document reply;
  // `friends` points into `reply`, which must live until the loop is done. Null stands for a
  // failed request, an error reply and a missing list alike.
  const json::Value* friends = ReadReply(response, &reply) ? json::FindArray(reply, "f") : nullptr;
  // Looked up only now, because the dialog may have closed while the request was under way.
  FriendsDialog* ranking = MainScene::instance ? MainScene::instance->friendsDialog : nullptr;
  if (!ranking) return;
  if (!friends) {
    ranking->UpdateFriendsFailed();
    return;
  }

  // Supplies the default level and puzzle count for a friend whose numbers are missing or
  // unreadable.
  const FacebookFriend newcomer;
  for (const json::Value& element : json::Elements(*friends)) {
    std::string id;
    // Without an id there is no row to update, so only this entry is skipped.
    if (!json::Read(element, "fbid", &id)) continue;
    ranking->UpdateFriendData(id, Decimal<int>(element, "lvl").value_or(newcomer.level),
                              Decimal<int64_t>(element, "compl").value_or(newcomer.puzzles));
  }
  // Reached for an empty list too, so the dialog hears of an end in either case.
  ranking->UpdateFriendsCompleted();
}
