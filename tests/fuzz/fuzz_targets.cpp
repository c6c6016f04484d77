/*
 * Pairs ways of making sound inputs with runs that feed one input to the game and then use what
 * came of it. A run starts with Wipe(), since the game's singletons live as long as the process
 * and an earlier input must not show through. The input then arrives as a file in the player's
 * folder or as the answer to a request, and Require() and RequireSave() state what has to hold
 * afterwards. A stored file must be written after the wipe and before the step that reads it. The
 * table at the end is the one place that ties names to classes.
 */
#include "fuzz/fuzz_targets.h"

#include <filesystem>
#include <map>
#include <regex>

#include "data/config_loader.h"
#include "data/json.h"
#include "data/profile.h"
#include "engine/files/files.h"
#include "frontend/app/native_entries.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/menu_types.h"
#include "frontend/scene/main_scene.h"
#include "fuzz/fuzz_bench.h"
#include "level/saved_puzzle.h"
#include "online/network_manager.h"
#include "online/th_analytics.h"
#include "player/daily_file.h"
#include "support/zip_writer.h"
#include "ui/layout/mox_layout.h"

namespace files = engine::files;

namespace {

// The profile's seed buys this pack, wishes for the next one, 8, and ties its daily puzzle to 9.
// The archive target downloads it.
constexpr int kShopPack = 7;

Profile& TheProfile() { return *Profile::GetInstance(); }
// The result is dereferenced without a check, so the uid must be one that the loader knows.
const PuzzlePack& Pack(int uid) { return *ConfigLoader::GetInstance()->GetPuzzlePack(uid); }

bool IsJson(const std::string& text) {
  json::Document document;
  return json::Parse(text, &document);
}

// The input is the player's saved profile. A value may load without trouble and still upset
// drawing, sums or writing, so the run shows the profile, reports it, plays with it and saves it.
class ProfileTarget : public FuzzBench {
 public:
  using FuzzBench::FuzzBench;

  std::vector<std::string> MakeSeeds() override {
    Profile& profile = TheProfile();
    profile.Save();
    // Taken before anything is added: the same object is filled up below and gives the second
    // seed.
    const std::string newcomer = profile.GetSaveString();

    const int64_t now = engine::now();
    puzzle.Open(kSmallPuzzle);
    Win();
    profile.AddOrUpdateProgress(2, 1, 4, 6, 0.5f, now, true, eGameMode::Jigsaw, false);
    profile.AddOrUpdateProgress(CUSTOM_PACK_UID, 1, 4, 6, 0.25f, now, false, eGameMode::Jigsaw, false);
    profile.AddPackToBought(kShopPack, now, eBoughtType::Coins);
    profile.AddToWishList(kShopPack + 1);
    // The width 240 is what the pattern of the third seed looks for, in this photo and in the
    // daily one. With another width regex_replace would find nothing, and the third seed would
    // equal the second.
    profile.AddCustomPuzzle(1, 240, 160, now);
    profile.AddDailyPuzzle(1, 240, 160, now, kShopPack + 2);
    profile.fbUid = "17";
    profile.fbName = "Ann";
    profile.uid = 4711;
    profile.Save();
    const std::string player = profile.GetSaveString();
    // Once found: a photo whose tile would be wider than an int.
    return {newcomer, player, std::regex_replace(player, std::regex(R"("w":240)"), R"("w":-2147483648)")};
  }

  void Run(const std::string& input) override {
    Wipe();
    Write(Profile::GetProfilePath(), input);
    Reload();
    // Any other input makes a new player, who is always the same.
    if (IsJson(input)) {
      LookAtMenus();
      ReportAndReceive();
      puzzle.BeginToOpen(kSmallPuzzle);
      Win();
    }
    // Reached by text that is not JSON too, because the new player made from it must be just as
    // fit to be saved.
    RequireSave();
  }

 private:
  // Pack 2 and its picture 1 are also what the second seed records progress for, so a mutated
  // progress entry reaches these dialogs.
  void LookAtMenus() {
    LookAtTab();
    LookAtTab(&MainMenu::ShowDailyLayer);
    LookAtTab(&MainMenu::ShowCustomLayer);
    MainScene& scene = player.Scene();
    scene.ShowPackInfoLayer(2, ePreviewLineMode::Owned, {});
    scene.ShowPreviewDialog(2, 1, nullptr);
    scene.ShowStatDialog();
    scene.ShowSettingsDialog();
    Watch(0.5f);
  }

