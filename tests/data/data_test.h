/*
 * Sets up a fixed world for the data tests: a fixed clock, UTC, English, two content servers and
 * four packs. The constructor lays this out without loading anything, so a test can still replace
 * assets or write a saved profile before it calls Launch or Init. Calls that the data layer makes
 * to the layers above end up as text in one list, in the order they were made. Replies from the
 * network take effect only when AwaitReplies runs the posted work.
 */
#pragma once

// The game data on a small catalogue of its own, with the layers above it replaced by a recorder.

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

#include "data/config_loader.h"
#include "data/game_services.h"
#include "data/profile.h"
#include "engine/base/game_thread.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/net/http.h"
#include "support/engine_test.h"
#include "ui/lang_manager.h"

class RecordingServices : public GameServices {
 public:
  void UpdateAvatar() override { calls.push_back("avatar"); }
  void UpdateDailyPuzzleIcon() override { calls.push_back("daily icon"); }
  void ReinitCustomTab() override { calls.push_back("photo tab"); }
  void ShowGrantedPack(int uid) override { calls.push_back(engine::format("show %d", uid)); }
  Installation GetInstallation() override { return {"1.2", "de", "device-7", "adv-9"}; }
  void UpdateFacebookData() override { calls.push_back("ask for address"); }
  void CancelNotifications() override { calls.push_back("cancel"); }
  void RegisterNotification(int64_t delay, const std::string& text, const std::string& second,
                            int id) override {
    calls.push_back(engine::format("remind %d in %ld: %s|%s", id, delay, text.c_str(), second.c_str()));
  }
  void SendBuyStat(const std::vector<int>& uids) override {
    calls.push_back("stat " + testing::PrintToString(uids));
  }
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
    calls.push_back(name);
    // Parameters follow the name in the order of their keys, since std::map iterates sorted, so
    // the text is the same on every run.
    for (const auto& [key, value] : params) calls.back() += " " + key + "=" + value;
  }

  std::vector<std::string> calls;
};

class DataTest : public EngineTest {
 protected:
  static constexpr int64_t kNow = 1'709'632'830;  // 05-03-2024, 10:00:30
  static constexpr int64_t kDay = 86'400;

  DataTest() {
    setenv("TZ", "UTC", 1);
    // The C library takes up the changed TZ here, and dates and hours then come out the same on
    // any machine.
    tzset();
    engine::setCalendar(kNow);
    LangManager::currentLang = "en";
    GameServices::Set(&services);
    SetContentServers({"http://a/", "http://b/"});
    AddAsset("data/Backgrounds.xml", R"xml(<backgrounds><bg id="11"/><bg id="3"/></backgrounds>)xml");
    AddAsset("data/PacksConfig.xml", R"xml(<config>
      <categories><category uid="0" name_en="All"/><category uid="1" name_en="Sea" name_de="Meer"/></categories>
      <packs>
        <pack uid="1" category="1" sku="one" name_en="Shore" pics="1(1001x768),2(800x600x3),7(600x800)"/>
        <pack uid="2" type="2" category="1" sku="two" price="1.99" coinsprice="100" ts="20" pics="1(8x6)"/>
        <pack uid="3" type="2" category="1" sku="three" price="0" coinsprice="100" pics="1(8x6)"/>
        <pack uid="4" type="2" category="2" sku="four" pics="1(8x6)"/>
      </packs></config>)xml");
  }
  // The recorder is a member and dies with the fixture, so the global pointer to it must be
  // cleared first.
  ~DataTest() override { GameServices::Set(nullptr); }

  void SetContentServers(const std::vector<std::string>& addresses) {
    std::string servers;
    // Addresses go in unescaped, so they must not contain a single quote, an ampersand or an angle
    // bracket.
    for (const std::string& address : addresses) servers += "<server path='" + address + "'/>";
    AddAsset("data/config.xml", "<config><settings/><packServers>" + servers + "</packServers></config>");
  }

  // In the order of the game's start.
  void Launch() {
    config.Init();
    profile.LoadLevelItems();
    profile.Load(false);
    config.PostProfileCheck();
    config.LoadCustomPack();
    config.LoadDailyPack();
  }

  static void AwaitReplies() {
    // Waiting for the network is not enough, because the replies are handled in work posted to the
    // game thread. A failed ASSERT leaves this helper but does not stop the test that called it.
    ASSERT_TRUE(engine::http::waitUntilIdle(std::chrono::seconds(30)));
    engine::runPostedWork();
  }

  static void Write(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(engine::files::write(path, bytes));
  }

  const PuzzlePack& Pack(int uid) const { return *config.GetPuzzlePack(uid); }

  ConfigLoader& config = *ConfigLoader::GetInstance();
  Profile& profile = *Profile::GetInstance();
  RecordingServices services;
};
