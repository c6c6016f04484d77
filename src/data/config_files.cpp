// Reads the three configuration files, and fetches the server's copy of the main one. An entry that is
// malformed is skipped and the rest loads.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "core/xml/eng_xml.h"
#include "core/xml/xml_values.h"
#include "data/config_loader.h"
#include "data/server_settings.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/net/http.h"
#include "ui/lang_manager.h"
#include "ui/mox_helpers.h"

namespace files = engine::files;
namespace http = engine::http;

namespace {

constexpr engine::Size kDefaultFaceSize{450, 392};
constexpr float kLargestFaceSide = 4096;  // pixels; no GL takes a larger picture, and rows are sized by it
// The toTs of a promo or badge that names no end. No int64_t is greater, so a missing end never
// falls before the current time.
constexpr int64_t kForever = std::numeric_limits<int64_t>::max();

std::string ConfigFolder() { return files::writablePath() + "configs/"; }

// Used for the local folder and the server address alike, so both copies get one name: format
// number 3 gives config_and_3.xml. The folder must end in a slash, since none is added.
std::string ConfigName(const std::string& folder) {
  return engine::format("%sconfig_and_%d.xml", folder.c_str(), ConfigLoader::kFormatNumber);
}

// The children of every section of one name.
std::vector<engXmlNode> Entries(const engXmlNode& root, const char* section, const char* tag) {
  // Sections that occur twice are merged in document order. The handles point into the document,
  // so it has to outlive the returned vector.
  std::vector<engXmlNode> entries;
  for (const engXmlNode& parent : root.Childs(section)) {
    for (const engXmlNode& entry : parent.Childs(tag)) entries.push_back(entry);
  }
  return entries;
}

// Being XML is not enough: so is the login page that a hotel's network sends in place of any address.
bool ParseMainConfig(const std::string& text, engXml* document) {
  if (!document->Parse(text)) return false;
  // One known section is enough. Load and RequestCompleted share this test, so a download is
  // stored only if the next start would accept it.
  for (const char* section : {"settings", "promos", "badges", "packServers", "sortings", "customrows"}) {
    if (document->Root().Child(section).Valid()) return true;
  }
  return false;
}

// A missing attribute counts as on. One that is present must read as 1, so "0", "2" and "true" all
// mean off.
bool Flag(const engXmlNode& element, const char* name) { return xml::Int(element, name, 1) == 1; }

std::vector<int> Numbers(const std::string& text, char separator) {
  std::vector<int> numbers;
  for (const std::string& part : MOXHelpers::SplitString(text, separator)) {
    // atoi turns a part that is no number into 0 and keeps its place: "12,abc,7" gives 12, 0, 7.
    numbers.push_back(std::atoi(part.c_str()));
  }
  return numbers;
}

void AppendList(const engXmlNode& element, const char* name, std::vector<int>* list) {
  for (int number : Numbers(xml::Text(element, name), ',')) list->push_back(number);
}

// Every language gets a text; English stands in for one that is missing.
Translations ReadTranslations(const engXmlNode& element, const std::string& prefix = "name_") {
  const std::string english = xml::Text(element, prefix + "en");
  Translations texts;
  for (const std::string& code : LangManager::GetInstance()->languages) {
    texts[code] = xml::Text(element, prefix + code, english);
  }
  return texts;
}

engine::Size ReadFaceSize(const engXmlNode& settings) {
  float sides[2] = {};
  MOXHelpers::SplitString(xml::Text(settings, "faceSize"), 'x', sides);
  for (float side : sides) {
    // isfinite is needed for NaN, which would pass both comparisons. One bad side discards the
    // pair: "600x0" gives the default 450 by 392, not a mix of given and default.
    if (!std::isfinite(side) || side <= 0 || side > kLargestFaceSide) return kDefaultFaceSize;
  }
  return {sides[0], sides[1]};
}

// "2(1024x768)", or "2(1024x768x15)" for a picture that offers pack 15.
std::optional<PicInfo> ParsePicture(const std::string& entry) {
  const size_t open = entry.find('(');
  const size_t close = entry.find(')', open);
  // Without a "(" the search for ")" starts at npos and finds nothing, so testing close covers
  // both brackets. A digit has to come before the bracket: "(1024x768)" has its first at 1, past
  // open at 0, and is refused.
  if (close == std::string::npos || entry.find_first_of("0123456789") > open) return std::nullopt;

  const std::vector<int> numbers = Numbers(entry.substr(open + 1, close - open - 1), 'x');
  if (numbers.size() < 2 || numbers[0] <= 0 || numbers[1] <= 0) return std::nullopt;
  // atoi stops at the bracket. For "2(1024x768x15)" the numbers are 1024, 768 and 15, so n is 2, w
  // 1024, h 768 and relatedPack 15; with two numbers relatedPack is -1.
  return PicInfo{.n = std::atoi(entry.c_str()),
                 .w = numbers[0],
                 .h = numbers[1],
                 .relatedPack = numbers.size() > 2 ? numbers[2] : -1};
}

PuzzlePack ReadPack(const engXmlNode& element) {
  PuzzlePack pack;
  pack.uid = xml::Int(element, "uid", -1);
  pack.type = static_cast<ePackType>(xml::Int(element, "type", static_cast<int>(ePackType::Builtin)));
  pack.category = xml::Int(element, "category");
  pack.price = xml::Text(element, "price");
  pack.coinsprice = xml::Int(element, "coinsprice");
  pack.sku = xml::Text(element, "sku");
  pack.ts = xml::Int64(element, "ts");
  pack.names = ReadTranslations(element);
  for (const std::string& entry : MOXHelpers::SplitString(xml::Text(element, "pics"), ',')) {
    if (const auto pic = ParsePicture(entry)) pack.pics.push_back(*pic);
  }
  return pack;
}

}  // namespace