  void ReportAndReceive() {
    // The packet is built from the loaded profile, so a name with quotes in it must have been
    // escaped to pass.
    Require(IsJson(NetworkManager::GetInstance()->MakeInitPacket()), "the server gets JSON");
    TheProfile().GetFeedbackString();
    TheProfile().GetCompletedLevelsString();
    native::VideoAdCompleted();
    // The number comes from the input, so the photo arrives under whatever uid the save claims is
    // next.
    native::CustomPhotoCompleted(TheProfile().customUid, 240, 160);
    rig.Step();
  }
};

// The input is a pack's file of started boards. If no board can be loaded from it, saving over it
// must still work. A board that loads is opened and saved again, and if it was usable from the
// start it must also be possible to win it.
class ProgressTarget : public FuzzBench {
 public:
  using FuzzBench::FuzzBench;

  // The order of the first two seeds matters: the altered ones are made from seeds[0], the upright
  // board, and seeds[1], the one with turned pieces.
  std::vector<std::string> MakeSeeds() override {
    std::vector<std::string> seeds;
    for (const bool rotate : {false, true}) {
      // Both boards belong to the same pack and therefore to the same file, so the second must not
      // start from what the first left there.
      Wipe();
      Reload();
      Puzzle wanted = kSmallPuzzle;
      wanted.rotate = rotate;
      puzzle.Open(wanted);
      puzzle.PlacePieces(1);
      // With one piece placed and another only moved, the file describes a board that is neither
      // untouched nor finished.
      puzzle.MovePiece(puzzle.NextPiece(), {100, 300});
      if (rotate) {
        player.Tap("BUTTON_HINTS");
        player.Tap("BUTTON_PIC2");
      }
      puzzle.Level().SaveProgress();
      seeds.push_back(files::read(Pack(wanted.pack).GetPackProfilePath()));
    }
    // Once found: turned pieces in a puzzle that stays upright, and a picture larger than the window.
    seeds.push_back(std::regex_replace(seeds[0], std::regex(R"("rot":[^,]*)"), R"("rot":10000)"));
    // The pattern takes whatever stands between the colon and the next comma, so the value that
    // the game wrote need not be known: "fpw":512, would become "fpw":99999999, here.
    seeds.push_back(std::regex_replace(seeds[1], std::regex(R"("fpw":[^,]*)"), R"("fpw":99999999)"));
    return seeds;
  }

  void Run(const std::string& input) override {
    Wipe();
    Reload();
    Puzzle wanted = kSmallPuzzle;
    const PuzzlePack& pack = Pack(wanted.pack);
    Write(pack.GetPackProfilePath(), input);
    const auto saved = SavedPuzzle::Load(pack, wanted.pic);
    if (!saved) {
      Require(SavedPuzzle().Store(pack, wanted.pic), "a board is saved over a damaged file");
      return;
    }
    // The file decides whether pieces turn, so the puzzle is opened in the mode that its board was
    // saved in.
    wanted.rotate = saved->rotate;
    puzzle.BeginToOpen(wanted);
    player.WaitForPuzzle();
    puzzle.Level().SaveProgress();
    // Holds for a board that was loaded as unusable as well: opening and saving it must leave a
    // usable one in the file.
    Require(SavedPuzzle::Load(pack, wanted.pic)->usable, "what was restored can be saved and restored again");
    if (saved->usable) Win();
    RequireSave();
  }
};

// The input is the store in which the analytics keep their counts between launches.
class AnalyticsTarget : public FuzzBench {
 public:
  using FuzzBench::FuzzBench;

  std::vector<std::string> MakeSeeds() override {
    THAnalytics::GetInstance()->SetPushToken("token");
    THAnalytics::GetInstance()->SetAdvId("12345678-aaaa-bbbb-cccc-1234567890ab");
    CompletePuzzle();
    CompletePuzzle();
    return {files::read(StorePath())};
  }

  void Run(const std::string& input) override {
    Wipe();
    Write(StorePath(), input);
    ReloadAnalytics();
    CompletePuzzle();
    // A fresh object does the loading, so this tests the file on disk and not what the singleton
    // still has in memory.
    Require(THAnalytics().Load(), "the store can be read again");
    THAnalytics::GetInstance()->AppGoesToBackground();
    for (const RecordingActivity::Call& call : rig.java.CallsOf("YandexSendEvent")) {
      // JSON is nested here as text: the event is parsed first, and its "json" member is a string
      // that must parse in turn. An event without that member passes through the default "{}".
      json::Document event;
      Require(json::Parse(std::get<std::string>(call.arguments[1]), &event), "an event is JSON");
      Require(IsJson(json::Get<std::string>(event, "json", "{}")), "the summary is JSON");
    }
  }