void ConfigLoader::Init() {
  files::createDirectory(files::writablePath() + "promo/");
  // The reply to the request that follows only rewrites the local file, so the tables filled here
  // are not changed by it.
  Load();
  LoadFromServer();
}

void ConfigLoader::Load() {
  engXml document;
  if (!ParseMainConfig(files::read(GetLocalConfigPath()), &document)) {
    // Clears out the rejected copy, and with it any config stored under another format number,
    // before the packaged file takes over.
    CleanupConfigFolder();
    document.Parse(files::read("data/config.xml"));
  }
  const engXmlNode& root = document.Root();
  ReadSettings(root);
  ReadPromos(root);
  ReadBadges(root);
  ReadServers(root);
  ReadSortings(root);
  ReadCustomRows(root);

  // Refills packs from the packaged file, which brings no ownership, access times or download
  // counts; PostProfileCheck has to run afterwards to put them back. Pointers to packs obtained
  // earlier are no longer valid.
  LoadPacks();
  LoadBgs();
}

// Without the element every default holds, so that covers always have a size.
void ConfigLoader::ReadSettings(const engXmlNode& root) {
  // The last settings element wins, where the other sections are merged. If there is none the
  // handle is empty, and each read below gives its fallback.
  const engXmlNode settings = root.LastChild("settings");
  adVideo = Flag(settings, "adVideo");
  adTJ = Flag(settings, "adTJ");
  adSS = Flag(settings, "adSS");
  dailyPuzzle = Flag(settings, "dailyPuzzle");
  settingsTs = xml::Int64(settings, "ts");
  packFaceSize = ReadFaceSize(settings);
}

void ConfigLoader::ReadPromos(const engXmlNode& root) {
  promos.clear();
  for (const engXmlNode& element : Entries(root, "promos", "promo")) {
    const PromoItem promo{.uid = xml::Int(element, "uid", -1),
                          .fromTs = xml::Int64(element, "fromTs"),
                          .toTs = xml::Int64(element, "toTs", kForever),
                          .linkIos = xml::Text(element, "linkIos"),
                          .linkAndroid = xml::Text(element, "linkAndroid"),
                          .pic = xml::Text(element, "pic"),
                          .descriptions = ReadTranslations(element, "desc_")};
    // Drops a missing uid, read as -1, and one that is not a number, read as 0.
    if (promo.uid > 0) promos.push_back(promo);
  }
}