 private:
  static std::string StorePath() { return files::writablePath() + "analytics.xml"; }
  // Assigning an empty object first keeps the counts of an earlier input out of this run.
  static void ReloadAnalytics() {
    *THAnalytics::GetInstance() = {};
    THAnalytics::GetInstance()->Init();
  }
  static void CompletePuzzle() {
    THAnalytics::GetInstance()->AddCompletedPuzzle(1, 2, 24, 1, 0, 1, 2, 61.5f, engine::now(), 1);
  }
};

// The input is the configuration that the server sends.
class ConfigTarget : public FuzzBench {
 public:
  using FuzzBench::FuzzBench;

  // The shipped file shows real use. The short one packs promos, badges, sortings and rows into a
  // few lines, among them a row at position -50, so that a random change hits one of them more
  // often.
  std::vector<std::string> MakeSeeds() override {
    return {
        files::read(Rig::PackageRoot() + "assets/data/config.xml"),
        R"(<config><settings ts="5" adVideo="0" faceSize="300x200"/><promos><promo uid="1" fromTs="1" toTs="2" pic="a.png"/></promos>)"
        R"(<badges><badge pack="8" type="3" fromTs="1" toTs="2000000000"/></badges><sortings><catsorting order="0,3"/></sortings>)"
        R"(<customrows><customrow position="0" packs="1,8" name_en="A"/><customrow position="-50" packs="9"/></customrows></config>)"};
  }

  void Run(const std::string& input) override {
    Wipe();
    Answer(input, [] { ConfigLoader::GetInstance()->LoadFromServer(); });
    // With no local copy the answer was not kept, and there is nothing new to look at. Otherwise
    // Reload() makes the game start from that copy.
    if (!ConfigLoader::IsLocalConfigPathExists()) return;
    Reload();
    LookAtTab();
    LookAtTab(&MainMenu::ShowShopLayer);
    player.Scene().ShowPackInfoLayer(kShopPack, ePreviewLineMode::Shop, {});
    Watch(0.5f);
  }
};

class DailyTarget : public FuzzBench {
 public:
  using FuzzBench::FuzzBench;

  // The pictures go from a single pixel to a strip of 200 by 2 and a column of 24 by 300, in both
  // JPEG and PNG.
  std::vector<std::string> MakeSeeds() override {
    const auto daily = [](const std::string& picture) { return MakeDailyFile(picture, kShopPack); };
    return {daily(encodeJpeg(SmallPhoto(48, 32), 30)), daily(encodeJpeg(SmallPhoto(200, 2), 30)),
            daily(encodePng(SmallPhoto(1, 1))), daily(encodePng(SolidImage(24, 300, {9, 9, 9, 99})))};
  }

  void Run(const std::string& input) override {
    Wipe();
    Reload();
    Answer(input, [] { ConfigLoader::GetInstance()->LoadDailyPuzzleFromServer(); });
    // Refusing a file is a sound outcome. Once a puzzle is listed, though, it must have a picture
    // that decodes and must get past the loading screen.
    if (TheProfile().dailyPuzzles.empty()) return;

    const int pic = Pack(DAILY_PACK_UID).pics.at(0).n;
    Require(engine::loadImage(Pack(DAILY_PACK_UID).GetLocalPicPath(pic)).has_value(),
            "the puzzle has a picture");
    LookAtTab(&MainMenu::ShowDailyLayer);
    player.OpenPreview(DAILY_PACK_UID, pic);
    player.Tap("BUTTON_PIECES1");
    player.Tap("BUTTON_PLAY");
    // Waits only for the loading screen to go and makes no demand that a board has come up.
    player.WaitUntil("the loading screen to go", [this] { return !player.Scene().loadingDialog; });
    Watch(1);
    RequireSave();
  }
};

class ApiTarget : public FuzzBench {
 public:
  using FuzzBench::FuzzBench;