void ConfigLoader::ReadBadges(const engXmlNode& root) {
  badges.clear();
  for (const engXmlNode& element : Entries(root, "badges", "badge")) {
    const BadgeItem badge{.fromTs = xml::Int64(element, "fromTs"),
                          .toTs = xml::Int64(element, "toTs", kForever),
                          .type = static_cast<eBadgeTypes>(xml::Int(element, "type")),
                          .pack = xml::Int(element, "pack", -1)};
    if (badge.type != eBadgeTypes::None) badges.push_back(badge);
  }
}

void ConfigLoader::ReadServers(const engXmlNode& root) {
  packServers.clear();
  for (const engXmlNode& element : Entries(root, "packServers", "server")) {
    const std::string path = xml::Text(element, "path");
    if (!path.empty()) packServers.push_back(path);
  }
}

void ConfigLoader::ReadSortings(const engXmlNode& root) {
  categoryOrder.clear();
  for (const engXmlNode& element : Entries(root, "sortings", "catsorting")) {
    AppendList(element, "order", &categoryOrder);
  }
  inCategoryOrder.clear();
  for (const engXmlNode& element : Entries(root, "sortings", "incatsorting")) {
    // Without this check a missing category would read as 0 and its list would land under category
    // 0.
    if (!element.Get("category") || !element.Get("order")) continue;
    // Several elements for one category add up: "4,7" and then "2" give 4, 7, 2.
    AppendList(element, "order", &inCategoryOrder[xml::Int(element, "category")]);
  }
}

void ConfigLoader::ReadCustomRows(const engXmlNode& root) {
  customRows.clear();
  for (const engXmlNode& element : Entries(root, "customrows", "customrow")) {
    if (!element.Get("position") || !element.Get("packs")) continue;
    customRows.push_back({.names = ReadTranslations(element),
                          .packs = Numbers(xml::Text(element, "packs"), ','),
                          .position = xml::Int(element, "position")});
  }
}

void ConfigLoader::LoadPacks() {
  engXml document;
  document.Parse(files::read("data/PacksConfig.xml"));

  categories.clear();
  for (const engXmlNode& element : Entries(document.Root(), "categories", "category")) {
    const int uid = xml::Int(element, "uid", -1);
    // 0 is a valid uid here, unlike for promos. A repeated uid replaces the earlier entry.
    if (uid >= 0) categories[uid] = {.uid = uid, .names = ReadTranslations(element)};
  }
  packs.clear();
  for (const engXmlNode& element : Entries(document.Root(), "packs", "pack")) {
    const PuzzlePack pack = ReadPack(element);
    // The pics attribute has to be there, but a pack whose pictures were all malformed is still
    // kept, with none.
    if (pack.uid >= 0 && element.Get("pics")) packs[pack.uid] = pack;
  }
}

void ConfigLoader::LoadBgs() {
  engXml document;
  document.Parse(files::read("data/Backgrounds.xml"));

  backgrounds.clear();
  for (const engXmlNode& element : document.Root().Childs("bg")) {
    if (element.Get("id")) backgrounds.push_back({xml::Int(element, "id")});
  }
}

void ConfigLoader::LoadFromServer() {
  const std::string folder = ServerSettings::Get().Url("/jigsaw/configs/");
  if (folder.empty()) return;
  http::send({.url = ConfigName(folder), .method = http::Method::Post}, RequestCompleted);
}

void ConfigLoader::RequestCompleted(const http::Response& response) {
  engXml document;
  if (!response.succeeded || !ParseMainConfig(response.body, &document)) return;
  // After a failed write the old copy stays, and the next start asks again.
  (void)files::write(GetLocalConfigPath(), response.body);
}

std::string ConfigLoader::GetLocalConfigPath() {
  // Created on each call, so that the write in RequestCompleted finds its folder even on a first
  // run.
  files::createDirectory(ConfigFolder());
  return ConfigName(ConfigFolder());
}

std::string ConfigLoader::GetLocalPacksConfigPath() { return files::writablePath() + "/PacksConfig.xml"; }

bool ConfigLoader::IsLocalConfigPathExists() { return files::fileExists(GetLocalConfigPath()); }

void ConfigLoader::CleanupConfigFolder() {
  files::removeDirectory(ConfigFolder());
  files::createDirectory(ConfigFolder());
}