  // Numbers are sent as strings, and "packsStat" has one entry as an array and one as an object,
  // so both shapes get mutated.
  std::vector<std::string> MakeSeeds() override {
    return {R"({"uid":"4711","loginType":"10","bc":"25.5","packsStat":[["7","340"],{"8":"12"}]})",
            R"({"f":[{"fbid":"21","lvl":"4","compl":"12"},{"fbid":"22","lvl":"9","compl":"70"}]})",
            R"({"errorCode":"3"})"};
  }

  void Run(const std::string& input) override {
    Wipe();
    Reload();
    const double coins = TheProfile().coins;
    // Opened before the answer comes, so that the friends change while the dialog is on screen.
    if (IsJson(input)) player.Scene().ShowFriendsDialog();
    Answer(input, [this] {
      NetworkManager::GetInstance()->SendInitPacket();
      // 21 and 22 are the ids in the second seed, so its levels find friends to belong to.
      native::AddFbFriend("21", "Bo", "");
      native::AddFbFriend("22", "Cy", "");
      native::AllFriendsAdded();
      rig.Step();
    });
    Watch(0);
    // A total that has become NaN fails here too, since any ordered comparison with NaN is false.
    Require(TheProfile().coins >= coins, "a bonus takes nothing away");
    RequireSave();
  }
};

// The input is the zip archive of a shop pack. Whatever it holds, the download has to end, the
// saved boards must stay as they were, and files may appear only in the pack's own folder.
class ArchiveTarget : public FuzzBench {
 public:
  using FuzzBench::FuzzBench;

  // Besides proper pictures there are entries that a pack has no use for, a picture that is no
  // picture, and a name that climbs out of the folder.
  std::vector<std::string> MakeSeeds() override {
    const std::string picture = encodeJpeg(SmallPhoto(24, 16), 30);
    return {MakeZip({{"1-sd.jpg", picture}, {"1-thumb-sd.jpg", picture}, {"readme.txt", "hello"}}),
            MakeZip({{"prev-sd.png", encodePng(SmallPhoto(24, 20))}, {"profile.txt", "{}"}}),
            MakeZip({{"2-sd.jpg", "short"}, {"../../up.jpg", "out"}})};
  }

  void Run(const std::string& input) override {
    constexpr char kBoards[] = "the player's boards";
    Wipe();
    Reload();
    const PuzzlePack& pack = Pack(kShopPack);
    // Plain text will do for the boards, because the check only compares it with what is there
    // afterwards.
    Write(pack.GetPackProfilePath(), kBoards);
    Answer(input, [this] { player.Scene().ShowDownloadDialog(kShopPack); });
    player.WaitUntil("the download to end", [this] { return player.Sees("BUTTON_OK"); });

    Require(files::read(pack.GetPackProfilePath()) == kBoards, "the saved boards are left alone");
    // From above the player's folder, where the rig also keeps its fixtures.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(files::writablePath() + "..")) {
      // The walk starts at a path ending in "..", so what it yields looks like /a/b/../b/x. Only
      // the normal form, /a/b/x, can be compared with the pack's folder. The slash added to that
      // folder keeps a neighbour such as 70 from passing for 7.
      const std::string path = entry.path().lexically_normal();
      Require(entry.is_directory() || path.starts_with(pack.GetLocalDir() + "/") ||
                  path.find("/fixtures/") != path.npos,
              "nothing is written outside the pack's folder, but there is " + path);
    }
  }
};

// Gives each class a plain function of the same type, which is what a constexpr table can hold.
template <typename Target>
std::unique_ptr<FuzzTarget> Make(Rig& rig) {
  return std::make_unique<Target>(rig);
}

constexpr std::pair<const char*, std::unique_ptr<FuzzTarget> (*)(Rig&)> kTargets[] = {
    {"profile", Make<ProfileTarget>},     {"progress", Make<ProgressTarget>},
    {"analytics", Make<AnalyticsTarget>}, {"config", Make<ConfigTarget>},
    {"daily", Make<DailyTarget>},         {"api", Make<ApiTarget>},
    {"archive", Make<ArchiveTarget>}};

}  // namespace

std::vector<std::string> FuzzTarget::Names() {
  std::vector<std::string> names;
  for (const auto& [name, make] : kTargets) names.emplace_back(name);
  return names;
}

std::unique_ptr<FuzzTarget> FuzzTarget::Create(const std::string& name, Rig& rig) {
  // Only the matching row's function is called, so an unknown name constructs no target.
  for (const auto& [known, make] : kTargets) {
    if (name == known) return make(rig);
  }
  return nullptr;
}
